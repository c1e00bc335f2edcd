#include "model/objects/Objekt.h"

#include "base/CDib.h"
#include "base/UxCSV.h"
#include "model/container/TarveloObjekt.h"
#include "model/objects/DBFeldListe.h"
#include "model/objects/Fehler.h"
#include "model/objects/Global.h"
#include "model/objects/LeseSatz.h"
#include "model/objects/ListenInfo.h"
#include "model/objects/ObjektListe.h"
#include "platform/UiServices.h"

#include <utility>
#include <vector>

namespace {

UxString Text(UINT id)
{
    CString s;
    s.LoadString(id);
    return UxString(s);
}

UxString ZahlText(int n)
{
    CString s;
    s.Format("%3d", n);
    s.Trim();
    return UxString(s);
}

// The name without its trailing decimal digits.
UxString OhneEndziffern(const UxString& name)
{
    int n = name.GetLength();
    while (n > 0 && name.GetAt(n - 1) >= '0' && name.GetAt(n - 1) <= '9')
        --n;
    return UxString(name.Left(n));
}

} // namespace

CObjektName& CObjektName::Setze(const CString& name)
{
    if (name.str() == UxString::str())
        return *this;
    UxString::operator=(name);
    CObjektListe::NameGeaendert(pEigner);
    return *this;
}

CObjektName& CObjektName::Trim()
{
    UxString getrimmt(*this);
    getrimmt.Trim();
    Setze(getrimmt);
    return *this;
}

UxCSVInput& operator>>(UxCSVInput& in, CObjektName& name)
{
    UxString gelesen;
    in >> gelesen;
    name = gelesen;
    return in;
}

IMPLEMENT_SERIAL(CObjekt, CObject, 1)

CListenInfo* CObjekt::pListenInfo = nullptr;
CDBFeldListe* CObjekt::pDBFeldListe = nullptr;

namespace {

std::vector<std::pair<CListenInfo**, CDBFeldListe**>>& TabellenZeiger()
{
    static std::vector<std::pair<CListenInfo**, CDBFeldListe**>> zeiger;
    return zeiger;
}

} // namespace

bool CObjekt::MerkeTabellenZeiger(CListenInfo** info, CDBFeldListe** felder)
{
    TabellenZeiger().emplace_back(info, felder);
    return true;
}

void CObjekt::VergissTabellen()
{
    for (auto& [info, felder] : TabellenZeiger()) {
        if (info)
            *info = nullptr;
        if (felder)
            *felder = nullptr;
    }
    pListenInfo = nullptr;
    pDBFeldListe = nullptr;
}
int CObjekt::bAusgabeKopf = 1;
int CObjekt::NrElementNeu = 0;
BYTE CObjekt::iFeldBreiteName = 40;
BYTE CObjekt::iFeldBreiteDatei = 80;
UxString CObjekt::cFeldName[400];

CObjekt::CObjekt() : pTarveloObjekt(nullptr), iTyp(TYP_OBJEKT), iImageID(0), fVersion(0.0), sName(this, "?")
{
    CObjekt::Init1();
}

CObjekt::CObjekt(CTarveloObjekt* model)
    : pTarveloObjekt(model), iTyp(TYP_OBJEKT), iImageID(0), fVersion(0.0), sName(this, "?")
{
    if (pTarveloObjekt && pTarveloObjekt->Objektliste)
        pTarveloObjekt->Objektliste->AddTail(this);
    CObjekt::Init1();
}

CObjekt::CObjekt(CTarveloObjekt* model, UxString name)
    : pTarveloObjekt(model), iTyp(TYP_OBJEKT), iImageID(0), fVersion(0.0), sName(this, "?")
{
    if (pTarveloObjekt && pTarveloObjekt->Objektliste && name.Find("_BDI_") < 0)
        pTarveloObjekt->Objektliste->AddTail(this);
    CObjekt::Init1();
    CObjekt::Umbenennen(name);
}

CObjekt::CObjekt(CTarveloObjekt* model, UxString name, int)
    : pTarveloObjekt(model), iTyp(TYP_OBJEKT), iImageID(0), fVersion(0.0), sName(this, "?")
{
    CObjekt::Umbenennen(name);
    if (pTarveloObjekt && pTarveloObjekt->Objektliste)
        pTarveloObjekt->Objektliste->AddTail(this);
    CObjekt::Init1();
}

CObjekt::CObjekt(CTarveloObjekt* model, CObjekt* quelle) : CObjekt(model)
{
    CObjekt::operator=(quelle);
}

int CObjekt::iAnzahlLeseFehler = 0;

CObjekt::~CObjekt()
{
    if (pTarveloObjekt && pTarveloObjekt->Objektliste)
        pTarveloObjekt->Objektliste->remove(this);
    sName.Empty();
}

void CObjekt::Init1()
{
    sTypName = Text(2855);
    sKurzName = Text(4052);
    iTyp = TYP_OBJEKT;
    fVersion = 0.0;
    iImageID = 0;
}

void CObjekt::Init2()
{
    if (pTarveloObjekt)
        fVersion = pTarveloObjekt->fVersion;
}

UxString CObjekt::Bezeichnung() const
{
    UxString text = sKurzName;
    if (!text.IsEmpty())
        text += " ";
    text += "\x84";
    text += sName;
    text += "\x93";
    return text;
}

void CObjekt::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        // The version of the model that writes it: an object made in this run has not
        // been through Init2 yet, and its file must not depend on that.
        ar << (pTarveloObjekt && pTarveloObjekt->fVersion > 0.0 ? pTarveloObjekt->fVersion : fVersion);
        ar << static_cast<const CString&>(sName);
        ar << static_cast<const CString&>(sKommentar);
    } else {
        CString name, kommentar;
        ar >> fVersion;
        ar >> name;
        ar >> kommentar;
        sName = name;
        sKommentar = kommentar;
    }
}

int CObjekt::isTypeOf(int typ, int gruppe)
{
    switch (gruppe) {
    case TYP_GRUPPE_ABFLUSS:
        switch (typ) {
        case 8000: case 8001: case 8002: case 8003: case 8004: case 8030: case 8035:
        case 8200: case 8210: case 8220: case 8230: case 8240: case 8250:
        case 8300: case 8310: case 8320: case 8330: case 8340: case 8350:
        case 8400: case 8410: case 8420: case 8430: case 8440:
        case 8450: case 8451: case 8452: case 8453: case 8454:
        case 8460: case 8470: case 8471: case 8474: case 8477: case 8480: case 8490:
        case 8500: case 8510: case 8600: case 8601: case 8610: case 8620:
        case 8800: case 8810: case 8820:
            return 1;
        default:
            return 0;
        }
    case TYP_GRUPPE_BECKEN:
        switch (typ) {
        case 8300: case 8310: case 8320: case 8330: case 8340: case 8350:
        case 8400: case 8410: case 8420: case 8430: case 8440:
        case 8450: case 8451: case 8452: case 8453: case 8454:
        case 8460: case 8470: case 8471: case 8474: case 8477: case 8480:
        case 8500: case 8510: case 8800: case 8810: case 8820:
            return 1;
        default:
            return 0;
        }
    default:
        return typ == gruppe ? 1 : 0;
    }
}

int CObjekt::isTypeOf(int gruppe) const
{
    return isTypeOf(iTyp, gruppe);
}

CObjekt& CObjekt::operator=(CObjekt* quelle)
{
    if (!quelle || quelle == this)
        return *this;
    UxString name = quelle->sName;
    setName(name);
    sKommentar = quelle->sKommentar;
    iTyp = quelle->iTyp;
    iImageID = quelle->iImageID;
    BerechneVolumenEtc();
    return *this;
}

void CObjekt::Kopiere(CObjekt* quelle)
{
    if (quelle && quelle->IsKindOf(GetRuntimeClass()))
        operator=(quelle);
}

void CObjekt::EinfuegeInListe(CTarveloObjekt* model)
{
    pTarveloObjekt = model;
    if (pTarveloObjekt && pTarveloObjekt->Objektliste)
        pTarveloObjekt->Objektliste->AddTail(this);
}

void CObjekt::LoescheAusListe()
{
    if (pTarveloObjekt && pTarveloObjekt->Objektliste)
        pTarveloObjekt->Objektliste->remove(this);
}

// ---- Naming ----

void CObjekt::setName(UxString& name)
{
    sName = name;
}

void CObjekt::Umbenennen(UxString& name, UxString basis, int nummer)
{
    name.Trim();
    if (pTarveloObjekt && pTarveloObjekt->Objektliste) {
        while (pTarveloObjekt->Objektliste->find(name)) {
            if (nummer > 100)
                throw CFehler(0, FEHLER_MODELL, 5088, name);
            name = basis + ZahlText(nummer);
            name.Trim();
            ++nummer;
        }
    }
    setName(name);
}

void CObjekt::Umbenennen(UxString& name)
{
    Umbenennen(name, sKurzName, 1);
}

UxString CObjekt::NameNeu()
{
    int n = GetNrElementNeu();
    UxString kandidat, basis;
    if (sName == "?") {
        kandidat = sKurzName + ZahlText(n);
        basis = sKurzName;
    } else {
        kandidat = sName;
        basis = OhneEndziffern(sName);
    }
    Umbenennen(kandidat, basis, 1);
    return kandidat;
}

void CObjekt::Neu()
{
    if (sName != "?")
        return;
    UxString name = sKurzName + "1";
    Umbenennen(name, sKurzName, 1);
}

int CObjekt::CheckData(int code)
{
    if (sName.IsEmpty())
        throw CFehler(static_cast<UINT>(code), FEHLER_MODELL, 5089);
    if (!pTarveloObjekt || !pTarveloObjekt->Objektliste)
        return 1;
    int gleich = 0;
    for (CObjekt* o : *pTarveloObjekt->Objektliste)
        if (o->sName == sName)
            ++gleich;
    if (gleich > 1) {
        CString frage = Text(5128);
        frage.Replace("%1", sName);
        if (AfxMessageBox(frage, MB_YESNO | MB_ICONQUESTION) == IDYES) {
            UxString kopie = sName + "_KOPIE";
            Umbenennen(kopie, kopie, 1);
        } else {
            throw CFehler(static_cast<UINT>(code), FEHLER_MODELL, 5088, sName);
        }
    }
    return 1;
}

int CObjekt::KleinerAls(CObjekt* anderes, int schluessel)
{
    if (!anderes)
        return 1;
    CString a = schluessel == 1 ? sTypName : sName;
    CString b = schluessel == 1 ? anderes->sTypName : anderes->sName;
    a.MakeLower();
    b.MakeLower();
    return a.Compare(b) <= 0 ? 1 : 0;
}

// ---- CSV records ----

void CObjekt::SchreibFehler(UxCSVOutput& out)
{
    throw ::SchreibFehler(out);
}

void CObjekt::LeseFehler(UxCSVInput& in)
{
    ++iAnzahlLeseFehler;
    // Inside a record the levels after a failed one find its line broken too: one message.
    if (CLeseSatz* satz = CLeseSatz::Aktuell()) {
        satz->MeldeLesefehler(in);
        return;
    }
    UxString text = LesefehlerText(in);
    CFehler(0, FEHLER_LESEN, text).Behandlung();
}

void CObjekt::SchreibeKopfAnfang(UxCSVOutput& out, const char* wort)
{
    try {
        out << UxString("REM_") + (wort ? UxString(wort) : sTypName);
    } catch (UxCSVOutput::Failure&) {
        SchreibFehler(out);
    }
}

void CObjekt::SchreibeSatzAnfang(UxCSVOutput& out, const char* wort)
{
    try {
        out << (wort ? UxString(wort) : sTypName);
    } catch (UxCSVOutput::Failure&) {
        SchreibFehler(out);
    }
}

void CObjekt::SchreibeZeilenEnde(UxCSVOutput& out)
{
    try {
        out.nextline();
    } catch (UxCSVOutput::Failure&) {
        SchreibFehler(out);
    }
}

void CObjekt::SchreibeObjektKopf(UxCSVOutput& out, int)
{
    try {
        out << Text(1509);
        out << Text(1730);
    } catch (UxCSVOutput::Failure&) {
        SchreibFehler(out);
    }
}

void CObjekt::SchreibeObjekt(UxCSVOutput& out, int)
{
    // Line breaks would end the record: CR LF is kept as ",_". A comment read from such a
    // file holds bare line feeds, which are kept the same way, or the next file would
    // lose its line breaks to "_".
    UxString kommentar = sKommentar;
    kommentar.Replace("\r\n", "\n");
    kommentar.Replace('\r', ',');
    kommentar.Replace("\n", ",_");
    try {
        out << sName;
        out << kommentar;
    } catch (UxCSVOutput::Failure&) {
        SchreibFehler(out);
    }
}

void CObjekt::LeseObjekt(UxCSVInput& in, double)
{
    try {
        in >> sName;
        in >> sKommentar;
    } catch (UxCSVInput::Failure&) {
        LeseFehler(in);
    }
    sKommentar.Replace(",_", "\n");
}

void CObjekt::LeseZuzerObjekt(UxCSVInput& in, double)
{
    try {
        in >> sName;
    } catch (UxCSVInput::Failure&) {
        LeseFehler(in);
    }
}

void CObjekt::SchreibeTest(UxCSVOutput& out)
{
    SchreibeTest1(out);
    try {
        out.nextline();
    } catch (UxCSVOutput::Failure&) {
        SchreibFehler(out);
    }
}

void CObjekt::SchreibeTest1(UxCSVOutput& out)
{
    try {
        out << sName;
    } catch (UxCSVOutput::Failure&) {
        SchreibFehler(out);
    }
}

// ---- Database fields ----

void CObjekt::ErzeugeDBFelder(CDBFeldListe* liste)
{
    if (!liste)
        return;
    liste->AddFeld("Typ", DBFELD_TEXT, 30);
    liste->AddFeld("Name", DBFELD_TEXT, 40);
    liste->AddFeld("Kommentar", DBFELD_TEXT, 80);
}

int CObjekt::SchreibeDBFelder(CDBFeldListe* liste, int n)
{
    if (!liste)
        return n + 3;
    liste->SetValue(UxString("Typ"), sTypName, n + 1);
    liste->SetValue(UxString("Name"), sName, n + 2);
    liste->SetValue(UxString("Kommentar"), sKommentar, n + 3);
    return n + 3;
}

int CObjekt::LeseDBFelder(CDBFeldListe* liste, int n)
{
    if (!liste)
        return n + 3;
    liste->GetValue(UxString("Typ"), sTypName, n + 1);
    liste->GetValue(UxString("Name"), sName, n + 2);
    liste->GetValue(UxString("Kommentar"), sKommentar, n + 3);
    return n + 3;
}

namespace {
constexpr UINT kAusgabeID = 2894; // "AUSGABE"
}

void CObjekt::ErzeugeAusG(CDBFeldListe* liste)
{
    if (!liste)
        return;
    liste->AddFeld("Untertabelle_AUSGABE", DBFELD_INT, 10);
    liste->AddFeld("Name", DBFELD_TEXT, 40);
    liste->AddFeld("BAUSG", DBFELD_BOOL, 1);
    liste->AddFeld("DATEI", DBFELD_TEXT, 255);
    liste->AddFeld("STARTDAT", DBFELD_TEXT, 15);
    liste->AddFeld("STARTZEIT", DBFELD_TEXT, 15);
    liste->AddFeld("ENDEDAT", DBFELD_TEXT, 15);
    liste->AddFeld("ENDEZEIT", DBFELD_TEXT, 15);
    liste->AddFeld("SCHWELLE", DBFELD_DOUBLE, 15, 3);
    liste->AddFeld("SUMINT", DBFELD_INT, 5);
    liste->AddFeld("BSUMINT", DBFELD_BOOL, 1);
    liste->AddFeld("AUSGTYP", DBFELD_INT, 5);
    liste->AddFeld("UNIT", DBFELD_INT, 5);
    liste->AddFeld("BAUSGWEL", DBFELD_INT, 2);
    liste->AddFeld("NAMESCHA", DBFELD_TEXT, 15);
}

int CObjekt::SchreibeAusG(CDBFeldListe* liste, int n, const UxString& name, const UxString& datei,
                          const UxString& startDatum, const UxString& startZeit, const UxString& endeDatum,
                          const UxString& endeZeit, double schwelle, int ausgabe, int sumInt, int bSumInt,
                          int bAusgWel, const UxString& nameSchacht, int ausgTyp, int unit)
{
    if (!liste)
        return n + 15;
    liste->SetValue(UxString("Untertabelle_AUSGABE"), static_cast<int>(kAusgabeID), n + 1);
    liste->SetValue(UxString("Name"), name, n + 2);
    liste->SetValue(UxString("BAUSG"), ausgabe != 0, n + 3);
    // With output off the settings are not written, but the slots must not keep those of the
    // object written before.
    if (!ausgabe) {
        for (int p = n + 4; p <= n + 15; ++p)
            if (CDBFeldInfo* f = liste->GetFeld(p))
                f->ResetWert();
        return n + 15;
    }
    liste->SetValue(UxString("DATEI"), datei, n + 4);
    liste->SetValue(UxString("STARTDAT"), startDatum, n + 5);
    liste->SetValue(UxString("STARTZEIT"), startZeit, n + 6);
    liste->SetValue(UxString("ENDEDAT"), endeDatum, n + 7);
    liste->SetValue(UxString("ENDEZEIT"), endeZeit, n + 8);
    liste->SetValue(UxString("SCHWELLE"), schwelle, n + 9);
    liste->SetValue(UxString("SUMINT"), sumInt, n + 10);
    liste->SetValue(UxString("BSUMINT"), bSumInt != 0, n + 11);
    liste->SetValue(UxString("AUSGTYP"), ausgTyp, n + 12);
    liste->SetValue(UxString("UNIT"), unit, n + 13);
    liste->SetValue(UxString("BAUSGWEL"), bAusgWel, n + 14);
    liste->SetValue(UxString("NAMESCHA"), nameSchacht, n + 15);
    return n + 15;
}

int CObjekt::LeseAusG(CDBFeldListe* liste, int n, UxString& name, UxString& datei, UxString& startDatum,
                      UxString& startZeit, UxString& endeDatum, UxString& endeZeit, double& schwelle, int& ausgabe,
                      int& sumInt, int& bSumInt, int& bAusgWel, UxString& nameSchacht, int& ausgTyp, int& unit)
{
    if (!liste)
        return n + 15;
    liste->GetValue(UxString("Name"), name, n + 2);
    liste->GetValueb(UxString("BAUSG"), ausgabe, n + 3);
    if (!ausgabe)
        return n + 15;
    liste->GetValue(UxString("DATEI"), datei, n + 4);
    liste->GetValue(UxString("STARTDAT"), startDatum, n + 5);
    liste->GetValue(UxString("STARTZEIT"), startZeit, n + 6);
    liste->GetValue(UxString("ENDEDAT"), endeDatum, n + 7);
    liste->GetValue(UxString("ENDEZEIT"), endeZeit, n + 8);
    liste->GetValue(UxString("SCHWELLE"), schwelle, n + 9);
    liste->GetValue(UxString("SUMINT"), sumInt, n + 10);
    liste->GetValueb(UxString("BSUMINT"), bSumInt, n + 11);
    liste->GetValue(UxString("AUSGTYP"), ausgTyp, n + 12);
    liste->GetValue(UxString("UNIT"), unit, n + 13);
    liste->GetValue(UxString("BAUSGWEL"), bAusgWel, n + 14);
    liste->GetValue(UxString("NAMESCHA"), nameSchacht, n + 15);
    return n + 15;
}

// ---- Bitmaps ----

CDib* CObjekt::KlassenBitmap(CDib*& bitmap, UINT id)
{
    if (!bitmap) {
        bitmap = new CDib;
        if (id)
            bitmap->LoadBitmapA(id);
    }
    return bitmap;
}

CDib* CObjekt::GetBitmapEinzel()
{
    static CDib* bitmap = nullptr;
    return KlassenBitmap(bitmap, 9002);
}

CDib* CObjekt::GetBitmapGruppe()
{
    static CDib* bitmap = nullptr;
    return KlassenBitmap(bitmap, 9003);
}

// ---- Table display ----

void CObjekt::SetTabellenTyp(int tabelle)
{
    if (tabelle == 0 && pTarveloObjekt && pTarveloObjekt->Objektliste)
        pTarveloObjekt->Objektliste->SetAktiveTabelle(0, 0);
}

int CObjekt::GetTabellenTyp(int tabelle)
{
    return (tabelle == 0 || tabelle == 1) ? tabelle : -1;
}

UxString CObjekt::GetTabellenText(int tabelle, int spalte)
{
    int typ = CObjekt::GetTabellenTyp(tabelle);
    if (typ != 0 && typ != 1)
        return UxString();
    switch (spalte) {
    case 0:
        return sName;
    case 1:
        return sTypName;
    default:
        return Text(1161);
    }
}

int CObjekt::SetTabellenText(UxString text, int, int spalte)
{
    switch (spalte) {
    case 0:
        setName(text);
        return 1;
    case 1:
        return 1;
    default:
        return 0;
    }
}

void CObjekt::InitTabellen()
{
    if (pListenInfo)
        return;
    int flag = iCallingProgramm_g == 6 ? 0 : 1;
    pListenInfo = new CListenInfo(2, 2855, 1115, 8017, 0, flag);
    CTarveloObjekt::RegistriereListenInfo(pListenInfo, "CObjekt");
    pListenInfo->InitTabellenFelder(0, 2, 7000, 0, 1);
    CFeldInfo name(150, 0, 1121, 1094, 1);
    CFeldInfo typ(150, 0, 1122, 1094, 1);
    CFeldInfo anzahl(100, 1, 1155, 1094, 1);
    pListenInfo->SetTabellenFelder(0, 0, name);
    pListenInfo->SetTabellenFelder(0, 1, typ);
    pListenInfo->InitTabellenFelder(1, 2, 1153, 0, 1);
    pListenInfo->SetTabellenFelder(1, 0, typ);
    pListenInfo->SetTabellenFelder(1, 1, anzahl);
    pListenInfo->SetOrgTabellen();

    pDBFeldListe = new CDBFeldListe(2855, 33);
    CTarveloObjekt::ListDBListe.push_back(pDBFeldListe);
    ErzeugeDBFelder(pDBFeldListe);
}

void CObjekt::ResetTabellen(CListenInfo* info)
{
    if (!info)
        return;
    for (int t = 0; t < info->GetAnzahlTabellen(); ++t) {
        if (CTabellenInfo* b = info->GetBerichtInfo(t))
            b->ResetTabelle();
        if (CTabellenInfo* a = info->GetTabellenInfo(t))
            a->ResetTabelle();
    }
}

void CObjekt::SchreibeProfileTabellen(CArchive& ar, UxString prefix, CListenInfo* info)
{
    if (!info)
        return;
    for (int t = 0; t < info->GetAnzahlTabellen(); ++t) {
        if (CTabellenInfo* b = info->GetBerichtInfo(t))
            b->SchreibeProfile(ar, prefix);
        if (CTabellenInfo* a = info->GetTabellenInfo(t))
            a->SchreibeProfile(ar, prefix);
    }
}

void CObjekt::LeseProfileTabellen(CArchive& ar, UxString prefix, CListenInfo* info)
{
    if (!info)
        return;
    for (int t = 0; t < info->GetAnzahlTabellen(); ++t) {
        if (CTabellenInfo* b = info->GetBerichtInfo(t))
            b->LeseProfile(ar, prefix);
        if (CTabellenInfo* a = info->GetTabellenInfo(t))
            a->LeseProfile(ar, prefix);
    }
}

void CObjekt::SchreibeProfileTabellen(CArchive& ar, UINT prefixID, CListenInfo* info)
{
    SchreibeProfileTabellen(ar, Text(prefixID), info);
}

void CObjekt::LeseProfileTabellen(CArchive& ar, UINT prefixID, CListenInfo* info)
{
    LeseProfileTabellen(ar, Text(prefixID), info);
}

UxString CObjekt::GetSpaltenText(CFeldInfo* felder, int i)
{
    return felder ? felder[i].sText : UxString();
}

UxString CObjekt::GetSpaltenTextBericht(CFeldInfo* felder, int i)
{
    return felder ? felder[i].sTitel : UxString();
}

UxString CObjekt::GetEinheitenText(CFeldInfo* felder, int i)
{
    return felder ? felder[i].sEinheit : UxString();
}
