#include "framework/DocumentBasis.h"
#include "framework/ListViewBasis.h"
#include "model/catchment/Gebiet.h"
#include "model/container/TarveloObjekt.h"
#include "model/objects/Global.h"
#include "model/objects/JaAlleFrage.h"
#include "model/objects/ListenInfo.h"
#include "model/objects/Objekt.h"
#include "model/objects/ObjektListe.h"
#include "platform/FakeUiServices.h"
#include "tests/common/JaAlleSkript.h"

#include <QWidget>

#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>
#include <memory>

using platform::ScopedFakeUi;
using platform::UiCall;

namespace {

CObjektListe* gTestListe = nullptr;

// A record of a pasteable kind (12) whose table shows and takes its name, its comment and a
// positive value.
class CTestSatz : public CObjekt {
    DECLARE_SERIAL(CTestSatz)
    DECLARE_OBJEKT_STATICS()
public:
    CTestSatz() { CTestSatz::Init1(); }
    void Init1() override
    {
        CObjekt::Init1();
        sTypName = "SATZ";
        sKurzName = "Satz";
    }
    void EinfuegeInListe(CTarveloObjekt* model) override
    {
        CObjekt::EinfuegeInListe(model);
        if (gTestListe) gTestListe->AddTail(this);
    }
    void LoescheAusListe() override
    {
        CObjekt::LoescheAusListe();
        if (gTestListe) gTestListe->remove(this);
    }
    UxString GetTabellenText(int, int spalte) override
    {
        if (spalte == 0) return sName;
        if (spalte == 1) return sKommentar;
        UxString w;
        w.Format("%g", fWert);
        return w;
    }
    int SetTabellenText(UxString text, int, int spalte) override
    {
        if (spalte == 0) {
            setName(text);
            return 1;
        }
        if (spalte == 1) {
            sKommentar = text;
            return 1;
        }
        const double w = std::atof(text.c_str());
        if (!(w > 0.0)) return 0;
        fWert = w;
        return 1;
    }
    double fWert = 1.0;
};

IMPLEMENT_SERIAL(CTestSatz, CObjekt, 1)
IMPLEMENT_OBJEKT_STATICS(CTestSatz)

CListenInfo* SatzInfo()
{
    static CListenInfo* info = [] {
        auto* i = new CListenInfo(1, 1121, 1121, 1121, 12, 1);
        i->InitTabellenFelder(0, 4, 1121, 0, 1);
        CFeldInfo felder[] = {{100, 0, 1121, 1094, 1}, {100, 0, 1730, 1094, 1}, {80, 1, 7930, 7924, 1},
                              {80, 1, 7930, 7924, 0}};
        for (int c = 0; c < 4; ++c) i->SetTabellenFelder(0, c, felder[c]);
        return i;
    }();
    return info;
}

// The table of the test records, as a program's list view shows a model list.
class SatzTabelle : public CListViewBasis {
public:
    CObjektListe* GetListTyp() override
    {
        m_pListe = gTestListe;
        return m_pListe;
    }
};

// The table of a list of that kind, shown in a window of the document.
void Zeige(CListViewBasis& tabelle, QWidget& eltern, CDocumentBasis& doc, int art)
{
    CCreateContext ctx;
    ctx.m_pCurrentDoc = &doc;
    tabelle.Create(&eltern, nullptr, &ctx);
    doc.m_iSelectedTyp = art;
    doc.m_iListTyp = art;
    tabelle.ShowData(0);
}

std::deque<int>& antworten = testhilfe::JaAlleSkript::antworten;
std::vector<CString>& fragen = testhilfe::JaAlleSkript::fragen;

struct Aufbau {
    Aufbau()
    {
        doc.OnNewDocument();
        system = doc.GetTarveloObjekt();
        liste = std::make_unique<CObjektListe>(system, UxString("SatzListe"), SatzInfo(), RUNTIME_CLASS(CTestSatz));
        gTestListe = liste.get();
        for (const char* name : {"Sand", "Lehm"}) {
            auto* k = new CTestSatz();
            UxString n(name);
            k->setName(n);
            k->EinfuegeInListe(system);
        }
        Zeige(tabelle, eltern, doc, 12);
    }
    ~Aufbau()
    {
        tabelle.DestroyWindow();
        // The model deletes the records; the list goes first.
        gTestListe = nullptr;
        liste.reset();
    }
    CObjekt* Satz(const char* name) const { return liste->find(UxString(name)); }
    testhilfe::JaAlleSkript skript;
    QWidget eltern;
    CDocumentBasis doc;
    CTarveloObjekt* system = nullptr;
    std::unique_ptr<CObjektListe> liste;
    SatzTabelle tabelle;
};

// The captions of the shown columns, as the table's descriptors give them.
std::vector<CString> Titel(CListViewBasis& t)
{
    std::vector<CString> v;
    CTabellenInfo* info = t.GetTabelle();
    for (int i = 0; info && i < info->GetSpalten(); ++i)
        if (info->GetFeldInfo()[i].bAnzeigen) v.push_back(info->GetFeldInfo()[i].sText);
    return v;
}

std::string ablage(platform::FakeUiServices& ui, const char* format)
{
    std::string daten;
    EXPECT_TRUE(ui.GetClipboard(format, daten));
    return daten;
}

} // namespace

TEST(TabelleKopieren, TitleLineAndRowsWithSeparatorsQuotedCellsAndACommentThatSurvivesThePaste)
{
    ScopedFakeUi ui;
    Aufbau a;
    ASSERT_EQ(a.tabelle.GetListe(), a.liste.get());
    EXPECT_EQ(a.tabelle.GetListCtrl().GetColumnCount(), 3);
    CListCtrlEx& liste = a.tabelle.GetListCtrl();
    const int zeilen = liste.GetItemCount();
    ASSERT_GE(zeilen, 2);
    a.Satz("Sand")->setKommentar(UxString("grob; \"rund\"\r\nzweite Zeile"));
    a.tabelle.ShowData(1);
    EXPECT_FALSE(CListViewBasis::IsCsvClipboardFormatAvailable());
    CCmdUI zustand(ID_TABELLE_EINFUEGEN);
    ASSERT_TRUE(a.tabelle.OnCmdMsg(ID_TABELLE_EINFUEGEN, &zustand));
    EXPECT_EQ(zustand.Enabled(), std::optional<bool>(false));

    a.tabelle.OnCmdMsg(ID_TABELLE_KOPIEREN, nullptr);
    const std::string text = ablage(ui, "Csv");
    // Spreadsheets get the same text as plain text.
    EXPECT_EQ(ablage(ui, platform::kClipboardText), text);
    EXPECT_TRUE(CListViewBasis::IsCsvClipboardFormatAvailable());

    // The title line names each shown column; every cell ends with ';', every line with LF.
    std::string erwartet;
    const int spalten = liste.GetColumnCount();
    ASSERT_GT(spalten, 2);
    ASSERT_EQ(Titel(a.tabelle).size(), static_cast<size_t>(spalten));
    for (const CString& t : Titel(a.tabelle)) erwartet += t.str() + ";";
    erwartet += "\n";
    for (int r = 0; r < zeilen; ++r) {
        for (int c = 0; c < spalten; ++c) {
            std::string zelle = liste.GetItemText(r, c).str();
            if (zelle.find_first_of(";\"\r\n") != std::string::npos) {
                std::string q = "\"";
                for (char ch : zelle) q += ch == '"' ? std::string("\"\"") : std::string(1, ch);
                zelle = q + "\"";
            }
            erwartet += zelle + ";";
        }
        erwartet += "\n";
    }
    EXPECT_EQ(text, erwartet);
    EXPECT_NE(text.find(";\"grob; \"\"rund\"\"\r\nzweite Zeile\";"), std::string::npos) << text;
    EXPECT_EQ(text.find('\r'), text.find("\r\nzweite")) << "no CR but inside the quoted comment";

    // The comment changes, and the paste brings it back whole; nothing is created or asked.
    const int anzahl = a.system->Objektliste->GetCount();
    a.Satz("Sand")->setKommentar(UxString("anders"));
    a.doc.SetModifiedFlag(false);
    a.tabelle.OnCmdMsg(ID_TABELLE_EINFUEGEN, nullptr);
    EXPECT_EQ(a.Satz("Sand")->getKommentar(), UxString("grob; \"rund\"\r\nzweite Zeile"));
    EXPECT_EQ(a.system->Objektliste->GetCount(), anzahl);
    EXPECT_TRUE(fragen.empty());
    EXPECT_TRUE(a.doc.IsModified());
    // The same table pasted again changes nothing and leaves the document as it was.
    a.doc.SetModifiedFlag(false);
    a.tabelle.OnCmdMsg(ID_TABELLE_EINFUEGEN, nullptr);
    EXPECT_FALSE(a.doc.IsModified());
    EXPECT_TRUE(ui.CallsOf(UiCall::Kind::MessageBox).empty());
}

TEST(TabelleEinfuegen, TitleChecksMissingObjectsAndRejectedValues)
{
    ScopedFakeUi ui;
    Aufbau a;
    CListCtrlEx& liste = a.tabelle.GetListCtrl();
    const int zeilen = liste.GetItemCount();
    const std::vector<CString> titel = Titel(a.tabelle);
    ASSERT_GE(titel.size(), 3u);
    const CString t0 = titel[0], t1 = titel[1], t2 = titel[2];

    // Titles in another order, or more titles than columns: 1204 and nothing changes.
    CString alle;
    for (const CString& t : titel) alle += t + ";";
    for (const CString& falsch : {t1 + ";" + t0 + ";\n", alle + "Mehr;\n"}) {
        ui.QueueMessageBoxAnswer(IDOK, "Die einzufügenden Felder sind nicht identisch");
        a.tabelle.TabelleEinfuegen(falsch + "Sand;neu;\n");
        EXPECT_EQ(a.Satz("Sand")->getKommentar(), UxString());
    }
    // Fewer titles pass; a last line without its line feed is read too, a CR LF line as well.
    a.tabelle.TabelleEinfuegen(t0 + ";" + t1 + ";\r\nLehm;schwer;\r\nSand;leicht");
    EXPECT_EQ(a.Satz("Lehm")->getKommentar(), UxString("schwer"));
    EXPECT_EQ(a.Satz("Sand")->getKommentar(), UxString("leicht"));

    // "Ja, alle" creates the first missing object and the later ones without asking.
    antworten = {IDJAALLE};
    a.tabelle.TabelleEinfuegen(t0 + ";" + t1 + ";\nKies;a;\nTon;b;\nSand;c;\nTorf;d;\n");
    EXPECT_EQ(fragen, std::vector<CString>{CString("Objekt nicht gefunden, neu einfügen?")});
    for (const char* n : {"Kies", "Ton", "Torf"}) ASSERT_NE(a.Satz(n), nullptr) << n;
    EXPECT_EQ(a.Satz("Torf")->getKommentar(), UxString("d"));
    EXPECT_EQ(liste.GetItemCount(), zeilen + 3);

    // "Nein" skips a row, "Abbrechen" ends the paste with the rows before it applied.
    fragen.clear();
    antworten = {IDNEIN, IDJA, IDABBRECHEN};
    a.tabelle.TabelleEinfuegen(t0 + ";" + t1 + ";\nLoess;x;\nMergel;y;\nKies;z;\nGeroell;w;\nLehm;v;\n");
    EXPECT_EQ(fragen.size(), 3u);
    EXPECT_EQ(a.Satz("Loess"), nullptr);
    ASSERT_NE(a.Satz("Mergel"), nullptr);
    EXPECT_EQ(a.Satz("Kies")->getKommentar(), UxString("z"));
    EXPECT_EQ(a.Satz("Geroell"), nullptr);
    EXPECT_EQ(a.Satz("Lehm")->getKommentar(), UxString("schwer"));

    // A name that another kind of object bears: the row is not given to a renamed object,
    // and values the object refuses are named.
    fragen.clear();
    const CString andere = a.system->Objektliste->GetHead()->getName();
    ASSERT_EQ(a.liste->find(andere), nullptr);
    ui.QueueMessageBoxAnswer(IDOK, andere.str());
    ui.QueueMessageBoxAnswer(IDOK, "Sand: ");
    const int anzahl = a.system->Objektliste->GetCount();
    a.tabelle.TabelleEinfuegen(t0 + ";" + t1 + ";" + t2 + ";\n" + andere + ";x;1;\nSand;s;kein Wert;\n");
    EXPECT_EQ(a.system->Objektliste->GetCount(), anzahl);
    EXPECT_TRUE(fragen.empty());
    EXPECT_EQ(a.Satz("Sand")->getKommentar(), UxString("s"));
    EXPECT_EQ(ui.PendingAnswers(), 0);

    for (int art : {12, 33, 39, 42, 153}) EXPECT_TRUE(CListViewBasis::KannEinfuegen(art)) << art;
    for (int art : {0, 20, 92, 168}) EXPECT_FALSE(CListViewBasis::KannEinfuegen(art)) << art;
}

TEST(TabelleEinfuegen, CellsSplitAtSeparatorsAndLineFeedsWithQuotesAndCarriageReturns)
{
    using Z = std::vector<std::vector<CString>>;
    EXPECT_EQ(CListViewBasis::ZerlegeTabelle("a;b;\nc;d;\n"), (Z{{"a", "b"}, {"c", "d"}}));
    EXPECT_EQ(CListViewBasis::ZerlegeTabelle("a;b\r\nc;;\r\n\r\n"), (Z{{"a", "b"}, {"c", ""}}));
    EXPECT_EQ(CListViewBasis::ZerlegeTabelle("\"x;\"\"y\"\"\r\nz\";w"), (Z{{"x;\"y\"\r\nz", "w"}}));
    EXPECT_EQ(CListViewBasis::ZerlegeTabelle("\"\";\n"), (Z{{""}}));
    EXPECT_TRUE(CListViewBasis::ZerlegeTabelle("").empty());
}

namespace {

// The catchments' table, as the simulation hosts show it.
class GebietTabelle : public CListViewBasis {
public:
    CObjektListe* GetListTyp() override
    {
        m_pListe = GetDocument()->GetTarveloObjekt()->GebietListe;
        return m_pListe;
    }
};

} // namespace

TEST(TabelleEinfuegen, ARoutingCodeOutsideItsSetIsRefusedAndTheCatchmentKeepsItsOwn)
{
    const int host = iCallingProgramm_g;
    const int natur = CTarveloObjekt::bTovraNatur;
    iCallingProgramm_g = 4;
    CTarveloObjekt::bTovraNatur = 1;
    CTarveloObjekt::InitTabellen();
    {
        ScopedFakeUi ui;
        testhilfe::JaAlleSkript skript;
        QWidget eltern;
        CDocumentBasis doc;
        doc.OnNewDocument();
        CTarveloObjekt* system = doc.GetTarveloObjekt();
        auto* g = new CGebiet(system, UxString("G1"));
        // The natural-area table, whose ninth column is the natural-area routing code.
        system->GebietListe->SetAktiveTabelle(1, 0);
        GebietTabelle tabelle;
        Zeige(tabelle, eltern, doc, 38);
        const std::vector<CString> titel = Titel(tabelle);
        ASSERT_GE(titel.size(), 9u);
        CString spalte = titel[8];
        ASSERT_EQ(spalte.Trim(), CString("Konz. Typ(nat.obfl.)"));
        CString kopf;
        for (size_t c = 0; c < 9; ++c) kopf += titel[c] + ";";
        auto zeile = [&](const char* code) {
            CString z = "G1;";
            for (int c = 1; c < 8; ++c) z += CString(g->GetTabellenText(1, c)) + ";";
            return kopf + "\n" + z + code + ";\n";
        };
        // The area columns before it take no values: the paste names them each time.
        ASSERT_EQ(g->ISTEUER_NT, 3);
        ui.QueueMessageBoxAnswer(IDOK, ("G1: " + titel[8] + " = 5").str());
        tabelle.TabelleEinfuegen(zeile("5"));
        EXPECT_EQ(g->ISTEUER_NT, 3) << "the catchment keeps its code";
        EXPECT_EQ(ui.PendingAnswers(), 0);
        ui.QueueMessageBoxAnswer(IDOK);
        tabelle.TabelleEinfuegen(zeile("1"));
        EXPECT_EQ(g->ISTEUER_NT, 1) << "a code of the set is taken";
        EXPECT_EQ(ui.CallsOf(UiCall::Kind::MessageBox).back().text.Find(titel[8]), -1);
        tabelle.DestroyWindow();
    }
    iCallingProgramm_g = host;
    CTarveloObjekt::bTovraNatur = natur;
    CTarveloObjekt::InitTabellen();
}
