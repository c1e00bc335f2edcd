// The model's exchange with dBase tables and Access databases.
#include "model/container/TarveloObjekt.h"

#include "model/objects/DBFeldListe.h"
#include "model/objects/Fehler.h"
#include "model/objects/Global.h"
#include "model/objects/ObjektDatenbank.h"
#include "model/objects/ObjektListe.h"
#include "model/quality/StoffG.h"
#include "model/rain/Bemessungsregen.h"
#include "model/rain/Jahresgang.h"
#include "model/rain/KennlinienListe.h"
#include "platform/Dao.h"
#include "platform/File.h"
#include "platform/UiServices.h"

#include <filesystem>
#include <memory>

namespace {

// A one-row record takes part in the exchange only with the fields of its table; a record
// without any would give a table without columns, which neither format can hold.
bool HatTabellenFelder(CObjekt* o)
{
    CDBFeldListe* felder = o ? o->GetDBFeldListe() : nullptr;
    return felder && felder->GetCount() > 0;
}

UxString Text(UINT id)
{
    CString s;
    s.LoadString(id);
    return UxString(s);
}

// Joins a folder and a table name into the path of its ".dbf" file.
UxString DBaseDatei(const UxString& verzeichnis, const UxString& tabelle)
{
    std::string d = verzeichnis.str();
    for (char& c : d)
        if (c == '\\')
            c = '/';
    if (!d.empty() && d.back() != '/')
        d += '/';
    return UxString((d + tabelle.str() + ".dbf").c_str());
}

bool IstHost6()
{
    return iCallingProgramm_g == 6;
}

bool MitStoffen()
{
    return iCallingProgramm_g == 4 || iCallingProgramm_g == 7 || iCallingProgramm_g == 8;
}

constexpr UINT kFirma = 2824;
constexpr UINT kProjekt = 2856;
constexpr UINT kSimparam = 2807;
constexpr UINT kRegensp = 2859;
constexpr UINT kWbilanz = 2886;
constexpr UINT kStoffpar = 2871;

struct ListenTabelle {
    CObjektListe* CTarveloObjekt::*liste;
    UINT keyword;
};

// The lists of every host in the order the dBase export writes them.
const ListenTabelle kDBaseListen1[] = {
    {&CTarveloObjekt::BodenKlasseListe, 2812}, {&CTarveloObjekt::JahresgangListe, 2838},
    {&CTarveloObjekt::WochengangListe, 2888},  {&CTarveloObjekt::TagesgangListe, 2875},
    {&CTarveloObjekt::GanglinieListe, 2833},
};
const ListenTabelle kDBaseListen2[] = {
    {&CTarveloObjekt::RegenMDListe, 2858},           {&CTarveloObjekt::VerdunstungListe, 2883},
    {&CTarveloObjekt::ZeitreihenListe, 2814},        {&CTarveloObjekt::AbflBildParamUndurchListe, 2805},
    {&CTarveloObjekt::AbflBildParamDurchListe, 2801}, {&CTarveloObjekt::GebietListe, 2834},
    {&CTarveloObjekt::FlaecheListe, 2825},
};
const ListenTabelle kDBaseListen3[] = {
    {&CTarveloObjekt::GruendachListe, 2835},
    {&CTarveloObjekt::FlaechenVersickerungListe, 2831},
    {&CTarveloObjekt::SchachtVersickerungListe, 2874},
    {&CTarveloObjekt::BrauchwasserSpeicherListe, 2815},
    {&CTarveloObjekt::MuldeListe, 2851},
    {&CTarveloObjekt::RigoleListe, 2861},
    {&CTarveloObjekt::MuldenRigolenElementListe, 2852},
    {&CTarveloObjekt::SorvanListe, 2837},
    {&CTarveloObjekt::RohrleitungListe, 2880},
    {&CTarveloObjekt::RHBListe, 2860},
    {&CTarveloObjekt::WellendateiListe, 2887},
    {&CTarveloObjekt::AbfDokListe, 2800},
    {&CTarveloObjekt::ExtZuflussListe, 2896},
    {&CTarveloObjekt::FliessgewaesserListe, 2830},
    {&CTarveloObjekt::Grundwasserliste, 2836},
    {&CTarveloObjekt::Nirvanaliste, 2854},
};

// The table files the clean-up removes, in its order: those of host 6 and, marked, those
// only the pollutant hosts write.
struct DBFDatei {
    const char* name;
    bool nurStoffe;
};
const DBFDatei kDBFDateien[] = {
    {"KENNLIN", false},    {"SIMPARAM", false},   {"FIRMA", false},      {"PROJEKT", false},
    {"BODENART", false},   {"ABPDEZRW", true},    {"LANDNUTZ", true},    {"STOFFPAR", true},
    {"STOFFRW", true},     {"STOFFTW", true},     {"STOFFGW", true},     {"ABSETZ", true},
    {"WOCHEGNG", false},   {"TAGGNG", false},     {"GANGLIN", false},    {"JAHRGNG", false},
    {"REGENSCH", false},   {"VERDUNST", false},   {"ZEITREIHE", false},  {"ABPUND", false},
    {"ABPDURCH", false},   {"GEBIET", false},     {"FLAECHE", false},    {"TROCKENW", true},
    {"DURCHLAUFBECKEN", true}, {"BODEN", true},   {"TEMPERATUR", true},  {"FANGBECKEN", true},
    {"RUE", true},         {"VERZW", true},       {"SKOE", true},        {"SKUE", true},
    {"GRUENDACH", false},  {"FLV", false},        {"SCHACHTVS", false},  {"ZISTERNE", false},
    {"MULDE", false},      {"RIGOLE", false},     {"ROZOVAVE", false},   {"SORVAN", false},
    {"LEITUNG", false},    {"RHB", false},        {"RBF", false},        {"ABFDOK", false},
    {"EXTZUFLUSS", false}, {"ABFLUSS", false},    {"FBILANZ2", false},   {"RWFLAECHE", false},
    {"SICKERBK", false},   {"Amortisation", false}, {"BECKEN", false},   {"FBILANZ", false},
    {"DROUEBL", false},    {"RKB", false},        {"ABP", false},        {"AUSGABE", false},
    {"MWFLAECHE", false},  {"MWERGEBNISSE", false}, {"GesFBILANZ", false}, {"BODENSP", false},
    {"FLIESS", false},     {"WELLE", false},      {"KLAERANL", false},   {"GRUWA", false},
    {"AUSLASS", false},    {"JGFAKTOR", false},
};

// Removes one file; false (after the message) when it exists and stays.
bool EntferneDatei(const UxString& datei)
{
    std::error_code ec;
    std::filesystem::path p(platform::NativePath(datei.str()));
    if (!std::filesystem::exists(p, ec))
        return true;
    // A file the user has locked against writing stays, as it would on the original system.
    bool gesperrt = (std::filesystem::status(p, ec).permissions() & std::filesystem::perms::owner_write) ==
                    std::filesystem::perms::none;
    if (!gesperrt && std::filesystem::remove(p, ec) && !ec)
        return true;
    UxString t = UxString("Zugriff von ") + datei + UxString(" verweigert!");
    AfxMessageBox(t, MB_OK | MB_ICONEXCLAMATION);
    return false;
}

void Information(UINT id)
{
    AfxMessageBox(Text(id), MB_OK | MB_ICONINFORMATION);
}

bool HatTabelle(CDaoDatabase* db, const CString& name)
{
    for (int i = 0; i < db->GetTableDefCount(); ++i) {
        CDaoTableDefInfo info;
        db->GetTableDefInfo(i, info);
        if (info.m_strName.CompareNoCase(name) == 0)
            return true;
    }
    return false;
}

void LoescheZeilen(CDaoRecordset& rs)
{
    while (rs.GetRecordCount() > 0) {
        rs.MoveFirst();
        rs.Delete();
        rs.MoveNext();
    }
}

// The column of each yearly pattern: the position of its name among the names the list
// reader saw, so that a pattern the tables lack shifts no other.
int SpalteVon(const std::vector<UxString>& namen, const UxString& name)
{
    for (size_t i = 0; i < namen.size(); ++i)
        if (namen[i] == name)
            return static_cast<int>(i) + 1;
    return 0;
}

// The model settings the table "SIMPARAM" carries, from the model the tables were read into.
void UebernimmSimparam(const CTarveloObjekt& von, CTarveloObjekt& nach)
{
    nach.iZeitschrittMin = von.iZeitschrittMin;
    nach.iWBZeitraum = von.iWBZeitraum;
    nach.iAnzGebRS = von.iAnzGebRS;
    nach.iAnzGebVS = von.iAnzGebVS;
    nach.fGebIVD = von.fGebIVD;
    nach.DrawFL = von.DrawFL;
    nach.DrawTW = von.DrawTW;
    nach.DrawBZ = von.DrawBZ;
    nach.DrawRW = von.DrawRW;
    nach.DrawZiel = von.DrawZiel;
    nach.DrawUeb = von.DrawUeb;
    nach.DrawSik = von.DrawSik;
    nach.DrawNatur = von.DrawNatur;
    nach.DrawGeb = von.DrawGeb;
    nach.sSewsysNA = von.sSewsysNA;
    nach.iAnzLayer = von.iAnzLayer;
    nach.cLayer = von.cLayer;
    nach.fLeft = von.fLeft;
    nach.fRight = von.fRight;
    nach.fBottom = von.fBottom;
    nach.fTop = von.fTop;
}

} // namespace

// ---- dBase ----

int CTarveloObjekt::SchreibeDBaseDateien(UxString dir)
{
    cDBaseVerzeichnis = dir;
    DBExportBeginnen();
    int ergebnis = 1;
    try {
        auto einzel = [&](const char* klasse, UINT keyword) {
            CObjekt* o = GetEinzelsatz(klasse);
            if (HatTabellenFelder(o))
                o->SchreibeDBase(dir, keyword);
        };
        auto liste = [&](CObjektListe* l, UINT keyword) {
            if (l)
                l->SchreibeDBase(dir, keyword);
        };
        einzel("CAllgemein", kSimparam);
        einzel("CFirmendaten", kFirma);
        einzel("CProjektdaten", kProjekt);
        for (const ListenTabelle& t : kDBaseListen1)
            liste(this->*t.liste, t.keyword);
        if (MitStoffen() && pStoffG)
            einzel("CStoffG", kStoffpar);
        for (const ListenTabelle& t : kDBaseListen2)
            liste(this->*t.liste, t.keyword);
        for (const ListenTabelle& t : kDBaseListen3)
            liste(this->*t.liste, t.keyword);
        if (JahresgangListe)
            SchreibeJG_DBF(dir);
        Information(6004);
    } catch (CFehler&) {
        // The writer that failed has shown its message.
        ergebnis = 0;
    } catch (CDBFehler& e) {
        e.Behandlung();
        ergebnis = 0;
    }
    bAlleUeberschreiben = 0;
    if (KennlinieListe)
        KennlinieListe->RemoveAll();
    return ergebnis;
}

int CTarveloObjekt::DBFName(UxString dir, UINT keywordId)
{
    return EntferneDatei(DBaseDatei(dir, Text(keywordId))) ? 1 : 0;
}

int CTarveloObjekt::DBFLoeschen(UxString dir)
{
    for (const DBFDatei& d : kDBFDateien) {
        if (d.nurStoffe && !MitStoffen())
            continue;
        if (!EntferneDatei(DBaseDatei(dir, UxString(d.name))))
            return 0;
    }
    return 1;
}

void CTarveloObjekt::SchreibeJG_DBF(UxString dir)
{
    UxString datei = DBaseDatei(dir, UxString("JGFAKTOR"));
    DBDatei t{CString(datei)};
    t.AddFeld("TagNr", 'N', 6, 0);
    std::vector<CJahresgang*> gaenge;
    for (CObjekt* o : *JahresgangListe)
        if (auto* j = dynamic_cast<CJahresgang*>(o))
            gaenge.push_back(j);
    for (size_t i = 0; i < gaenge.size(); ++i) {
        CString name;
        name.Format("JG_%d", static_cast<int>(i + 1));
        // Full precision: the factors come back as they went out.
        t.AddFeld(name, 'N', 20, 10);
    }
    t.Create();
    for (int d = 1; d <= 365; ++d) {
        t.DBBlank();
        t.Set(0, d);
        for (size_t i = 0; i < gaenge.size(); ++i)
            t.Set(static_cast<int>(i + 1), gaenge[i]->getJahresgang(d - 1));
        t.DBAppend();
    }
    t.Close();
}

void CTarveloObjekt::LeseJG_DBF(UxString dir)
{
    UxString datei = DBaseDatei(dir, UxString("JGFAKTOR"));
    DBDatei t{CString(datei)};
    t.Open(CString(datei), 0);
    if (JahresgangListe)
        for (CObjekt* o : *JahresgangListe) {
            auto* j = dynamic_cast<CJahresgang*>(o);
            int spalte = j ? SpalteVon(cJahresgangNamen, j->getName()) : 0;
            if (spalte == 0)
                continue;
            unsigned long n = std::min<unsigned long>(365, t.AnzahlSaetze());
            for (unsigned long r = 1; r <= n; ++r) {
                t.DBRead(r);
                double f = 0.0;
                t.Get(spalte, f);
                j->setJahresgang(static_cast<int>(r - 1), f);
            }
        }
    t.Close();
    cJahresgangNamen.clear();
}

int CTarveloObjekt::LeseDBaseDateien(UxString dir)
{
    cDBaseVerzeichnis = dir;
    // The tables are read into a model of their own; this model takes them only when all
    // were read, so a broken set leaves it as it was.
    CTarveloObjekt neu;
    neu.pNotifyWnd = pNotifyWnd;
    int ok = 1;
    auto einzel = [&](const char* klasse, UINT keyword) {
        if (!ok)
            return;
        CObjekt* o = neu.GetEinzelsatz(klasse);
        if (!o) {
            const CRuntimeClass* k = CRuntimeClass::FromName(klasse);
            CObject* c = k ? k->CreateObject() : nullptr;
            o = dynamic_cast<CObjekt*>(c);
            if (!HatTabellenFelder(o)) {
                delete c;
                return;
            }
            o->EinfuegeInListe(&neu);
            o->Init2();
        }
        if (!HatTabellenFelder(o))
            return;
        if (!o->LeseDBase(dir, keyword))
            ok = 0;
    };
    auto liste = [&](CObjektListe* CTarveloObjekt::*l, UINT keyword) {
        if (ok && neu.*l && !(neu.*l)->LeseDBase(dir, keyword))
            ok = 0;
    };
    try {
        einzel("CAllgemein", kSimparam);
        einzel("CFirmendaten", kFirma);
        einzel("CProjektdaten", kProjekt);
        for (const ListenTabelle& t : kDBaseListen1)
            liste(t.liste, t.keyword);
        for (const ListenTabelle& t : kDBaseListen2)
            liste(t.liste, t.keyword);
        for (const ListenTabelle& t : kDBaseListen3)
            liste(t.liste, t.keyword);
        if (ok && neu.JahresgangListe && neu.JahresgangListe->GetCount() > 0 &&
            std::filesystem::exists(platform::NativePath(DBaseDatei(dir, UxString("JGFAKTOR")).str())))
            neu.LeseJG_DBF(dir);
    } catch (CFehler& f) {
        f.Behandlung();
        ok = 0;
    } catch (CDBFehler& e) {
        e.Behandlung();
        ok = 0;
    }
    if (!ok) {
        if (KennlinieListe)
            KennlinieListe->RemoveAll();
        return 0;
    }
    if (neu.GetEinzelsatz("CAllgemein"))
        UebernimmSimparam(neu, *this);
    // Move the objects over; an object of a name this model has takes the one read.
    std::vector<CObjekt*> objekte(neu.Objektliste->begin(), neu.Objektliste->end());
    for (CObjekt* o : objekte) {
        CObjekt* vorhanden = Objektliste->find(o->getName());
        if (vorhanden && vorhanden->isTypeOf() == o->isTypeOf()) {
            vorhanden->Kopiere(o);
            continue;
        }
        o->LoescheAusListe();
        neu.Objektliste->remove(o);
        o->EinfuegeInListe(this);
        o->Init2();
    }
    KennlinienZuordnen();
    InitBestand();
    Information(6005);
    if (KennlinieListe)
        KennlinieListe->RemoveAll();
    return 1;
}

// ---- Access ----

void CTarveloObjekt::SchreibeJG_MDB(CDaoDatabase* db)
{
    const CString name("JGFAKTOR");
    std::vector<CJahresgang*> gaenge;
    if (JahresgangListe)
        for (CObjekt* o : *JahresgangListe)
            if (auto* j = dynamic_cast<CJahresgang*>(o))
                gaenge.push_back(j);
    CDaoTableDef td(db);
    if (HatTabelle(db, name)) {
        td.Open(name);
    } else {
        td.Create(name, 0x10000);
        td.CreateField("TagNr", dbInteger, 5, 0);
        for (size_t i = 0; i < gaenge.size(); ++i) {
            CString f;
            f.Format("JG_%d", static_cast<int>(i + 1));
            td.CreateField(f, dbDouble, 6, dbVariableField);
        }
        td.Append();
    }
    CDaoRecordset rs(db);
    rs.Open(&td, dbOpenDynaset);
    LoescheZeilen(rs);
    for (int d = 1; d <= 365; ++d) {
        rs.AddNew();
        rs.SetFieldValue("TagNr", COleVariant(static_cast<short>(d)));
        for (size_t i = 0; i < gaenge.size(); ++i) {
            CString f;
            f.Format("JG_%d", static_cast<int>(i + 1));
            rs.SetFieldValue(f, COleVariant(gaenge[i]->getJahresgang(d - 1)));
        }
        rs.Update();
    }
    rs.Close();
    td.Close();
}

void CTarveloObjekt::LeseJGFAK(CDaoDatabase* db)
{
    CDaoTableDef td(db);
    td.Open("JGFAKTOR");
    CDaoRecordset rs(db);
    rs.Open(&td, dbOpenDynaset);
    if (JahresgangListe)
        for (CObjekt* o : *JahresgangListe) {
            auto* j = dynamic_cast<CJahresgang*>(o);
            int spalte = j ? SpalteVon(cJahresgangNamen, j->getName()) : 0;
            if (spalte == 0 || rs.GetRecordCount() == 0)
                continue;
            CString feld;
            feld.Format("JG_%d", spalte);
            int tag = 0;
            for (rs.MoveFirst(); !rs.IsEOF() && tag < 365; rs.MoveNext(), ++tag) {
                COleVariant v = rs.GetFieldValue(feld);
                if (!v.IsNull()) {
                    v.ChangeType(VT_R8);
                    j->setJahresgang(tag, v.dblVal);
                }
            }
        }
    rs.Close();
    td.Close();
    cJahresgangNamen.clear();
}

void CTarveloObjekt::SchreibeWB_GData(CDaoDatabase* db)
{
    const CString name("Grafik_Data");
    CDaoTableDef td(db);
    if (HatTabelle(db, name)) {
        td.Open(name);
    } else {
        td.Create(name);
        td.CreateField("Name", dbText, 15, 0);
        td.CreateField("unbebaut", dbDouble, 10, 3);
        td.CreateField("bebaut", dbDouble, 10, 3);
        td.CreateField("Differenz", dbDouble, 10, 3);
        td.Append();
    }
    CDaoRecordset rs(db);
    rs.Open(&td, dbOpenDynaset);
    LoescheZeilen(rs);

    double unbebaut[3] = {0.0, 0.0, 0.0}; // evaporation, infiltration, runoff [%]
    if (pBemessungsregen) {
        unbebaut[0] = pBemessungsregen->ProzVerd;
        unbebaut[1] = pBemessungsregen->ProzVers;
        unbebaut[2] = pBemessungsregen->ProzQab;
    }
    // The developed shares come from the water-balance record's fields.
    double bebaut[3] = {0.0, 0.0, 0.0};
    if (CObjekt* wb = GetEinzelsatz("CWasserBilanz"))
        if (CDBFeldListe* l = wb->GetDBFeldListe()) {
            l->ResetWerte();
            wb->SchreibeDBFelder(l, 0);
            double werte[4] = {0.0, 0.0, 0.0, 0.0};
            const char* namen[4] = {"NBrutto", "Verdunst", "Versick", "Abfluss"};
            for (int p = 1; p <= l->GetCount(); ++p)
                for (int k = 0; k < 4; ++k)
                    if (l->GetFeld(p)->sName == namen[k])
                        werte[k] = l->GetFeld(p)->fWert;
            if (werte[0] > 0.0)
                for (int k = 0; k < 3; ++k)
                    bebaut[k] = werte[k + 1] / werte[0] * 100.0;
        }
    const char* zeilen[3] = {"Verdunstung", "Versickerung", "Abfluss"};
    for (int k = 0; k < 3; ++k) {
        rs.AddNew();
        rs.SetFieldValue("Name", zeilen[k]);
        rs.SetFieldValue("unbebaut", COleVariant(unbebaut[k]));
        rs.SetFieldValue("bebaut", COleVariant(bebaut[k]));
        rs.SetFieldValue("Differenz", COleVariant(bebaut[k] - unbebaut[k]));
        rs.Update();
    }
    rs.Close();
    td.Close();
}

int CTarveloObjekt::SchreibeDAO(CDaoDatabase* db)
{
    DBExportBeginnen();
    auto einzel = [&](const char* klasse, UINT keyword) {
        CObjekt* o = GetEinzelsatz(klasse);
        if (HatTabellenFelder(o))
            o->SchreibeDAO(db, keyword);
    };
    auto liste = [&](CObjektListe* l, UINT keyword) {
        if (l)
            l->SchreibeDAO(db, keyword);
    };
    if (IstHost6()) {
        BerechnenWB();
        einzel("CFirmendaten", kFirma);
        einzel("CProjektdaten", kProjekt);
        if (pBemessungsregen)
            pBemessungsregen->SchreibeDAO(db, kRegensp);
        liste(AbflBildParamUndurchListe, 2805);
        liste(AbflBildParamDurchListe, 2801);
        liste(AbflussListe, 2802);
        einzel("CWasserBilanz", kWbilanz);
        SchreibeWB_GData(db);
        SendMessageA(WM_USER + 100, 2551, 0);
        return 1;
    }
    einzel("CAllgemein", kSimparam);
    einzel("CFirmendaten", kFirma);
    einzel("CProjektdaten", kProjekt);
    for (const ListenTabelle& t : kDBaseListen1)
        liste(this->*t.liste, t.keyword);
    liste(KoorObjektListe, 2889);
    if (MitStoffen() && pStoffG)
        einzel("CStoffG", kStoffpar);
    for (const ListenTabelle& t : kDBaseListen2)
        liste(this->*t.liste, t.keyword);
    if (pBemessungsregen) {
        pBemessungsregen->SchreibeDAO(db, kRegensp);
        pBemessungsregen->SchreibeMDBData(db);
    }
    for (const ListenTabelle& t : kDBaseListen3)
        liste(this->*t.liste, t.keyword);
    einzel("CWasserBilanz", kWbilanz);
    SchreibeJG_MDB(db);
    SendMessageA(WM_USER + 100, 1094, 0);
    Information(6004);
    if (KennlinieListe)
        KennlinieListe->RemoveAll();
    return 1;
}

int CTarveloObjekt::LeseDAO(CDaoDatabase* db)
{
    if (KennlinieListe)
        KennlinieListe->RemoveAll();
    auto einzel = [&](const char* klasse, UINT keyword) {
        CObjekt* o = GetEinzelsatz(klasse);
        if (HatTabellenFelder(o))
            if (HatTabelle(db, CString(Text(keyword))))
                o->LeseDAO(db, keyword);
    };
    auto liste = [&](CObjektListe* l, UINT keyword) {
        if (l && HatTabelle(db, CString(Text(keyword))))
            l->LeseDAO(db, keyword);
    };
    einzel("CAllgemein", kSimparam);
    einzel("CFirmendaten", kFirma);
    einzel("CProjektdaten", kProjekt);
    for (const ListenTabelle& t : kDBaseListen1)
        liste(this->*t.liste, t.keyword);
    for (const ListenTabelle& t : kDBaseListen2)
        liste(this->*t.liste, t.keyword);
    for (const ListenTabelle& t : kDBaseListen3)
        liste(this->*t.liste, t.keyword);
    liste(KoorObjektListe, 2889);
    if (HatTabelle(db, "JGFAKTOR"))
        LeseJGFAK(db);
    KennlinienZuordnen();
    InitBestand();
    CheckProg();
    if (KennlinieListe)
        KennlinieListe->RemoveAll();
    return 1;
}

// ---- Pollutant-load database ----

int CTarveloObjekt::LeseSewsys(CDaoDatabase* db)
{
    int ok = 0;
    if (pStoffG)
        ok = pStoffG->LeseSewsys(db);
    if (FlaecheListe && FlaecheListe->GetCount() > 0)
        AfxMessageBox("Damit diese Modell mit Sewsys-Datenbank richtig simulieren,\n muss die Modell zuerst "
                      "gespeichert und dann erneut eingelesen wird!",
                      MB_OK);
    return ok;
}
