#include "model/objects/TextElement.h"

#include "base/UxCSV.h"
#include "model/container/TarveloObjekt.h"
#include "model/objects/DBFeldListe.h"
#include "model/objects/ListenInfo.h"
#include "model/objects/ObjektListe.h"
#include "model/objects/RtfText.h"
#include "platform/Profile.h"

IMPLEMENT_SERIAL(CTextElement, CObjekt, 1)
IMPLEMENT_OBJEKT_STATICS(CTextElement)
IMPLEMENT_SERIAL(CProjektdaten, CTextElement, 1)
IMPLEMENT_OBJEKT_STATICS(CProjektdaten)
IMPLEMENT_SERIAL(CFirmendaten, CTextElement, 1)
IMPLEMENT_OBJEKT_STATICS(CFirmendaten)

namespace {

UxString Text(UINT id)
{
    UxString s;
    s.LoadString(id);
    return s;
}

constexpr const char* FIRMA_SEKTION = "Company";

// A text of a CSV field: CR LF pairs become ",_" and come back as CR LF, so that a text
// read from a file is written back the same (a bare line feed would come back as "_").
UxString AlsFeld(const UxString& text)
{
    UxString s = text;
    s.Replace('\r', ',');
    s.Replace('\n', '_');
    return s;
}

UxString AusFeld(const UxString& feld)
{
    UxString s = feld;
    s.Replace(",_", "\r\n");
    return s;
}

void SchreibeCString(CArchive& ar, const UxString& s)
{
    ar << static_cast<const CString&>(s);
}

void LeseCString(CArchive& ar, UxString& s)
{
    CString c;
    ar >> c;
    s = c;
}

// The two-column field/value table of a record.
CListenInfo* FeldWertListe(UINT keyword, UINT gruppe, UINT plural, int listenTyp, const char* klasse, int breiteFeld)
{
    auto* info = new CListenInfo(1, keyword, gruppe, plural, listenTyp, 1);
    CTarveloObjekt::RegistriereListenInfo(info, klasse);
    info->InitTabellenFelder(0, 2, 7000, 0, 1);
    CFeldInfo feld(breiteFeld, 0, 1639, 1094, 1);
    CFeldInfo inhalt(200, 0, 1706, 1094, 1);
    info->SetTabellenFelder(0, 0, feld);
    info->SetTabellenFelder(0, 1, inhalt);
    info->SetOrgTabellen();
    return info;
}

} // namespace

UxString EineZeile(const UxString& text)
{
    UxString s = text;
    s.Replace('\r', ',');
    s.Replace('\n', ' ');
    return s;
}

namespace {

// Splits at the first line feed unless the text begins with it; only a CR before the line
// feed is dropped, so a text with bare line feeds keeps every character.
void TeileZeile(UxString& zeile, UxString& rest)
{
    rest.Empty();
    const std::string& s = zeile.str();
    size_t p = s.find('\n');
    if (p == std::string::npos || p == 0)
        return;
    rest = UxString(s.substr(p + 1).c_str());
    size_t ende = s[p - 1] == '\r' ? p - 1 : p;
    zeile = UxString(s.substr(0, ende).c_str());
}

} // namespace

void TeileDreiZeilen(const UxString& text, UxString zeilen[3])
{
    zeilen[0] = text;
    TeileZeile(zeilen[0], zeilen[1]);
    TeileZeile(zeilen[1], zeilen[2]);
}

UxString VerbindeDreiZeilen(const UxString zeilen[3])
{
    // CR LF as the user types it: a bare line feed would come back from a CSV file as "_".
    UxString s = zeilen[0];
    for (int i = 1; i < 3; ++i)
        if (!zeilen[i].IsEmpty()) {
            s += UxString("\r\n");
            s += zeilen[i];
        }
    return s;
}

// ---- CTextElement ----

CTextElement::CTextElement() { CObjekt::Init1(); }

CTextElement::CTextElement(CTarveloObjekt* model) : CObjekt(model) {}

CTextElement::CTextElement(CTarveloObjekt* model, UxString name) : CObjekt(model, name) {}

CTextElement::CTextElement(CTarveloObjekt* model, CTextElement* quelle) : CObjekt(model)
{
    operator=(quelle);
}

CTextElement& CTextElement::operator=(CTextElement* quelle)
{
    if (quelle)
        CObjekt::operator=(static_cast<CObjekt*>(quelle));
    return *this;
}

void CTextElement::InitTabellen()
{
    if (pListenInfo)
        return;
    pListenInfo = FeldWertListe(2856, 1124, 8008, 94, "CTextElement", 150);
    pDBFeldListe = new CDBFeldListe(2856, 94);
    CTarveloObjekt::ListDBListe.push_back(pDBFeldListe);
    CObjekt::ErzeugeDBFelder(pDBFeldListe);
}

// ---- CProjektdaten ----

CProjektdaten::CProjektdaten() { CProjektdaten::Init1(); }

CProjektdaten::CProjektdaten(CTarveloObjekt* model, UxString name) : CTextElement(model, name)
{
    CProjektdaten::Init1();
}

CProjektdaten::CProjektdaten(CTarveloObjekt* model, UxCSVInput& in, int layout, double version)
    : CTextElement(model)
{
    sName = "Projektdaten";
    auto* vorher = model ? model->pProjektdaten : nullptr;
    if (model)
        model->pProjektdaten = this;
    CProjektdaten::Init1();
    try {
        if (layout == 1)
            LeseZuzerObjekt(in, version);
        else
            LeseObjekt(in, version);
    } catch (...) {
        // A throwing constructor runs no destructor of its own: the lists must not keep it.
        LoescheAusListe();
        if (model && model->pProjektdaten == this)
            model->pProjektdaten = vorher;
        throw;
    }
}

CProjektdaten& CProjektdaten::operator=(CProjektdaten* quelle)
{
    if (!quelle || quelle == this)
        return *this;
    sProjekt = quelle->sProjekt;
    sProjekt2 = quelle->sProjekt2;
    sAuftraggeber = quelle->sAuftraggeber;
    sAuftraggeber2 = quelle->sAuftraggeber2;
    sAnmerkungen = quelle->sAnmerkungen;
    sAnmerkungen2 = quelle->sAnmerkungen2;
    CTextElement::operator=(static_cast<CTextElement*>(quelle));
    return *this;
}

void CProjektdaten::Kopiere(CObjekt* quelle)
{
    if (auto* p = dynamic_cast<CProjektdaten*>(quelle))
        operator=(p);
}

void CProjektdaten::Init1()
{
    sTypName = Text(2856);
    sKurzName = Text(4053);
    iTyp = 8701;
    iImageID = 94;
}

void CProjektdaten::Init2()
{
    CTextElement::Init2();
    if (pTarveloObjekt)
        pTarveloObjekt->pProjektdaten = this;
}

void CProjektdaten::EinfuegeInListe(CTarveloObjekt* model)
{
    CTextElement::EinfuegeInListe(model);
    if (model)
        model->pProjektdaten = this;
}

void CProjektdaten::Serialize(CArchive& ar)
{
    CObjekt::Serialize(ar);
    UxString* texte[] = {&sProjekt, &sProjekt2, &sAuftraggeber, &sAuftraggeber2, &sAnmerkungen, &sAnmerkungen2};
    if (ar.IsStoring()) {
        for (UxString* t : texte)
            SchreibeCString(ar, *t);
        return;
    }
    // All six first: a truncated record changes nothing.
    UxString gelesen[6];
    for (UxString& t : gelesen)
        LeseCString(ar, t);
    for (int i = 0; i < 6; ++i)
        *texte[i] = gelesen[i];
}

void CProjektdaten::SchreibeObjektKopf(UxCSVOutput& out, int)
{
    try {
        out << UxString("REM_") + sTypName;
        out << Text(1814) << Text(1814) << Text(1813) << Text(1813) << Text(1815) << Text(1815);
        out.nextline();
    } catch (UxCSVOutput::Failure&) {
        SchreibFehler(out);
    }
    bAusgabeKopf = 0;
}

void CProjektdaten::SchreibeObjekt(UxCSVOutput& out, int modus)
{
    if (bAusgabeKopf)
        SchreibeObjektKopf(out, modus);
    try {
        out << sTypName << AlsFeld(sProjekt) << AlsFeld(sAuftraggeber) << AlsFeld(sAnmerkungen);
        out.nextline();
    } catch (UxCSVOutput::Failure&) {
        SchreibFehler(out);
    }
}

void CProjektdaten::LeseObjekt(UxCSVInput& in, double)
{
    try {
        in >> sProjekt;
        in >> sAuftraggeber;
        in >> sAnmerkungen;
    } catch (UxCSVInput::Failure&) {
        LeseFehler(in);
    }
    sProjekt = AusFeld(sProjekt);
    sAuftraggeber = AusFeld(sAuftraggeber);
    sAnmerkungen = AusFeld(sAnmerkungen);
}

void CProjektdaten::LeseZuzerObjekt(UxCSVInput& in, double)
{
    try {
        in >> sProjekt >> sProjekt2 >> sAuftraggeber >> sAuftraggeber2 >> sAnmerkungen >> sAnmerkungen2;
    } catch (UxCSVInput::Failure&) {
        LeseFehler(in);
    }
}

int CProjektdaten::SchreibeBericht(CRtfFile* datei)
{
    CRtfText text(datei);
    text.SetGrad(2);
    text.SetTyp(0);
    text.SetArt(0);
    UxString p = EineZeile(sProjekt), a = EineZeile(sAuftraggeber), b = EineZeile(sAnmerkungen);
    text.SchreibeText(8009, 1, p);
    text.SchreibeText(8010, 1, a);
    text.SchreibeText(8011, 1, b);
    return 1;
}

UxString CProjektdaten::GetTabellenText(int, int spalte)
{
    return spalte == 0 ? sName : Text(1161);
}

int CProjektdaten::SetTabellenText(UxString text, int, int spalte)
{
    if (spalte != 0)
        return 0;
    sName = text;
    return 1;
}

void CProjektdaten::InitTabellen()
{
    if (pListenInfo)
        return;
    pListenInfo = FeldWertListe(2856, 1124, 8008, 94, "CProjektdaten", 120);
    pDBFeldListe = new CDBFeldListe(2856, 94);
    CTarveloObjekt::ListDBListe.push_back(pDBFeldListe);
    ErzeugeDBFelder(pDBFeldListe);
}

namespace {

const char* const kProjektFelder[9] = {"Projbez", "PName2", "PName3", "AuftraGeb", "AName2",
                                       "AName3",  "Anmerk", "Info2",  "Info3"};
const char* const kFirmaFelder[8] = {"Firma", "FName2", "FName3", "Strasse", "Ort", "Telnum", "FaxNr", "Bearbeiter"};
const int kFirmaBreiten[8] = {80, 80, 80, 80, 80, 20, 20, 80};

} // namespace

void CProjektdaten::ErzeugeDBFelder(CDBFeldListe* liste)
{
    if (!liste)
        return;
    for (const char* name : kProjektFelder)
        liste->AddTail(new CDBFeldInfo(UxString(name), DBFELD_TEXT, 80, 0));
}

int CProjektdaten::SchreibeDBFelder(CDBFeldListe* liste, int n)
{
    if (!liste)
        return n + 9;
    const UxString* texte[3] = {&sProjekt, &sAuftraggeber, &sAnmerkungen};
    for (int t = 0; t < 3; ++t) {
        UxString zeilen[3];
        TeileDreiZeilen(*texte[t], zeilen);
        for (int z = 0; z < 3; ++z)
            liste->SetValue(UxString(kProjektFelder[3 * t + z]), zeilen[z], n + 1 + 3 * t + z);
    }
    return n + 9;
}

// The table readers hand the filled list here; the fields stand at positions 1 to 9.
int CProjektdaten::LeseDBFelder(CDBFeldListe* liste, int n)
{
    LeseDbfelderPro(liste);
    return n + 9;
}

void CProjektdaten::LeseDbfelderPro(CDBFeldListe* liste)
{
    if (!liste)
        return;
    UxString* texte[3] = {&sProjekt, &sAuftraggeber, &sAnmerkungen};
    for (int t = 0; t < 3; ++t) {
        UxString zeilen[3];
        TeileDreiZeilen(*texte[t], zeilen);
        // A field the table lacks keeps its part of the text.
        for (int z = 0; z < 3; ++z)
            liste->GetValue(UxString(kProjektFelder[3 * t + z]), zeilen[z], 1 + 3 * t + z);
        *texte[t] = VerbindeDreiZeilen(zeilen);
    }
}

// ---- CFirmendaten ----

CFirmendaten::CFirmendaten()
{
    CFirmendaten::Init1();
    LeseProfile();
}

CFirmendaten::CFirmendaten(CTarveloObjekt* model, UxString name) : CTextElement(model, name)
{
    CFirmendaten::Init1();
    LeseProfile();
}

CFirmendaten::CFirmendaten(CTarveloObjekt* model, UxCSVInput& in, int layout, double version)
    : CTextElement(model)
{
    sName = "Firmendaten";
    auto* vorher = model ? model->pFirmendaten : nullptr;
    if (model)
        model->pFirmendaten = this;
    CFirmendaten::Init1();
    try {
        if (layout == 1)
            LeseZuzerObjekt(in, version);
        else
            LeseObjekt(in, version);
    } catch (...) {
        // A throwing constructor runs no destructor of its own: the lists must not keep it.
        LoescheAusListe();
        if (model && model->pFirmendaten == this)
            model->pFirmendaten = vorher;
        throw;
    }
}

CFirmendaten& CFirmendaten::operator=(CFirmendaten* quelle)
{
    if (!quelle || quelle == this)
        return *this;
    sFirma = quelle->sFirma;
    sFirma2 = quelle->sFirma2;
    sStrasse = quelle->sStrasse;
    sOrt = quelle->sOrt;
    sTelefon = quelle->sTelefon;
    sFax = quelle->sFax;
    sBearbeiter = quelle->sBearbeiter;
    CTextElement::operator=(static_cast<CTextElement*>(quelle));
    return *this;
}

void CFirmendaten::Kopiere(CObjekt* quelle)
{
    if (auto* f = dynamic_cast<CFirmendaten*>(quelle))
        operator=(f);
}

void CFirmendaten::Init1()
{
    sTypName = Text(2824);
    sKurzName = Text(4021);
    iTyp = 8702;
    iImageID = 93;
}

void CFirmendaten::Init2()
{
    CTextElement::Init2();
    if (pTarveloObjekt)
        pTarveloObjekt->pFirmendaten = this;
}

void CFirmendaten::EinfuegeInListe(CTarveloObjekt* model)
{
    CTextElement::EinfuegeInListe(model);
    if (model)
        model->pFirmendaten = this;
}

void CFirmendaten::LeseProfile()
{
    const platform::CProfile& p = platform::AppProfile();
    sFirma = p.GetProfileString(FIRMA_SEKTION, "Company1", "");
    sFirma2 = p.GetProfileString(FIRMA_SEKTION, "Company2", "");
    sStrasse = p.GetProfileString(FIRMA_SEKTION, "Street", "");
    sOrt = p.GetProfileString(FIRMA_SEKTION, "City", "");
    sTelefon = p.GetProfileString(FIRMA_SEKTION, "Tel", "");
    sFax = p.GetProfileString(FIRMA_SEKTION, "Fax", "");
    sBearbeiter = p.GetProfileString(FIRMA_SEKTION, "Engeneer", "");
}

void CFirmendaten::SchreibeProfile() const
{
    platform::CProfile& p = platform::AppProfile();
    p.WriteProfileString(FIRMA_SEKTION, "Company1", sFirma.c_str());
    p.WriteProfileString(FIRMA_SEKTION, "Company2", sFirma2.c_str());
    p.WriteProfileString(FIRMA_SEKTION, "Street", sStrasse.c_str());
    p.WriteProfileString(FIRMA_SEKTION, "City", sOrt.c_str());
    p.WriteProfileString(FIRMA_SEKTION, "Tel", sTelefon.c_str());
    p.WriteProfileString(FIRMA_SEKTION, "Fax", sFax.c_str());
    p.WriteProfileString(FIRMA_SEKTION, "Engeneer", sBearbeiter.c_str());
}

void CFirmendaten::Serialize(CArchive& ar)
{
    CObjekt::Serialize(ar);
    UxString* texte[] = {&sFirma, &sFirma2, &sStrasse, &sOrt, &sTelefon, &sFax, &sBearbeiter};
    if (ar.IsStoring()) {
        for (UxString* t : texte)
            SchreibeCString(ar, *t);
        return;
    }
    UxString gelesen[7];
    for (UxString& t : gelesen)
        LeseCString(ar, t);
    for (int i = 0; i < 7; ++i)
        *texte[i] = gelesen[i];
}

void CFirmendaten::SchreibeObjektKopf(UxCSVOutput& out, int)
{
    try {
        out << UxString("REM_") + sTypName;
        out << Text(1643) << Text(1646) << Text(1645) << Text(1647) << Text(1644) << Text(1642);
        out.nextline();
    } catch (UxCSVOutput::Failure&) {
        SchreibFehler(out);
    }
    bAusgabeKopf = 0;
}

void CFirmendaten::SchreibeObjekt(UxCSVOutput& out, int modus)
{
    if (bAusgabeKopf)
        SchreibeObjektKopf(out, modus);
    try {
        out << sTypName << AlsFeld(sFirma) << sStrasse << sOrt << sTelefon << sFax << sBearbeiter;
        out.nextline();
    } catch (UxCSVOutput::Failure&) {
        SchreibFehler(out);
    }
}

void CFirmendaten::LeseObjekt(UxCSVInput& in, double)
{
    try {
        in >> sFirma >> sStrasse >> sOrt >> sTelefon >> sFax >> sBearbeiter;
    } catch (UxCSVInput::Failure&) {
        LeseFehler(in);
    }
    sFirma = AusFeld(sFirma);
}

void CFirmendaten::LeseZuzerObjekt(UxCSVInput& in, double)
{
    try {
        in >> sFirma >> sFirma2 >> sStrasse >> sOrt >> sTelefon >> sFax >> sBearbeiter;
    } catch (UxCSVInput::Failure&) {
        LeseFehler(in);
    }
}

int CFirmendaten::SchreibeBericht(CRtfFile* datei)
{
    CRtfText text(datei);
    text.SetGrad(2);
    text.SetTyp(0);
    UxString werte[6] = {EineZeile(sFirma), sStrasse, sOrt, sTelefon, sFax, sBearbeiter};
    for (int i = 0; i < 6; ++i)
        text.SchreibeText(8000 + static_cast<UINT>(i), 1, werte[i]);
    return 1;
}

UxString CFirmendaten::GetTabellenText(int, int spalte)
{
    switch (spalte) {
    case 0: return EineZeile(sFirma);
    case 1: return sStrasse;
    case 2: return sOrt;
    case 3: return sTelefon;
    case 4: return sFax;
    case 5: return sBearbeiter;
    default: return Text(1161);
    }
}

int CFirmendaten::SetTabellenText(UxString text, int, int spalte)
{
    UxString* felder[] = {&sFirma, &sStrasse, &sOrt, &sTelefon, &sFax, &sBearbeiter};
    if (spalte < 0 || spalte > 5)
        return 0;
    *felder[spalte] = text;
    return 1;
}

void CFirmendaten::InitTabellen()
{
    if (pListenInfo)
        return;
    pListenInfo = FeldWertListe(2824, 1044, 8007, 93, "CFirmendaten", 120);
    pDBFeldListe = new CDBFeldListe(2824, 93);
    CTarveloObjekt::ListDBListe.push_back(pDBFeldListe);
    ErzeugeDBFelder(pDBFeldListe);
}

void CFirmendaten::ErzeugeDBFelder(CDBFeldListe* liste)
{
    if (!liste)
        return;
    for (int i = 0; i < 8; ++i)
        liste->AddTail(new CDBFeldInfo(UxString(kFirmaFelder[i]), DBFELD_TEXT, kFirmaBreiten[i], 0));
}

int CFirmendaten::SchreibeDBFelder(CDBFeldListe* liste, int n)
{
    if (!liste)
        return n + 8;
    UxString zeilen[3];
    TeileDreiZeilen(sFirma, zeilen);
    const UxString* werte[8] = {&zeilen[0], &zeilen[1], &zeilen[2], &sStrasse, &sOrt, &sTelefon, &sFax, &sBearbeiter};
    for (int i = 0; i < 8; ++i)
        liste->SetValue(UxString(kFirmaFelder[i]), *werte[i], n + 1 + i);
    return n + 8;
}

// The table readers hand the filled list here; the fields stand at positions 1 to 8.
// Reading from a table never touches the profile.
int CFirmendaten::LeseDBFelder(CDBFeldListe* liste, int n)
{
    LeseDbfelderFM(liste);
    return n + 8;
}

void CFirmendaten::LeseDbfelderFM(CDBFeldListe* liste)
{
    if (!liste)
        return;
    UxString zeilen[3];
    TeileDreiZeilen(sFirma, zeilen);
    UxString* werte[8] = {&zeilen[0], &zeilen[1], &zeilen[2], &sStrasse, &sOrt, &sTelefon, &sFax, &sBearbeiter};
    for (int i = 0; i < 8; ++i)
        liste->GetValue(UxString(kFirmaFelder[i]), *werte[i], 1 + i);
    sFirma = VerbindeDreiZeilen(zeilen);
}
