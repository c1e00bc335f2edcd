#include "model/rain/Jahresgang.h"

#include "base/UxCSV.h"
#include "base/UxDate.h"
#include "model/container/TarveloObjekt.h"
#include "model/objects/DBFeldListe.h"
#include "model/objects/Fehler.h"
#include "model/objects/Global.h"
#include "model/objects/ListenInfo.h"
#include "model/objects/ObjektListe.h"
#include "model/rain/GanglinienHilfen.h"
#include "platform/Number.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

using ganglinie::NrText;
using ganglinie::Text;
using ganglinie::Zahl;
using ganglinie::ZeigeLeseFehler;

namespace {

constexpr UINT IDS_IMPORT_KEIN_JAHRGANG = 5954;
constexpr UINT IDS_IMPORT_TAG = 5955;

constexpr int kTage[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
constexpr int kErster[12] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
constexpr UINT kMonatsText[12] = {1070, 1043, 1097, 1013, 1098, 1074, 1073, 1014, 1141, 1123, 1119, 1031};
constexpr UINT kMonatsTitel[12] = {1708, 1636, 1761, 1547, 1762, 1711, 1710, 1567, 1857, 1808, 1804, 1584};

void Warnung(UINT id, const UxString& name, int tag = -1)
{
    CString text = Text(id);
    text.Replace("%1", name);
    if (tag >= 0)
        text.Replace("%2", NrText(tag));
    UxString meldung(text);
    CFehler(0, FEHLER_WARNUNG, meldung).Behandlung();
}

} // namespace

// ---- Monthly pattern ----

IMPLEMENT_SERIAL(CMonatsgang, CGanglinienBasisObjekt, 1)
IMPLEMENT_OBJEKT_STATICS(CMonatsgang)

int CMonatsgang::TageImMonat(int monat)
{
    return monat >= 1 && monat <= 12 ? kTage[monat - 1] : 0;
}

int CMonatsgang::ErsterTagImMonat(int monat)
{
    return monat >= 1 && monat <= 12 ? kErster[monat - 1] : 0;
}

UINT CMonatsgang::MonatsTextID(int monat)
{
    return monat >= 1 && monat <= 12 ? kMonatsText[monat - 1] : 0;
}

CMonatsgang::CMonatsgang()
{
    CMonatsgang::Init1();
}

CMonatsgang::CMonatsgang(CTarveloObjekt* model, int monat, UxString name) : CGanglinienBasisObjekt(model, name)
{
    if (model && model->MonatsgangListe)
        model->MonatsgangListe->AddTail(this);
    iMonat = monat;
    CMonatsgang::Init1();
    CMonatsgang::Init2();
}

CMonatsgang::CMonatsgang(CTarveloObjekt* model, UxCSVInput& in, int format, double version)
    : CGanglinienBasisObjekt(model)
{
    if (model && model->MonatsgangListe)
        model->MonatsgangListe->AddTail(this);
    CMonatsgang::Init1();
    try {
        if (format == 1)
            LeseZuzerObjekt(in, version);
        else
            LeseObjekt(in, version);
        CMonatsgang::Init2();
    } catch (...) {
        // A throwing constructor runs no destructor of its own: the lists must not keep it.
        LoescheAusListe();
        throw;
    }
}

CMonatsgang::CMonatsgang(CTarveloObjekt* model, CMonatsgang* quelle) : CGanglinienBasisObjekt(model)
{
    if (model && model->MonatsgangListe)
        model->MonatsgangListe->AddTail(this);
    CMonatsgang::Init1();
    operator=(quelle);
    CMonatsgang::Init2();
}

CMonatsgang::~CMonatsgang()
{
    if (pTarveloObjekt && pTarveloObjekt->MonatsgangListe)
        pTarveloObjekt->MonatsgangListe->remove(this);
    if (pBesitzer)
        pBesitzer->MonatEntfernt(this);
}

void CMonatsgang::Init1()
{
    CGanglinienBasisObjekt::Init1();
    sTypName = Text(2848);
    sKurzName = Text(4045);
    iTyp = 8130;
    iImageID = 107;
    iAnzTage = 0;
    sMonatsText.Empty();
    sNameJahresgang.Empty();
    fWert.fill(1.0);
    fMonatsfaktor = 1.0;
    bKonstant = 1;
    BerechnePruefsumme();
}

void CMonatsgang::Init2()
{
    CObjekt::Init2();
    MonatsfeldErstellen(static_cast<unsigned>(iMonat));
}

void CMonatsgang::MonatsfeldErstellen(unsigned monat)
{
    iMonat = static_cast<int>(monat);
    iAnzTage = TageImMonat(iMonat);
    iErsterTag = ErsterTagImMonat(iMonat);
    sMonatsText = iAnzTage > 0 ? Text(MonatsTextID(iMonat)) : UxString();
    if (iAnzTage > 0)
        for (int t = iAnzTage; t < 31; ++t)
            fWert[static_cast<size_t>(t)] = 0.0;
    SetMonatsgang();
    BerechnePruefsumme();
}

void CMonatsgang::SetMonatsgang()
{
    if (bKonstant && iAnzTage > 0)
        for (int t = 0; t < iAnzTage; ++t)
            fWert[static_cast<size_t>(t)] = fMonatsfaktor;
}

void CMonatsgang::BerechneMonatsfaktor(CJahresgang*)
{
    if (iAnzTage <= 0)
        return;
    double summe = 0.0;
    for (double w : fWert)
        summe += w;
    fMonatsfaktor = summe / iAnzTage;
}

void CMonatsgang::BerechnePruefsumme()
{
    fPruefsumme = 0.0;
    for (double w : fWert)
        fPruefsumme += w;
}

void CMonatsgang::setJahresgangWerte(CJahresgang* jahr)
{
    if (!jahr)
        return;
    for (int t = 0; t < iAnzTage; ++t)
        fWert[static_cast<size_t>(t)] = jahr->getJahresgang(iErsterTag + t);
}

void CMonatsgang::Zuordnen()
{
    if (!pTarveloObjekt || !pTarveloObjekt->JahresgangListe)
        return;
    if (CObjekt* o = pTarveloObjekt->JahresgangListe->find(sNameJahresgang)) {
        static_cast<CJahresgang*>(o)->BerechneJahresgang();
        // Only a year's own month leaves the lists: one a file's list holds on its own has
        // no other owner and would be lost.
        if (pBesitzer)
            LoescheAusListe();
    }
}

int CMonatsgang::CheckData(int code)
{
    CObjekt::CheckData(code);
    if (iMonat < 1 || iMonat > 12)
        return 1;
    double soll = fMonatsfaktor * kTage[iMonat - 1];
    if (std::fabs(fPruefsumme - soll) > 0.0001)
        throw CFehler(static_cast<UINT>(code), FEHLER_WARNUNG, 5036u, sName);
    return 1;
}

void CMonatsgang::LoescheAusListe()
{
    CObjekt::LoescheAusListe();
    if (pTarveloObjekt && pTarveloObjekt->MonatsgangListe)
        pTarveloObjekt->MonatsgangListe->remove(this);
}

CMonatsgang& CMonatsgang::operator=(CMonatsgang* quelle)
{
    if (!quelle || quelle == this)
        return *this;
    bKonstant = quelle->bKonstant;
    fMonatsfaktor = quelle->fMonatsfaktor;
    sNameJahresgang = quelle->sNameJahresgang;
    iMonat = quelle->iMonat;
    MonatsfeldErstellen(static_cast<unsigned>(iMonat));
    fWert = quelle->fWert;
    BerechnePruefsumme();
    CGanglinienBasisObjekt::operator=(static_cast<CGanglinienBasisObjekt*>(quelle));
    return *this;
}

void CMonatsgang::Serialize(CArchive& ar)
{
    CObjekt::Serialize(ar);
    if (ar.IsStoring()) {
        ar << iMonat;
        for (double w : fWert)
            ar << w;
        ar << fMonatsfaktor << bKonstant;
        return;
    }
    ar >> iMonat;
    for (double& w : fWert)
        ar >> w;
    if (CheckVersionsNummer(fVersionsNummerDatei_g, 3.4))
        ar >> fMonatsfaktor >> bKonstant;
    iAnzTage = TageImMonat(iMonat);
    iErsterTag = ErsterTagImMonat(iMonat);
    sMonatsText = iAnzTage > 0 ? Text(MonatsTextID(iMonat)) : UxString();
    BerechnePruefsumme();
}

void CMonatsgang::SchreibeObjektKopf(UxCSVOutput& out, int modus)
{
    SchreibeGangKopf(out, modus, [&] {
        out << "Monat";
        for (int t = 0; t < iAnzTage; ++t)
            out << NrText(t);
    });
    bAusgabeKopf = 0;
}

void CMonatsgang::SchreibeObjekt(UxCSVOutput& out, int modus)
{
    if (bAusgabeKopf)
        SchreibeObjektKopf(out, modus);
    SchreibeGangSatz(out, modus, [&] {
        // The month number stands where the reader expects it.
        out << iMonat;
        for (int t = 0; t < iAnzTage; ++t)
            out << fWert[static_cast<size_t>(t)];
    });
}

void CMonatsgang::LeseTage(UxCSVInput& in)
{
    int monat = 0;
    try {
        in >> &monat;
        int tage = TageImMonat(monat);
        iMonat = monat;
        for (int t = 0; t < tage; ++t)
            in >> &fWert[static_cast<size_t>(t)];
    } catch (UxCSVInput::Failure&) {
        ZeigeLeseFehler(in);
    }
    // The values read are the month's own: the layout must not spread the factor over them.
    int konstant = bKonstant;
    bKonstant = 0;
    MonatsfeldErstellen(static_cast<unsigned>(iMonat));
    bKonstant = konstant;
    BerechneMonatsfaktor();
}

void CMonatsgang::LeseObjekt(UxCSVInput& in, double version)
{
    CObjekt::LeseObjekt(in, version);
    bKonstant = 0;
    LeseTage(in);
}

void CMonatsgang::LeseZuzerObjekt(UxCSVInput& in, double)
{
    try {
        in >> sNameJahresgang;
    } catch (UxCSVInput::Failure&) {
        ZeigeLeseFehler(in);
        return;
    }
    bKonstant = 0;
    LeseTage(in);
    sName = UxString("MG_") + sNameJahresgang + "_" + sMonatsText;
    sNameJahresgang = UxString("JG_") + sNameJahresgang;
}

void CMonatsgang::ErzeugeDBFelder(CDBFeldListe* liste)
{
    if (!liste)
        return;
    CObjekt::ErzeugeDBFelder(liste);
    liste->AddFeld("NAMEJGANG", DBFELD_TEXT, 40);
    liste->AddFeld("IMONAT", DBFELD_INT, 2);
    UxString mfak(2428u);
    for (int t = 1; t <= 31; ++t)
        liste->AddTail(new CDBFeldInfo(mfak + NrText(t), DBFELD_DOUBLE, 10, 3));
    liste->AddFeld("MONATFAK", DBFELD_DOUBLE, 10, 3);
    liste->AddFeld("BMONFAK", DBFELD_BOOL, 1);
}

void CMonatsgang::InitTabellen()
{
    if (pListenInfo)
        return;
    pListenInfo = new CListenInfo(1, 2848, 1060, 8040, 18, 0);
    CTarveloObjekt::RegistriereListenInfo(pListenInfo, "CMonatsgang");
    pListenInfo->InitTabellenFelder(0, 2, 7000, 0, 1);
    CFeldInfo name(150, 0, 1121, 1094, 1);
    CFeldInfo typ(150, 0, 1122, 1094, 1);
    pListenInfo->SetTabellenFelder(0, 0, name);
    pListenInfo->SetTabellenFelder(0, 1, typ);
    pListenInfo->SetOrgTabellen();
    pDBFeldListe = new CDBFeldListe(2848, 18);
    CTarveloObjekt::ListDBListe.push_back(pDBFeldListe);
    ErzeugeDBFelder(pDBFeldListe);
}

UxString CMonatsgang::GetTabellenText(int, int spalte)
{
    if (spalte == 0)
        return sName;
    if (spalte == 1)
        return Zahl(fPruefsumme);
    return Text(1161);
}

// ---- Annual pattern ----

IMPLEMENT_SERIAL(CJahresgang, CGanglinienBasisObjekt, 1)
IMPLEMENT_OBJEKT_STATICS(CJahresgang)

CJahresgang::CJahresgang() : CInModellListe(&CTarveloObjekt::JahresgangListe)
{
    CJahresgang::Init1();
}

CJahresgang::CJahresgang(CTarveloObjekt* model, UxString name)
    : CInModellListe(&CTarveloObjekt::JahresgangListe, model, name)
{
    CJahresgang::Init1();
    InitFelder();
    BerechneJahresgang();
}

CJahresgang::CJahresgang(CTarveloObjekt* model, UxString name, const double* faktoren)
    : CInModellListe(&CTarveloObjekt::JahresgangListe, model, name)
{
    CJahresgang::Init1();
    InitFelder();
    if (faktoren) {
        std::copy(faktoren, faktoren + 365, fFaktor.begin());
        setJahrToMonat();
    }
    BerechneJahresgang();
}

CJahresgang::CJahresgang(CTarveloObjekt* model, UxCSVInput& in, int format, double version)
    : CInModellListe(&CTarveloObjekt::JahresgangListe, model)
{
    CJahresgang::Init1();
    InitFelder();
    try {
        if (format == 1)
            LeseZuzerObjekt(in, version);
        else
            LeseObjekt(in, version);
        BerechneJahresgang();
    } catch (...) {
        // A throwing constructor runs no destructor of its own: the lists must not keep it.
        LoescheAusListe();
        throw;
    }
}

CJahresgang::CJahresgang(CTarveloObjekt* model, CJahresgang* quelle)
    : CInModellListe(&CTarveloObjekt::JahresgangListe, model)
{
    CJahresgang::Init1();
    InitFelder();
    operator=(quelle);
    BerechneJahresgang();
}

CJahresgang::~CJahresgang()
{
    for (CMonatsgang*& m : pMonat) {
        if (m) {
            m->setBesitzer(nullptr);
            delete m;
            m = nullptr;
        }
    }
}

void CJahresgang::MonatEntfernt(CMonatsgang* monat)
{
    for (CMonatsgang*& m : pMonat)
        if (m == monat)
            m = nullptr;
}

void CJahresgang::Init1()
{
    CGanglinienBasisObjekt::Init1();
    sTypName = Text(2838);
    sKurzName = Text(4034);
    iTyp = 8100;
    iImageID = 108;
    fFaktor.fill(1.0);
    BerechnePruefsumme();
}

UxString CJahresgang::GetMonatsgangName(unsigned textID) const
{
    return GetMonatsgangName(textID, sName);
}

UxString CJahresgang::GetMonatsgangName(unsigned textID, const UxString& name) const
{
    return name + "_" + Text(textID);
}

void CJahresgang::InitFelder()
{
    for (int m = 1; m <= 12; ++m) {
        CMonatsgang*& p = pMonat[static_cast<size_t>(m - 1)];
        if (p)
            continue;
        p = new CMonatsgang(pTarveloObjekt, m, GetMonatsgangName(CMonatsgang::MonatsTextID(m)));
        p->setNameJahresgang(sName);
        p->setBesitzer(this);
        p->LoescheAusListe();
    }
}

void CJahresgang::Init2()
{
    CObjekt::Init2();
    InitFelder();
    for (CMonatsgang* m : pMonat) {
        if (!m)
            continue;
        m->setBesitzer(this);
        m->Init2();
        m->LoescheAusListe();
    }
    BerechnePruefsumme();
}

void CJahresgang::BerechneJahresgang()
{
    for (CMonatsgang* m : pMonat)
        if (m && m->getAnzahlTage() > 0)
            setMonatToJahr(static_cast<unsigned>(m->getErsterTag()), static_cast<unsigned>(m->getAnzahlTage()),
                           m->getWerte());
    BerechnePruefsumme();
}

void CJahresgang::setJahrToMonat()
{
    for (CMonatsgang* m : pMonat) {
        if (!m)
            break;
        m->setJahresgangWerte(this);
        m->setNameJahresgang(sName);
        m->BerechneMonatsfaktor();
        m->BerechnePruefsumme();
    }
    BerechnePruefsumme();
}

void CJahresgang::Zuordnen()
{
    for (CMonatsgang* m : pMonat) {
        if (!m)
            break;
        m->setJahresgangWerte(this);
        m->BerechneMonatsfaktor();
        m->BerechnePruefsumme();
    }
}

void CJahresgang::setMonatToJahr(unsigned first, unsigned count, const double* werte)
{
    for (unsigned k = 0; k < count && first + k < 365; ++k)
        fFaktor[first + k] = werte[k];
}

void CJahresgang::BerechnePruefsumme()
{
    fPruefsumme = 0.0;
    for (double f : fFaktor)
        fPruefsumme += f;
    fMonatsPruefsumme = 0.0;
    for (CMonatsgang* m : pMonat)
        if (m)
            fMonatsPruefsumme += m->getMonatsfaktor();
}

double CJahresgang::getJahresgang() const
{
    if (!pTarveloObjekt)
        return 0.0;
    return getJahresgang(pTarveloObjekt->datAktuell);
}

double CJahresgang::getJahresgang(const UxDate& datum) const
{
    int tag = std::clamp(datum.dayInYear(), 1, 365);
    return fFaktor[static_cast<size_t>(tag - 1)];
}

void CJahresgang::setJahresgangSinus(double a)
{
    for (int d = 0; d < 365; ++d)
        fFaktor[static_cast<size_t>(d)] = 1.0 + a * std::sin(2.0 * M_PI * (d - 91) / 365.0);
    setJahrToMonat();
}

void CJahresgang::setJahresgangKonst(double f)
{
    fFaktor.fill(f);
    setJahrToMonat();
}

double CJahresgang::MaxJFaktor() const
{
    return std::max(0.0, *std::max_element(fFaktor.begin(), fFaktor.end()));
}

CJahresgang& CJahresgang::operator=(CJahresgang* quelle)
{
    if (!quelle || quelle == this)
        return *this;
    fFaktor = quelle->fFaktor;
    for (size_t m = 0; m < 12; ++m)
        if (pMonat[m] && quelle->pMonat[m]) {
            UxString name = pMonat[m]->getName();
            pMonat[m]->operator=(quelle->pMonat[m]);
            pMonat[m]->setName(name);
        }
    BerechnePruefsumme();
    CGanglinienBasisObjekt::operator=(static_cast<CGanglinienBasisObjekt*>(quelle));
    for (CMonatsgang* m : pMonat)
        if (m)
            m->setNameJahresgang(sName);
    return *this;
}

void CJahresgang::Umbenennen(UxString& name)
{
    CObjekt::Umbenennen(name);
    BenenneMonate();
}

void CJahresgang::BenenneMonate()
{
    for (CMonatsgang* m : pMonat) {
        if (!m)
            continue;
        UxString n = GetMonatsgangName(CMonatsgang::MonatsTextID(m->getMonat()));
        m->setName(n);
        m->setNameJahresgang(sName);
    }
}

void CJahresgang::EinfuegeInListe(CTarveloObjekt* model)
{
    CInModellListe::EinfuegeInListe(model);
    for (CMonatsgang* m : pMonat)
        if (m)
            m->CObjekt::EinfuegeInListe(model);
}

int CJahresgang::CheckData(int code)
{
    CObjekt::CheckData(code);
    BerechnePruefsumme();
    if (std::fabs(fPruefsumme - 365.0) > 1e-5)
        throw CFehler(static_cast<UINT>(code), FEHLER_WARNUNG, 5031u, sName);
    for (CMonatsgang* m : pMonat)
        if (m)
            m->CheckData(code);
    // Months that no longer add up are the user's to mend: no pattern is reset unasked.
    if (std::fabs(fMonatsPruefsumme - 12.0) > 0.1)
        throw CFehler(static_cast<UINT>(code), FEHLER_WARNUNG, 5031u, sName);
    return 1;
}

// ---- Exchange file and NASIM ----

void CJahresgang::CSVExport(UxCSVOutput& out)
{
    try {
        out << sTypName;
        out.nextline();
        for (int d = 0; d < 365; ++d) {
            out << d << fFaktor[static_cast<size_t>(d)];
            out.nextline();
        }
    } catch (UxCSVOutput::Failure&) {
        SchreibFehler(out);
    }
}

void CJahresgang::CSVImport(UxCSVInput& in)
{
    UxString kopf;
    try {
        in >> kopf;
        in.nextline();
    } catch (UxCSVInput::Failure&) {
        kopf.Empty();
    }
    if (kopf != Text(2838)) {
        Warnung(IDS_IMPORT_KEIN_JAHRGANG, sName);
        return;
    }
    for (int d = 0; d < 365; ++d) {
        int index = -1;
        double f = 0.0;
        try {
            in >> &index;
            in >> &f;
        } catch (UxCSVInput::Failure&) {
            index = -1;
        }
        if (index != d) {
            Warnung(IDS_IMPORT_TAG, sName, d);
            break;
        }
        fFaktor[static_cast<size_t>(d)] = f;
        try {
            in.nextline();
        } catch (UxCSVInput::Failure&) {
        }
    }
    // The months follow the year, so that the next rebuild from the months keeps the import.
    setJahrToMonat();
}

void CJahresgang::LeseNasim(UxString satz, int start)
{
    CString token;
    int pos = satz.GetToken(token, start, ";", 0);
    while (pos >= 0) {
        CString schluessel, wert, frei;
        pos = satz.GetToken(schluessel, pos, ";", 0);
        if (pos < 0)
            break;
        pos = satz.GetToken(wert, pos, ";", 0);
        if (schluessel == "jan" && pMonat[0]) {
            pMonat[0]->setMonatsfaktor(UxString(wert).GetDouble());
            pMonat[0]->SetMonatsgang();
            pMonat[0]->BerechnePruefsumme();
        }
        if (pos < 0)
            break;
        pos = satz.GetToken(frei, pos, ";", 0);
        if (pos < 0)
            break;
        pos = satz.GetToken(frei, pos, ";", 0);
    }
    BerechneJahresgang();
}

// ---- Records ----

void CJahresgang::Serialize(CArchive& ar)
{
    CObjekt::Serialize(ar);
    if (ar.IsStoring()) {
        for (double f : fFaktor)
            ar << f;
        for (CMonatsgang* m : pMonat)
            ar << static_cast<CObject*>(m);
        return;
    }
    for (double& f : fFaktor)
        ar >> f;
    for (size_t m = 0; m < 12; ++m) {
        // Only a month pattern of its own belongs in a month slot.
        CMonatsgang* neu = ReadOwned<CMonatsgang>(ar);
        if (pMonat[m] && pMonat[m] != neu) {
            pMonat[m]->setBesitzer(nullptr);
            delete pMonat[m];
        }
        pMonat[m] = neu;
        if (neu)
            neu->setBesitzer(this);
    }
    BerechnePruefsumme();
}

void CJahresgang::SchreibeObjektKopf(UxCSVOutput& out, int modus)
{
    SchreibeGangKopf(out, modus, [&] {
        for (int d = 0; d < 365; ++d)
            out << NrText(d);
    });
    bAusgabeKopf = 0;
}

void CJahresgang::SchreibeObjekt(UxCSVOutput& out, int modus)
{
    if (bAusgabeKopf)
        SchreibeObjektKopf(out, modus);
    SchreibeGangSatz(out, modus, [&] {
        for (double f : fFaktor)
            out << f;
    });
}

void CJahresgang::LeseObjekt(UxCSVInput& in, double version)
{
    CObjekt::LeseObjekt(in, version);
    BenenneMonate();
    // The record carries the 365 factors: they go into the months, which the year is
    // rebuilt from.
    UxString erstes;
    try {
        in >> erstes;
    } catch (UxCSVInput::Failure&) {
        return;
    }
    std::array<double, 365> f = fFaktor;
    auto wert = platform::ParseDouble(std::string(erstes.str()));
    if (!wert) {
        ZeigeLeseFehler(in);
        return;
    }
    f[0] = *wert;
    try {
        for (size_t d = 1; d < 365; ++d)
            in >> &f[d];
    } catch (UxCSVInput::Failure&) {
        ZeigeLeseFehler(in);
        return;
    }
    fFaktor = f;
    BenenneMonate();
    setJahrToMonat();
}

void CJahresgang::LeseZuzerObjekt(UxCSVInput& in, double version)
{
    CObjekt::LeseZuzerObjekt(in, version);
    sName = UxString("JG_") + sName;
    BenenneMonate();
}

void CJahresgang::ErzeugeDBFelder(CDBFeldListe* liste)
{
    if (!liste)
        return;
    CObjekt::ErzeugeDBFelder(liste);
    liste->AddFeld("AliasName", DBFELD_TEXT, 10);
}

int CJahresgang::SchreibeDBFelder(CDBFeldListe* liste, int n)
{
    n = CObjekt::SchreibeDBFelder(liste, n);
    int position = 0;
    if (pTarveloObjekt && pTarveloObjekt->JahresgangListe) {
        int i = 0;
        for (CObjekt* o : *pTarveloObjekt->JahresgangListe) {
            ++i;
            if (o->getName() == sName) {
                position = i;
                break;
            }
        }
    }
    if (liste)
        liste->SetValue(UxString("AliasName"), UxString(UxString("JG_") + NrText(position)), n + 1);
    return n + 1;
}

int CJahresgang::LeseDBFelder(CDBFeldListe* liste, int n)
{
    return CObjekt::LeseDBFelder(liste, n) + 1;
}

void CJahresgang::InitTabellen()
{
    if (pListenInfo)
        return;
    pListenInfo = new CListenInfo(1, 2838, 1057, 8039, 19, 0);
    CTarveloObjekt::RegistriereListenInfo(pListenInfo, "CJahresgang");
    pListenInfo->InitTabellenFelder(0, 14, 7000, 0, 1);
    CFeldInfo name(120, 0, 1780, 1094, 1);
    CFeldInfo summe(80, 1, 1819, 1094, 1);
    pListenInfo->SetTabellenFelder(0, 0, name);
    pListenInfo->SetTabellenFelder(0, 1, summe);
    for (int m = 0; m < 12; ++m) {
        CFeldInfo f(70, 1, kMonatsTitel[m], 1094, 1);
        pListenInfo->SetTabellenFelder(0, m + 2, f);
    }
    pListenInfo->SetOrgTabellen();
    pDBFeldListe = new CDBFeldListe(2838, 19);
    CTarveloObjekt::ListDBListe.push_back(pDBFeldListe);
    ErzeugeDBFelder(pDBFeldListe);
}

UxString CJahresgang::GetTabellenText(int, int spalte)
{
    if (spalte == 0)
        return sName;
    if (spalte == 1)
        return Zahl(fMonatsPruefsumme);
    if (spalte >= 2 && spalte <= 13) {
        CMonatsgang* m = pMonat[static_cast<size_t>(spalte - 2)];
        return m ? Zahl(m->getMonatsfaktor()) : UxString();
    }
    return Text(1161);
}
