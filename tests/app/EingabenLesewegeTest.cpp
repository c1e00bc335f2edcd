// What the user typed on an element's pages survives every way the program reads it back:
// an element of every kind the tree makes, each field of its pages set to a value of its own
// and applied (the shaft, the trench and the swale-trench element with a nominal diameter
// outside the table and inner and outer diameters typed over it), goes through the saved
// and reopened document, the element file and the element CSV file out of the tree and back,
// and the tree's duplicate; its pages, with the design page's figures, then show what they
// showed after Apply. The table of every kind and way is written into the build folder.
#include "TestProgramm.h"
#include "app/PelvarPropertySheet.h"
#include "framework/DocumentBasis.h"
#include "model/container/TarveloObjekt.h"
#include "model/flow/Abfluss.h"
#include "model/objects/ObjektListe.h"
#include "model/rain/Bemessungsregen.h"
#include "model/retention/MRFlaeche.h"
#include "platform/ui/FileDialog.h"
#include "platform/ui/QtText.h"
#include "tests/common/Dezimal.h"
#include "tests/common/JaAlleSkript.h"
#include "tests/common/SeitenBild.h"
#include "tests/common/TempDir.h"

#include <QComboBox>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

using namespace testhilfe::seiten;

namespace {

struct Art {
    int code;
    const char* name;
    // A nominal diameter outside the table and the inner and outer diameters typed over it (mm).
    const char* dn = nullptr;
    const char* innen = nullptr;
    const char* aussen = nullptr;
};

const Art kArten[] = {
    {101, "Bodenart"},
    {109, "befestigter Flächentyp"},
    {110, "durchlässiger Flächentyp"},
    {122, "Fläche"},
    {128, "Mulde"},
    {129, "Rigole", "350", "360", "420"},
    {130, "Sorvan"},
    {131, "Mulden-Rigolen-Element", "350", "360", "420"},
    {133, "Zisterne"},
    {134, "Gründach"},
    {135, "Flächenversickerung"},
    {136, "Schacht", "900", "950", "1100"},
    {138, "Regenrückhaltebecken"},
    {139, "Bodenfilterbecken"},
    {140, "Regenklärbecken"},
    {141, "Kanalisation"},
    {143, "Regenüberlaufbecken"},
    {153, "Graben"},
};

struct DateiAntwort {
    explicit DateiAntwort(std::string pfad)
    {
        CFileDialog::SetAnswer([pfad](const CFileDialog&) { return CString(pfad.c_str()); });
    }
    ~DateiAntwort() { CFileDialog::SetAnswer(nullptr); }
};

// The field of the page that holds all three controls, or null.
QWidget* FeldMit(CPropertyPage* seite, int id, const std::vector<int>& nachbarn)
{
    QWidget* feld = seite->GetWidget()->findChild<QWidget*>(QStringLiteral("id%1").arg(id));
    for (int n : nachbarn)
        if (!seite->GetWidget()->findChild<QWidget*>(QStringLiteral("id%1").arg(n))) return nullptr;
    return feld;
}

class EingabenLesewege : public ::testing::Test {
protected:
    Bild Seiten(const std::string& name, int code)
    {
        CPelvarPropertySheet* sheet = Oeffne(name, code);
        if (!sheet) return {};
        Bild bild = Zeige(*sheet);
        p.frame()->HideModelessPropSheet();
        QApplication::processEvents();
        return bild;
    }
    CPelvarPropertySheet* Oeffne(const std::string& name, int code)
    {
        UxString n(name.c_str());
        p.doc()->ChangeItem(1, -1, code, n);
        p.frame()->OpenPropertyDialog(p.model(), code, n);
        QApplication::processEvents();
        CPelvarPropertySheet* sheet = p.frame()->GetPropertySheet();
        EXPECT_NE(sheet, nullptr) << name;
        if (sheet) sheet->GetDialog()->resize(900, 700);
        return sheet;
    }
    // The nominal diameter typed into its box and left with Tab, then the two diameters, on
    // the page that holds them.
    void TippeDurchmesser(CPelvarPropertySheet& sheet, const Art& art)
    {
        for (int i = 0; i < sheet.GetPageCount(); ++i) {
            ASSERT_TRUE(sheet.SetActivePage(i));
            QApplication::processEvents();
            auto* dn = qobject_cast<QComboBox*>(FeldMit(sheet.GetPage(i), 19518, {19524, 19523}));
            if (!dn) continue;
            QWidget* w = sheet.GetDialog();
            w->activateWindow();
            dn->setFocus(Qt::MouseFocusReason);
            if (dn->lineEdit()) dn->lineEdit()->selectAll();
            QTest::keyClicks(dn, QString::fromLatin1(art.dn));
            QTest::keyClick(dn, Qt::Key_Tab);
            QApplication::processEvents();
            for (auto [id, text] : {std::pair{19524, art.innen}, std::pair{19523, art.aussen}}) {
                auto* e = sheet.GetPage(i)->GetWidget()->findChild<QLineEdit*>(QStringLiteral("id%1").arg(id));
                ASSERT_NE(e, nullptr);
                EXPECT_FALSE(e->isReadOnly()) << art.code << ": DN " << art.dn << " is no standard";
                Tippe(sheet, e, QString::fromLatin1(text));
            }
            return;
        }
        ADD_FAILURE() << art.code << ": no page with the nominal diameter";
    }
    // Out through the tree's export, every element deleted in the tree, in through its import.
    void ExportImport(int format, const std::string& datei)
    {
        CTarveloObjekt* m = p.model();
        {
            DateiAntwort antwort(datei);
            p.list()->GetMarkierteObjekte().RemoveAll();
            for (const auto& [name, code] : elemente) p.list()->GetMarkierteObjekte().AddTail(m->Objektliste->find(UxString(name.c_str())));
            p.doc()->m_iExportFormat = format;
            p.tree()->ExportObjekt();
        }
        // The model's only ditch is deleted all the same.
        ui.nein = "sollte nicht gel";
        for (const auto& [name, code] : elemente) p.tree()->DeleteObjekt(UxString(name.c_str()), 0);
        ui.nein.clear();
        for (const auto& [name, code] : elemente) EXPECT_EQ(m->Objektliste->find(UxString(name.c_str())), nullptr) << name;
        ui.texte.clear();
        DateiAntwort antwort(datei);
        EXPECT_TRUE(p.frame()->SendCommand(ID_ELEMENT_IMPORT));
        for (const std::string& t : ui.texte)
            if (t.find("Datei-Import abgeschlossen") == std::string::npos) ADD_FAILURE() << "the import said: " << t;
    }

    testhilfe::Dezimal punkt{'.'};
    testhilfe::SeitenAntworten ui;
    platform::ScopedUiServices dienste{ui};
    testhilfe::SeitenWarnungen warnungen;
    testapp::Programm p;
    testhilfe::JaAlleSkript skript;
    testhilfe::TempDir dir;
    // Every element and area made, by name, with its element code.
    std::vector<std::pair<std::string, int>> elemente;
};

} // namespace

TEST_F(EingabenLesewege, EveryFieldTypedOnEveryKindsPagesSurvivesEveryRead)
{
    ASSERT_TRUE(p.started);
    p.doc()->m_bPropertyDialogAuto = 0;
    CTarveloObjekt* m = p.model();
    m->pBemessungsregen->SetRegenTyp(BR_REINHOLD);
    m->pBemessungsregen->SetRegenspende(UxString("Kassel"), 100.0);

    // Every kind made, typed and applied as a user does it, a facility with a roof draining into it.
    std::map<int, std::string> namen;
    for (const Art& art : kArten) {
        CObjekt* element = p.tree()->InsertObjekt(static_cast<UINT>(art.code), UxString(("E" + std::to_string(art.code)).c_str()));
        ASSERT_NE(element, nullptr) << art.code;
        namen[art.code] = element->getName().str();
        elemente.emplace_back(namen[art.code], art.code);
        if (art.code >= 128) {
            const std::string dach = "Dach" + std::to_string(art.code);
            auto* f = dynamic_cast<CMRFlaeche*>(p.tree()->InsertObjekt(122, UxString(dach.c_str())));
            ASSERT_NE(f, nullptr);
            f->setFlaeche(0.012);
            f->setNameZiel(UxString(namen[art.code].c_str()));
            elemente.emplace_back(dach, 122);
        }
    }
    m->Zuordnen();
    m->SetzeVorgaenger(1);
    m->bWBBerechnet = 0;
    m->BerechnenWB();
    std::vector<std::string> fehler;
    for (const Art& art : kArten) {
        CPelvarPropertySheet* sheet = Oeffne(namen[art.code], art.code);
        ASSERT_NE(sheet, nullptr);
        for (const std::string& g : Verstelle(*sheet)) fehler.push_back(std::to_string(art.code) + " not changed: " + g);
        if (art.dn) TippeDurchmesser(*sheet, art);
        EXPECT_EQ(sheet->OnApplyBtnClicked(), 1);
        p.frame()->HideModelessPropSheet();
        QApplication::processEvents();
    }
    std::map<int, Bild> vorher;
    for (const Art& art : kArten) {
        vorher[art.code] = Seiten(namen[art.code], art.code);
        if (!art.dn) continue;
        // Typed and applied: the page shows it.
        std::set<std::string> gezeigt;
        for (const auto& [feld, text] : vorher[art.code])
            if (feld.ends_with("/ 19524") || feld.ends_with("/ 19523")) gezeigt.insert(text);
        EXPECT_EQ(gezeigt, (std::set<std::string>{art.innen, art.aussen})) << art.code;
    }

    std::ofstream tabelle(KALVENA_BUILD_DIR "/eingaben-lesewege.txt");
    auto vergleiche = [&](const char* weg) {
        for (const Art& art : kArten) {
            const std::string kind = std::string(weg) + ", " + std::to_string(art.code) + " " + ToQString(CString(art.name)).toStdString();
            if (!m->Objektliste->find(UxString(namen[art.code].c_str()))) {
                fehler.push_back(kind + ": not read back");
                tabelle << kind << "\tnot read back\n";
                continue;
            }
            const std::vector<std::string> u = Unterschiede(vorher[art.code], Seiten(namen[art.code], art.code));
            tabelle << kind << "\t" << (u.empty() ? "every field as typed" : std::to_string(u.size()) + " fields differ") << "\n";
            for (const std::string& x : u) fehler.push_back(kind + ": " + x);
        }
    };

    // The document saved and opened again.
    const std::string qxd = dir.file("plan.qxd");
    ASSERT_TRUE(p.doc()->OnSaveDocument(qxd.c_str()));
    p.doc()->SetModifiedFlag(false);
    p.app->OnFileNew();
    ASSERT_NE(p.app->OpenDocumentFile(qxd.c_str()), nullptr);
    m = p.model();
    vergleiche("document");

    // The element file and the element CSV file, out of the tree and back.
    ExportImport(0, dir.file("plan.qxe"));
    m = p.model();
    vergleiche("element file");
    ExportImport(1, dir.file("plan.csv"));
    vergleiche("element CSV");

    // The tree's duplicate, with the roof moved to it: every field but those naming the element.
    for (const Art& art : kArten) {
        const std::string kind = "duplicate, " + std::to_string(art.code) + " " + ToQString(CString(art.name)).toStdString();
        std::set<std::string> alt;
        for (CObjekt* o : *m->Objektliste) alt.insert(o->getName().str());
        UxString n(namen[art.code].c_str());
        p.doc()->ChangeItem(1, -1, art.code, n);
        EXPECT_TRUE(p.frame()->SendCommand(ID_ELEMENT_KOPIEREN));
        std::string kopie;
        for (CObjekt* o : *m->Objektliste)
            if (!alt.count(o->getName().str())) kopie = o->getName().str();
        if (kopie.empty()) {
            fehler.push_back(kind + ": no duplicate");
            continue;
        }
        if (art.code >= 128) {
            auto* dach = dynamic_cast<CMRFlaeche*>(m->Objektliste->find(UxString(("Dach" + std::to_string(art.code)).c_str())));
            ASSERT_NE(dach, nullptr);
            dach->setNameZiel(UxString(kopie.c_str()));
            m->Zuordnen();
            m->SetzeVorgaenger(1);
            m->bWBBerechnet = 0;
            m->BerechnenWB();
        }
        // The duplicate drains to the outlet and takes no area but the roof moved to it (as the
        // help says): its link and area pages and the trees listing the elements are its own.
        Bild soll = vorher[art.code], ist = Seiten(kopie, art.code);
        // An original that took an area besides its roof (the area's target page chose it) is
        // designed for more inflow than its duplicate.
        bool mehrFlaechen = false;
        for (const auto& [feld, text] : soll) mehrFlaechen |= text.find("chen/" + namen[122]) != std::string::npos;
        if (mehrFlaechen)
            for (Bild* b : {&soll, &ist}) std::erase_if(*b, [](const auto& feld) { return feld.first.find("Dimensionierung") != std::string::npos; });
        for (Bild* b : {&soll, &ist})
            std::erase_if(*b, [&](const auto& feld) {
                const std::string& t = feld.second;
                return t.find(namen[art.code]) != std::string::npos || t.find(kopie) != std::string::npos ||
                       (t.find('/') != std::string::npos && t.find(", ") != std::string::npos) ||
                       feld.first.find("Verkn") != std::string::npos || feld.first.find("chen /") != std::string::npos;
            });
        const std::vector<std::string> u = Unterschiede(soll, ist);
        tabelle << kind << "\t" << (u.empty() ? "every field as typed" : std::to_string(u.size()) + " fields differ") << "\n";
        for (const std::string& x : u) fehler.push_back(kind + ": " + x);
    }
    for (const std::string& f : fehler) ADD_FAILURE() << f;
}
