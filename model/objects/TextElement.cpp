#include "model/objects/TextElement.h"

#include "base/UxCSV.h"
#include "model/container/TarveloObjekt.h"
#include "model/objects/Allgemein.h"
#include "model/objects/DBFeldListe.h"
#include "model/objects/ListenInfo.h"
#include "model/objects/ObjektListe.h"
#include "model/objects/RtfText.h"
#include "model/objects/SatzImKonstruktor.h"
#include "platform/Profile.h"

#include <utility>
#include <vector>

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

// The texts of a record in the archive; on loading all are read first, so that a truncated
// record changes nothing.
void SerialisiereTexte(CArchive& ar, std::initializer_list<UxString*> texte)
{
    if (ar.IsStoring()) {
        for (UxString* t : texte)
            ar << static_cast<const CString&>(*t);
        return;
    }
    std::vector<UxString> gelesen;
    for (size_t i = 0; i < texte.size(); ++i) {
        CString c;
        ar >> c;
        gelesen.emplace_back(c);
    }
    size_t i = 0;
    for (UxString* t : texte)
        *t = gelesen[i++];
}

// The database columns of a record's texts: a multi-line text fills three columns, any other
// text one.
struct DBText {
    UxString* text;
    bool dreiZeilen;
};

std::vector<UxString> DBSpalten(const std::vector<DBText>& texte)
{
    std::vector<UxString> spalten;
    for (const DBText& t : texte) {
        if (!t.dreiZeilen) {
            spalten.push_back(*t.text);
            continue;
        }
        UxString zeilen[3];
        TeileDreiZeilen(*t.text, zeilen);
        spalten.insert(spalten.end(), zeilen, zeilen + 3);
    }
    return spalten;
}

void AusDBSpalten(const std::vector<DBText>& texte, const std::vector<UxString>& spalten)
{
    size_t i = 0;
    for (const DBText& t : texte) {
        if (!t.dreiZeilen) {
            *t.text = spalten[i++];
            continue;
        }
        *t.text = VerbindeDreiZeilen(&spalten[i]);
        i += 3;
    }
}

void SchreibeDBTexte(CDBFeldListe* liste, const char* const namen[], const std::vector<DBText>& texte, int n)
{
    std::vector<UxString> spalten = DBSpalten(texte);
    for (size_t i = 0; i < spalten.size(); ++i)
        liste->SetValue(UxString(namen[i]), spalten[i], n + 1 + static_cast<int>(i));
}

// The fields stand at positions 1 on; a field the table lacks keeps its part of the text.
void LeseDBTexte(CDBFeldListe* liste, const char* const namen[], const std::vector<DBText>& texte)
{
    std::vector<UxString> spalten = DBSpalten(texte);
    for (size_t i = 0; i < spalten.size(); ++i)
        liste->GetValue(UxString(namen[i]), spalten[i], 1 + static_cast<int>(i));
    AusDBSpalten(texte, spalten);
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

// The tables of a record class: its field/value list and its database field list.
void ErzeugeTabellen(CListenInfo*& info, CDBFeldListe*& db, UINT keyword, UINT gruppe, UINT plural, int listenTyp,
                     const char* klasse, int breiteFeld, void (*felder)(CDBFeldListe*))
{
    if (info)
        return;
    info = FeldWertListe(keyword, gruppe, plural, listenTyp, klasse, breiteFeld);
    db = new CDBFeldListe(keyword, listenTyp);
    CTarveloObjekt::ListDBListe.push_back(db);
    felder(db);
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

std::vector<std::pair<UxString, UxString>> CTextElement::FeldWerte() const { return {{Text(1780), sName}}; }

CDib* CTextElement::GetBitmapEinzel()
{
    static CDib* bitmap = nullptr;
    return KlassenBitmap(bitmap, 9179);
}

CDib* CTextElement::GetBitmapGruppe()
{
    static CDib* bitmap = nullptr;
    return KlassenBitmap(bitmap, 9180);
}

void CTextElement::InitTabellen()
{
    ErzeugeTabellen(pListenInfo, pDBFeldListe, 2856, 1124, 8008, 94, "CTextElement", 150, &CObjekt::ErzeugeDBFelder);
}

void CTextElement::SchreibeZeile(UxCSVOutput& out, std::initializer_list<UxString> felder)
{
    try {
        for (const UxString& f : felder)
            out << f;
        out.nextline();
    } catch (UxCSVOutput::Failure&) {
        SchreibFehler(out);
    }
}

void CTextElement::LeseFelder(UxCSVInput& in, std::initializer_list<UxString*> felder)
{
    try {
        for (UxString* f : felder)
            in >> *f;
    } catch (UxCSVInput::Failure&) {
        LeseFehler(in);
    }
}

// ---- TModellText ----

namespace {

// The model's slot of each kind.
CProjektdaten*& Platz(CTarveloObjekt& model, CProjektdaten*) { return model.pProjektdaten; }
CFirmendaten*& Platz(CTarveloObjekt& model, CFirmendaten*) { return model.pFirmendaten; }
CAllgemein*& Platz(CTarveloObjekt& model, CAllgemein*) { return model.pAllgemein; }

} // namespace

template <class T>
void TModellText<T>::Kopiere(CObjekt* quelle)
{
    if (auto* q = dynamic_cast<T*>(quelle))
        static_cast<T*>(this)->operator=(q);
}

template <class T>
void TModellText<T>::Init2()
{
    CTextElement::Init2();
    if (pTarveloObjekt)
        Platz(*pTarveloObjekt, static_cast<T*>(nullptr)) = static_cast<T*>(this);
}

template <class T>
void TModellText<T>::EinfuegeInListe(CTarveloObjekt* model)
{
    CTextElement::EinfuegeInListe(model);
    if (model)
        Platz(*model, static_cast<T*>(nullptr)) = static_cast<T*>(this);
}

template <class T>
void TModellText<T>::LeseSatz(const char* name, UxCSVInput& in, int layout, double version)
{
    CTarveloObjekt* model = pTarveloObjekt;
    if (name)
        sName = name;
    T* vorher = model ? Platz(*model, static_cast<T*>(nullptr)) : nullptr;
    if (model)
        Platz(*model, static_cast<T*>(nullptr)) = static_cast<T*>(this);
    Init1();
    try {
        LeseSatzImKonstruktor(*this, in, layout, version);
    } catch (...) {
        // Nor must the model's slot keep it.
        if (model && Platz(*model, static_cast<T*>(nullptr)) == this)
            Platz(*model, static_cast<T*>(nullptr)) = vorher;
        throw;
    }
}

template class TModellText<CProjektdaten>;
template class TModellText<CFirmendaten>;
template class TModellText<CAllgemein>;

// ---- CProjektdaten ----

CProjektdaten::CProjektdaten() { CProjektdaten::Init1(); }

CProjektdaten::CProjektdaten(CTarveloObjekt* model, UxString name) : TModellText(model, name)
{
    CProjektdaten::Init1();
}

CProjektdaten::CProjektdaten(CTarveloObjekt* model, UxCSVInput& in, int layout, double version)
    : TModellText(model)
{
    LeseSatz("Projektdaten", in, layout, version);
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

void CProjektdaten::Init1()
{
    sTypName = Text(2856);
    sKurzName = Text(4053);
    iTyp = 8701;
    iImageID = 94;
}

void CProjektdaten::Serialize(CArchive& ar)
{
    CObjekt::Serialize(ar);
    SerialisiereTexte(ar, {&sProjekt, &sProjekt2, &sAuftraggeber, &sAuftraggeber2, &sAnmerkungen, &sAnmerkungen2});
}

void CProjektdaten::SchreibeObjektKopf(UxCSVOutput& out, int)
{
    SchreibeZeile(out, {UxString("REM_") + sTypName, Text(1814), Text(1814), Text(1813), Text(1813), Text(1815),
                        Text(1815)});
    bAusgabeKopf = 0;
}

void CProjektdaten::SchreibeObjekt(UxCSVOutput& out, int modus)
{
    if (bAusgabeKopf)
        SchreibeObjektKopf(out, modus);
    SchreibeZeile(out, {sTypName, AlsFeld(sProjekt), AlsFeld(sAuftraggeber), AlsFeld(sAnmerkungen)});
}

void CProjektdaten::LeseObjekt(UxCSVInput& in, double)
{
    LeseFelder(in, {&sProjekt, &sAuftraggeber, &sAnmerkungen});
    sProjekt = AusFeld(sProjekt);
    sAuftraggeber = AusFeld(sAuftraggeber);
    sAnmerkungen = AusFeld(sAnmerkungen);
}

void CProjektdaten::LeseZuzerObjekt(UxCSVInput& in, double)
{
    LeseFelder(in, {&sProjekt, &sProjekt2, &sAuftraggeber, &sAuftraggeber2, &sAnmerkungen, &sAnmerkungen2});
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

std::vector<std::pair<UxString, UxString>> CProjektdaten::FeldWerte() const
{
    return {{Text(1814), EineZeile(sProjekt)}, {Text(1813), EineZeile(sAuftraggeber)}, {Text(1815), EineZeile(sAnmerkungen)}};
}

CDib* CProjektdaten::GetBitmapEinzel()
{
    static CDib* bitmap = nullptr;
    return KlassenBitmap(bitmap, 9112);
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
    ErzeugeTabellen(pListenInfo, pDBFeldListe, 2856, 1124, 8008, 94, "CProjektdaten", 120, &ErzeugeDBFelder);
}

namespace {

const char* const kProjektFelder[9] = {"Projbez", "PName2", "PName3", "AuftraGeb", "AName2",
                                       "AName3",  "Anmerk", "Info2",  "Info3"};
const char* const kFirmaFelder[8] = {"Firma", "FName2", "FName3", "Strasse", "Ort", "Telnum", "FaxNr", "Bearbeiter"};
const int kFirmaBreiten[8] = {80, 80, 80, 80, 80, 20, 20, 80};

// The texts behind the columns of the two tables.
std::vector<DBText> ProjektDBTexte(CProjektdaten& p)
{
    return {{&p.sProjekt, true}, {&p.sAuftraggeber, true}, {&p.sAnmerkungen, true}};
}

std::vector<DBText> FirmaDBTexte(CFirmendaten& f)
{
    return {{&f.sFirma, true}, {&f.sStrasse, false}, {&f.sOrt, false},
            {&f.sTelefon, false}, {&f.sFax, false}, {&f.sBearbeiter, false}};
}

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
    SchreibeDBTexte(liste, kProjektFelder, ProjektDBTexte(*this), n);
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
    LeseDBTexte(liste, kProjektFelder, ProjektDBTexte(*this));
}

// ---- CFirmendaten ----

CFirmendaten::CFirmendaten()
{
    CFirmendaten::Init1();
    LeseProfile();
}

CFirmendaten::CFirmendaten(CTarveloObjekt* model, UxString name) : TModellText(model, name)
{
    CFirmendaten::Init1();
    LeseProfile();
}

CFirmendaten::CFirmendaten(CTarveloObjekt* model, UxCSVInput& in, int layout, double version)
    : TModellText(model)
{
    LeseSatz("Firmendaten", in, layout, version);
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

void CFirmendaten::Init1()
{
    sTypName = Text(2824);
    sKurzName = Text(4021);
    iTyp = 8702;
    iImageID = 93;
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
    SerialisiereTexte(ar, {&sFirma, &sFirma2, &sStrasse, &sOrt, &sTelefon, &sFax, &sBearbeiter});
}

void CFirmendaten::SchreibeObjektKopf(UxCSVOutput& out, int)
{
    SchreibeZeile(out, {UxString("REM_") + sTypName, Text(1643), Text(1646), Text(1645), Text(1647), Text(1644),
                        Text(1642)});
    bAusgabeKopf = 0;
}

void CFirmendaten::SchreibeObjekt(UxCSVOutput& out, int modus)
{
    if (bAusgabeKopf)
        SchreibeObjektKopf(out, modus);
    SchreibeZeile(out, {sTypName, AlsFeld(sFirma), sStrasse, sOrt, sTelefon, sFax, sBearbeiter});
}

void CFirmendaten::LeseObjekt(UxCSVInput& in, double)
{
    LeseFelder(in, {&sFirma, &sStrasse, &sOrt, &sTelefon, &sFax, &sBearbeiter});
    sFirma = AusFeld(sFirma);
}

void CFirmendaten::LeseZuzerObjekt(UxCSVInput& in, double)
{
    LeseFelder(in, {&sFirma, &sFirma2, &sStrasse, &sOrt, &sTelefon, &sFax, &sBearbeiter});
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

std::vector<std::pair<UxString, UxString>> CFirmendaten::FeldWerte() const
{
    return {{Text(1643), EineZeile(sFirma)}, {Text(1646), sStrasse}, {Text(1645), sOrt},
            {Text(1647), sTelefon},          {Text(1644), sFax},      {Text(1642), sBearbeiter}};
}

CDib* CFirmendaten::GetBitmapEinzel()
{
    static CDib* bitmap = nullptr;
    return KlassenBitmap(bitmap, 9045);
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
    ErzeugeTabellen(pListenInfo, pDBFeldListe, 2824, 1044, 8007, 93, "CFirmendaten", 120, &ErzeugeDBFelder);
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
    SchreibeDBTexte(liste, kFirmaFelder, FirmaDBTexte(*this), n);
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
    LeseDBTexte(liste, kFirmaFelder, FirmaDBTexte(*this));
}
