#include "model/catchment/Boden.h"

#include "model/objects/ListenInfo.h"

#include "base/CDib.h"
#include "base/UxCSV.h"
#include "model/catchment/AbflBildParamIntern.h"
#include "model/catchment/BodenSchicht.h"
#include "model/catchment/GebietIntern.h"
#include "model/catchment/Landnutzung.h"
#include "model/container/TarveloObjekt.h"
#include "model/objects/DBFeldListe.h"
#include "model/objects/Fehler.h"
#include "model/objects/Global.h"
#include "model/objects/ObjektListe.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

IMPLEMENT_SERIAL(CBoden, CObjekt, 1)
IMPLEMENT_OBJEKT_STATICS(CBoden)

namespace {
bool Intern(const UxString& name)
{
    return name.Find("_BDI_") >= 0;
}

// A number as a table of so many decimals shows it.
std::string Gezeigt(double wert, int stellen)
{
    char puffer[400];
    const auto r = std::to_chars(puffer, puffer + sizeof puffer, wert, std::chars_format::fixed, stellen);
    return r.ec == std::errc() ? std::string(puffer, r.ptr) : std::string();
}
} // namespace

void CBoden::Leeren()
{
    for (CBodenSchicht*& s : pSchicht)
        s = nullptr;
    sNameLandnutzung = UxString();
}

CBoden::CBoden() : CObjekt()
{
    Leeren();
    CBoden::Init1();
}

CBoden::CBoden(CTarveloObjekt* model, UxString name) : CObjekt(model, name)
{
    Leeren();
    if (pTarveloObjekt) {
        if (Intern(name)) {
            abp::Austragen(pTarveloObjekt->Objektliste, this);
            abp::Eintragen(pTarveloObjekt->BodenListeIntern, this);
        } else {
            abp::Eintragen(pTarveloObjekt->BodenListe, this);
        }
    }
    CBoden::Init1();
    InitFelder();
}

CBoden::CBoden(CTarveloObjekt* model, UxCSVInput& in, int format, double version) : CObjekt(model)
{
    Leeren();
    if (pTarveloObjekt)
        abp::Eintragen(pTarveloObjekt->BodenListe, this);
    CBoden::Init1();
    try {
        if (format == 1)
            CBoden::LeseZuzerObjekt(in, version);
        else
            CBoden::LeseObjekt(in, version);
        InitFelder();
    } catch (...) {
        // A throwing constructor runs no destructor of its own: the lists must not keep it.
        LoescheAusListe();
        throw;
    }
}

CBoden::CBoden(CTarveloObjekt* model, CBoden* quelle) : CObjekt(model, static_cast<CObjekt*>(quelle))
{
    Leeren();
    if (pTarveloObjekt)
        abp::Eintragen(pTarveloObjekt->BodenListe, this);
    CBoden::Init1();
    InitFelder();
    CBoden::operator=(quelle);
}

CBoden::~CBoden()
{
    for (CBodenSchicht*& s : pSchicht) {
        delete s;
        s = nullptr;
    }
    if (pTarveloObjekt) {
        abp::Austragen(pTarveloObjekt->BodenListe, this);
        abp::Austragen(pTarveloObjekt->BodenListeIntern, this);
    }
}

void CBoden::Init1()
{
    CObjekt::Init1();
    sTypName = abp::Text(2893);
    sKurzName = abp::Text(4084);
    iTyp = 8482;
    iImageID = 102;
    Anz_Schi = 1;
    MtxFlow = 1;
    iModellTyp = 2;
    HMP = 0;
    iReserviert = 0;
    pLandnutzung = nullptr;
    bErgebnisse = 0;
    iWurzelSchicht = 0;
    fGesamtTiefe = fMakroporen = fInfiltration = 0.0;
    fSumQzu = fSumQab = fSumSicker = fSumVerdunstung = fSumInterflow = fSumHMP = 0.0;
    fAnfangsVolumen = fEndVolumen = fFehlerAbs = fFehlerProz = 0.0;
}

void CBoden::Init2()
{
    CObjekt::Init2();
    InitFelder();
}

CBoden& CBoden::operator=(CBoden* s)
{
    if (!s || s == this)
        return *this;
    CObjekt::operator=(static_cast<CObjekt*>(s));
    iModellTyp = s->iModellTyp;
    Anz_Schi = s->Anz_Schi;
    iReserviert = s->iReserviert;
    MtxFlow = s->MtxFlow;
    HMP = s->HMP;
    InitFelder();
    for (int i = 0; i < Anz_Schi; ++i)
        if (pSchicht[i] && s->pSchicht[i]) {
            pSchicht[i]->operator=(s->pSchicht[i]);
            pSchicht[i]->setBoden(this, i);
        }
    return *this;
}

CObjekt& CBoden::operator=(CObjekt* quelle)
{
    if (auto* s = dynamic_cast<CBoden*>(quelle))
        return operator=(s);
    return CObjekt::operator=(quelle);
}

void CBoden::Kopiere(CObjekt* quelle)
{
    if (quelle && quelle->IsKindOf(GetRuntimeClass()))
        operator=(static_cast<CBoden*>(quelle));
}

void CBoden::EinfuegeInListe(CTarveloObjekt* model)
{
    CObjekt::EinfuegeInListe(model);
    if (pTarveloObjekt)
        abp::Eintragen(pTarveloObjekt->BodenListe, this);
    for (int i = 0; i < Anz_Schi; ++i)
        if (pSchicht[i])
            pSchicht[i]->SetTarveloObjekt(model);
}

void CBoden::LoescheAusListe()
{
    CObjekt::LoescheAusListe();
    if (pTarveloObjekt)
        abp::Austragen(pTarveloObjekt->BodenListe, this);
}

int CBoden::setAnzBodenschichten(int n)
{
    if (n < 1 || n > MAX_SCHICHTEN)
        return 0;
    Anz_Schi = n;
    InitFelder();
    return 1;
}

UxString CBoden::SchichtName(int i) const
{
    char puffer[16];
    std::snprintf(puffer, sizeof puffer, "%2d", i);
    return sName + UxString("_S") + UxString(puffer).Trim();
}

void CBoden::InitFelder()
{
    // The records hold seven layers: a count outside 1 .. 7 is brought into that range.
    if (Anz_Schi < 1)
        Anz_Schi = 1;
    if (Anz_Schi > MAX_SCHICHTEN)
        Anz_Schi = MAX_SCHICHTEN;
    if (!pTarveloObjekt)
        return;
    CBodenKlasse* vorlage = nullptr;
    if (pTarveloObjekt->BodenKlasseListe && !pTarveloObjekt->BodenKlasseListe->IsEmpty())
        vorlage = dynamic_cast<CBodenKlasse*>(pTarveloObjekt->BodenKlasseListe->GetHead());
    for (int i = 0; i < Anz_Schi; ++i) {
        if (pSchicht[i])
            continue;
        pSchicht[i] = new CBodenSchicht(pTarveloObjekt, this, i, SchichtName(i));
        if (vorlage)
            pSchicht[i]->operator=(vorlage);
        else {
            UxString n = SchichtName(i);
            pSchicht[i]->setName(n);
        }
    }
}

void CBoden::Zuordnen()
{
    for (int i = 0; i < Anz_Schi; ++i)
        if (pSchicht[i])
            pSchicht[i]->Zuordnen();
}

void CBoden::BerechneVolumenEtc()
{
    if (iModellTyp == 1)
        Anz_Schi = 2;
    else if (iModellTyp != 2) {
        Anz_Schi = 1;
        MtxFlow = 3;
    }
    InitFelder();
    KennlinienAufbauen();
}

void CBoden::KennlinienAufbauen()
{
    for (int i = 0; i < Anz_Schi; ++i) {
        CBodenSchicht* s = pSchicht[i];
        if (!s)
            continue;
        s->setBoden(this, i);
        if (pTarveloObjekt && pTarveloObjekt->BodenKlasseListe) {
            CObjekt* k = pTarveloObjekt->BodenKlasseListe->find(s->getBS());
            if (auto* klasse = dynamic_cast<CBodenKlasse*>(k))
                s->operator=(klasse);
        }
        s->KennlinienAufbauen();
    }
    UmbenennenKL();
}

void CBoden::UmbenennenKL()
{
    for (int i = 0; i < Anz_Schi; ++i)
        if (pSchicht[i])
            pSchicht[i]->BenenneKennlinien(sName + UxString("_S") + UxString(std::to_string(i + 1)));
}

void CBoden::EintragenKennlinie()
{
    for (int i = 0; i < Anz_Schi; ++i)
        if (pSchicht[i])
            pSchicht[i]->EintragenKennlinie();
}

void CBoden::KennlinienZuordnen()
{
    for (int i = 0; i < Anz_Schi; ++i)
        if (pSchicht[i])
            pSchicht[i]->KennlinienZuordnen2(sName, i);
}

// ---- Run ----

void CBoden::setFaktorTaeglich()
{
    // Without a land use the roots reach nowhere: the top layer meets the demand.
    double z = pLandnutzung ? pLandnutzung->GetAktuelleWurzeltiefe() : 0.0;
    double summe = 0.0;
    for (int i = 0; i < Anz_Schi; ++i)
        if (pSchicht[i])
            summe += pSchicht[i]->getPVEvapo(z);
    iWurzelSchicht = -1;
    for (int i = 1; i < Anz_Schi; ++i) {
        if (!pSchicht[i] || !pSchicht[i - 1])
            continue;
        double oben = pSchicht[i - 1]->getUnten();
        double unten = pSchicht[i]->getUnten();
        if (oben < z && z <= unten) {
            iWurzelSchicht = z > oben + 0.2 * (unten - oben) ? i : i - 1;
            break;
        }
    }
    if (iWurzelSchicht < 0) {
        // Roots ending within the top layer keep to it; only roots below the column reach
        // the bottom layer.
        bool tiefer = Anz_Schi > 1 && pSchicht[Anz_Schi - 1] && z > pSchicht[Anz_Schi - 1]->getUnten();
        iWurzelSchicht = tiefer ? Anz_Schi - 1 : 0;
    }
    for (int i = 0; i < Anz_Schi; ++i) {
        if (!pSchicht[i])
            continue;
        if (summe > 0.0)
            pSchicht[i]->setETAnteil(pSchicht[i]->getPVEvapo(z) / summe);
        else
            pSchicht[i]->setETAnteil(i == 0 ? 1.0 : 0.0);
    }
}

void CBoden::InitSimulation()
{
    CObjekt::InitSimulation();
    fSumQzu = fSumQab = fSumSicker = fSumVerdunstung = fSumInterflow = fSumHMP = 0.0;
    fAnfangsVolumen = fEndVolumen = 0.0;
    fMakroporen = fInfiltration = 0.0;
    double tiefe = 0.0;
    for (int i = 0; i < Anz_Schi; ++i) {
        CBodenSchicht* s = pSchicht[i];
        if (!s)
            continue;
        s->setBoden(this, i);
        s->InitSimulation();
        fAnfangsVolumen += s->getVolKennlinie()->AuswerteX(s->getWassergehalt());
        tiefe += s->getDicke();
        s->setUnten(tiefe);
    }
    fGesamtTiefe = tiefe;
}

void CBoden::BerechneBodenwasserhaushalt(double N, double& ET, double& Qo, double& QI, double& QS, double& Qhmp,
                                         double vmpOn, double vmpRate, double f)
{
    const int n = Anz_Schi;
    for (int i = 0; i < n; ++i)
        if (!pSchicht[i])
            return;
    const int on = static_cast<int>(vmpOn);
    const double ETp = ET;
    const double dt = ((pTarveloObjekt && pTarveloObjekt->iZeitschrittMin > 0) ? pTarveloObjekt->iZeitschrittMin : 5) /
                      60.0;
    fMakroporen = 0.0;
    fInfiltration = 0.0;
    const double hmpVorher = Qhmp;
    double schmier = 0.0;
    for (int i = 0; i < n; ++i) {
        if (i == 0) {
            fSumQzu += N;
            pSchicht[0]->BerechneBodenwasserhaushalt(N, ETp, Qhmp, fInfiltration, fMakroporen, on, vmpRate, f);
        } else {
            pSchicht[i]->BerechneBodenwasserhaushalt(pSchicht[i - 1]->getPerkolation(), ETp, Qhmp, schmier,
                                                     fMakroporen, on, vmpRate, f);
        }
    }
    for (int i = n - 2; i >= 0; --i) {
        double ueber = pSchicht[i + 1]->getUeberschuss();
        if (ueber <= 0.0)
            continue;
        pSchicht[i]->setPerkolation(pSchicht[i]->getPerkolation() - ueber);
        if (i == 0)
            pSchicht[0]->KorrigierenBodenwasserhaushalt(N, ETp, Qhmp, fInfiltration, f, fMakroporen, on);
        else
            pSchicht[i]->KorrigierenBodenwasserhaushalt(pSchicht[i - 1]->getPerkolation(), ETp, Qhmp, schmier, f,
                                                        fMakroporen, on);
    }
    double R0 = pSchicht[0]->getUeberschuss();
    if (R0 > 0.0) {
        if (HMP) {
            double m = dt * pSchicht[0]->getMaxHMP() * f - Qhmp;
            double m2 = std::min(R0, m);
            R0 -= m2;
            Qhmp += m2;
        }
        Qo = R0;
    } else {
        Qo = 0.0;
    }
    QS = pSchicht[n - 1]->getPerkolation();
    fSumQab += Qo;
    double et = 0.0;
    double qi = 0.0;
    for (int i = 0; i < n; ++i) {
        et += pSchicht[i]->getET();
        qi += pSchicht[i]->getInterflow();
    }
    ET = et;
    QI += qi;
    fSumVerdunstung += ET;
    fSumInterflow += QI;
    fSumSicker += QS;
    // The lateral macropore outflow leaves the column too: it has a sum of its own.
    fSumHMP += Qhmp - hmpVorher;
}

double CBoden::AktuellesVolumen() const
{
    double v = 0.0;
    for (int i = 0; i < Anz_Schi; ++i)
        if (pSchicht[i])
            v += pSchicht[i]->getVolKennlinie()->AuswerteX(pSchicht[i]->getWassergehalt());
    return v;
}

void CBoden::SimEnde()
{
    CObjekt::SimEnde();
    fEndVolumen = AktuellesVolumen();
    bErgebnisse = 1;
    Fehler();
}

void CBoden::Fehler()
{
    fFehlerAbs = fAnfangsVolumen + fSumQzu - fSumQab - fSumSicker - fSumVerdunstung - fSumInterflow - fSumHMP -
                 fEndVolumen;
    fFehlerProz = fSumQzu > 0.0 ? fFehlerAbs / fSumQzu : 0.0;
}

void CBoden::LoescheErgebnisse()
{
    fSumQzu = fSumQab = fSumSicker = fSumVerdunstung = fSumInterflow = fSumHMP = 0.0;
    fAnfangsVolumen = fEndVolumen = 0.0;
    bErgebnisse = 0;
}

int CBoden::GetDraw()
{
    return pTarveloObjekt ? pTarveloObjekt->DrawNatur : 1;
}

int CBoden::CheckData(int a)
{
    CObjekt::CheckData(a);
    for (int i = 0; i < Anz_Schi; ++i) {
        CBodenSchicht* s = pSchicht[i];
        if (!s)
            continue;
        s->setBoden(this, i);
        s->CheckData(a);
        if (MtxFlow == 1 || (MtxFlow == 0 && i == 0))
            CBodenSchicht::MeldeKurzeKennlinie(*s->getInterKennlinie(), 2145, s->PruefText());
    }
    if (pSchicht[0])
        CBodenSchicht::MeldeKurzeKennlinie(*pSchicht[0]->getInfilKennlinie(), 2146, pSchicht[0]->PruefText());
    return 1;
}

double CBoden::MittlererAnfWG() const
{
    double s = 0.0, d = 0.0;
    for (int i = 0; i < Anz_Schi; ++i)
        if (pSchicht[i]) {
            s += pSchicht[i]->getAnfWG() * pSchicht[i]->getDicke();
            d += pSchicht[i]->getDicke();
        }
    return d > 0.0 ? s / d : 0.0;
}

double CBoden::MittlererAnfNFK() const
{
    double s = 0.0, d = 0.0;
    for (int i = 0; i < Anz_Schi; ++i)
        if (CBodenSchicht* l = pSchicht[i]) {
            double nfk = l->getnFK();
            s += (nfk != 0.0 ? (l->getAnfWG() - l->getWP()) / nfk : 0.0) * l->getDicke();
            d += l->getDicke();
        }
    return d > 0.0 ? s / d : 0.0;
}

// ---- CSV record ----

void CBoden::SchreibeObjektKopf(UxCSVOutput& out, int modus)
{
    try {
        out << UxString("REM_") + sTypName;
    } catch (UxCSVOutput::Failure&) {
        SchreibFehler(out);
    }
    CObjekt::SchreibeObjektKopf(out, modus);
    try {
        out << "Anz. Schichten" << "Matrix Intfl." << "HMP" << "Modelltyp";
        for (int i = 1; i <= MAX_SCHICHTEN; ++i) {
            std::string s = std::to_string(i);
            for (const char* c : {"Dicke", "AnfWG", "Boart", "max HMP", "Endinf", "VAuto", "InfAuto", "EAuto",
                                  "IAuto"})
                out << UxString(std::string(c) + "(Sch." + s + ")");
        }
        out.nextline();
    } catch (UxCSVOutput::Failure&) {
        SchreibFehler(out);
    }
    bAusgabeKopf = 0;
}

// The original record ends with the name; the layers are appended behind it so that a
// system file keeps them.
void CBoden::SchreibeObjekt(UxCSVOutput& out, int modus)
{
    if (bAusgabeKopf)
        SchreibeObjektKopf(out, modus);
    try {
        out << sTypName << sName;
        out << Anz_Schi << MtxFlow << HMP << iModellTyp;
        for (int i = 0; i < Anz_Schi; ++i) {
            CBodenSchicht* s = pSchicht[i];
            if (!s)
                break;
            out << s->getDicke() << s->getAnfWG() << s->getBS() << s->getMaxHMP() << s->getEndInf()
                << s->getVAuto() << s->getInfAuto() << s->getEAuto() << s->getIAuto();
        }
        out.nextline();
    } catch (UxCSVOutput::Failure&) {
        SchreibFehler(out);
    }
}

void CBoden::LeseObjekt(UxCSVInput& in, double)
{
    try {
        in >> sName;
    } catch (UxCSVInput::Failure&) {
        LeseFehler(in);
        return;
    }
    gebiet::CAnhang a(in);
    int n = 0;
    if (!a.Ganz(0, n))
        return;
    if (n < 1 || n > MAX_SCHICHTEN) {
        LeseFehler(in);
        return;
    }
    Anz_Schi = n;
    a.Ganz(1, MtxFlow);
    a.Ganz(2, HMP);
    a.Ganz(3, iModellTyp);
    if (!pTarveloObjekt)
        return;
    InitFelder();
    for (int i = 0; i < Anz_Schi; ++i) {
        CBodenSchicht* s = pSchicht[i];
        size_t k = 4 + static_cast<size_t>(i) * 9;
        double d = 0.0;
        int v = 0;
        UxString t;
        if (!s || !a.Zahl(k, d))
            break;
        s->setDicke(d);
        if (a.Zahl(k + 1, d))
            s->setAnfWG(d);
        if (a.Text(k + 2, t))
            s->setBS(t);
        if (a.Zahl(k + 3, d))
            s->setMaxHMP(d);
        if (a.Ganz(k + 4, v))
            s->setEndInf(v);
        int va = s->getVAuto(), ia = s->getInfAuto(), ea = s->getEAuto(), ii = s->getIAuto();
        a.Ganz(k + 5, va);
        a.Ganz(k + 6, ia);
        a.Ganz(k + 7, ea);
        a.Ganz(k + 8, ii);
        s->setAuto(va, ia, ea, ii);
    }
}

void CBoden::LeseZuzerObjekt(UxCSVInput& in, double)
{
    try {
        in >> sName;
    } catch (UxCSVInput::Failure&) {
        LeseFehler(in);
    }
}

// ---- Archive ----

void CBoden::Serialize(CArchive& ar)
{
    CObjekt::Serialize(ar);
    double v = fVersionsNummerDatei_g;
    if (ar.IsStoring()) {
        ar << iModellTyp << Anz_Schi << iReserviert << MtxFlow;
        for (int i = 0; i < Anz_Schi; ++i)
            ar.WriteObject(pSchicht[i]);
        if (CheckVersionsNummer(v, 3.603))
            ar << fSumQzu << fSumQab << fSumSicker << fSumVerdunstung << fSumInterflow << fAnfangsVolumen
               << fEndVolumen << fFehlerAbs << fFehlerProz << bErgebnisse;
        if (v > 3.714)
            ar << HMP;
    } else {
        int n = 0;
        ar >> iModellTyp >> n >> iReserviert >> MtxFlow;
        if (n < 0 || n > MAX_SCHICHTEN)
            throw CArchiveException(CArchiveException::badIndex);
        Anz_Schi = n;
        for (int i = 0; i < n; ++i) {
            auto* s = ReadOwned<CBodenSchicht>(ar);
            delete pSchicht[i];
            pSchicht[i] = s;
            if (s) {
                s->setBoden(this, i);
                s->SetTarveloObjekt(pTarveloObjekt);
            }
        }
        if (CheckVersionsNummer(v, 3.603))
            ar >> fSumQzu >> fSumQab >> fSumSicker >> fSumVerdunstung >> fSumInterflow >> fAnfangsVolumen >>
                fEndVolumen >> fFehlerAbs >> fFehlerProz >> bErgebnisse;
        if (v > 3.714)
            ar >> HMP;
        if (Anz_Schi < 1)
            Anz_Schi = 1;
    }
}

// ---- Database ----

void CBoden::ErzeugeDBFelder(CDBFeldListe* liste)
{
    if (!liste)
        return;
    CObjekt::ErzeugeDBFelder(liste);
    liste->AddFeld("Anz_Schi", DBFELD_INT, 3);
    liste->AddFeld("MtxFlow", DBFELD_INT, 3);
    liste->AddFeld("HMP", DBFELD_BOOL, 3);
    liste->AddFeld("mtl_AnfWG", DBFELD_DOUBLE, 7, 3);
    liste->AddFeld("mtl_AnfnFK", DBFELD_DOUBLE, 7, 3);
    liste->AddFeld("max_HMP", DBFELD_DOUBLE, 7, 3);
    liste->AddFeld("EndInf_0", DBFELD_BOOL, 3);
    liste->AddFeld("InfAuto", DBFELD_BOOL, 3);
    for (int i = 1; i <= MAX_SCHICHTEN; ++i) {
        std::string s = std::to_string(i);
        liste->AddFeld(("Dicke_S" + s).c_str(), DBFELD_DOUBLE, 7, 3);
        liste->AddFeld(("AnfWG_S" + s).c_str(), DBFELD_DOUBLE, 7, 3);
        liste->AddFeld(("VAuto_S" + s).c_str(), DBFELD_BOOL, 3);
        liste->AddFeld(("IAuto_S" + s).c_str(), DBFELD_BOOL, 3);
        liste->AddFeld(("EAuto_S" + s).c_str(), DBFELD_BOOL, 3);
        liste->AddFeld(("BS_S" + s).c_str(), DBFELD_TEXT, 40);
    }
}

int CBoden::SchreibeDBFelder(CDBFeldListe* liste, int n)
{
    n = CObjekt::SchreibeDBFelder(liste, n);
    if (!liste)
        return n + 8 + 6 * MAX_SCHICHTEN;
    CBodenSchicht* oben = pSchicht[0];
    liste->SetValue(UxString("Anz_Schi"), Anz_Schi, n + 1);
    liste->SetValue(UxString("MtxFlow"), MtxFlow, n + 2);
    liste->SetValue(UxString("HMP"), HMP != 0, n + 3);
    liste->SetValue(UxString("mtl_AnfWG"), MittlererAnfWG(), n + 4);
    liste->SetValue(UxString("mtl_AnfnFK"), MittlererAnfNFK(), n + 5);
    liste->SetValue(UxString("max_HMP"), oben ? oben->getMaxHMP() : 0.0, n + 6);
    liste->SetValue(UxString("EndInf_0"), oben ? oben->getEndInf() != 0 : false, n + 7);
    liste->SetValue(UxString("InfAuto"), oben ? oben->getInfAuto() != 0 : false, n + 8);
    n += 8;
    for (int i = 0; i < Anz_Schi; ++i) {
        CBodenSchicht* s = pSchicht[i];
        if (!s)
            continue;
        std::string k = std::to_string(i + 1);
        int p = n + 6 * i;
        liste->SetValue(UxString("Dicke_S" + k), s->getDicke(), p + 1);
        liste->SetValue(UxString("AnfWG_S" + k), s->getAnfWG(), p + 2);
        liste->SetValue(UxString("VAuto_S" + k), s->getVAuto() != 0, p + 3);
        liste->SetValue(UxString("IAuto_S" + k), s->getIAuto() != 0, p + 4);
        liste->SetValue(UxString("EAuto_S" + k), s->getEAuto() != 0, p + 5);
        liste->SetValue(UxString("BS_S" + k), s->getBS(), p + 6);
    }
    return n + 6 * MAX_SCHICHTEN;
}

int CBoden::LeseDBFelder(CDBFeldListe* liste, int n)
{
    n = CObjekt::LeseDBFelder(liste, n);
    if (!liste)
        return n + 8 + 6 * MAX_SCHICHTEN;
    int anz = Anz_Schi;
    liste->GetValue(UxString("Anz_Schi"), anz, n + 1);
    if (anz >= 1 && anz <= MAX_SCHICHTEN)
        Anz_Schi = anz;
    liste->GetValue(UxString("MtxFlow"), MtxFlow, n + 2);
    liste->GetValueb(UxString("HMP"), HMP, n + 3);
    double mittelWG = std::numeric_limits<double>::quiet_NaN(), mittelNFK = mittelWG;
    liste->GetValue(UxString("mtl_AnfWG"), mittelWG, n + 4);
    liste->GetValue(UxString("mtl_AnfnFK"), mittelNFK, n + 5);
    const CDBFeldInfo* mittel = liste->GetFeld(n + 5);
    const int stellen = mittel ? mittel->iNachkomma : 3;
    InitFelder();
    if (CBodenSchicht* oben = pSchicht[0]) {
        double m = oben->getMaxHMP();
        liste->GetValue(UxString("max_HMP"), m, n + 6);
        oben->setMaxHMP(m);
        int e = oben->getEndInf();
        liste->GetValueb(UxString("EndInf_0"), e, n + 7);
        oben->setEndInf(e);
        int ia = oben->getInfAuto();
        liste->GetValueb(UxString("InfAuto"), ia, n + 8);
        oben->setAuto(oben->getVAuto(), ia, oben->getEAuto(), oben->getIAuto());
    }
    n += 8;
    for (int i = 0; i < Anz_Schi; ++i) {
        CBodenSchicht* s = pSchicht[i];
        if (!s)
            continue;
        std::string k = std::to_string(i + 1);
        int p = n + 6 * i;
        double d = s->getDicke(), w = s->getAnfWG();
        int va = s->getVAuto(), ia = s->getIAuto(), ea = s->getEAuto();
        UxString bs = s->getBS();
        liste->GetValue(UxString("Dicke_S" + k), d, p + 1);
        liste->GetValue(UxString("AnfWG_S" + k), w, p + 2);
        liste->GetValueb(UxString("VAuto_S" + k), va, p + 3);
        liste->GetValueb(UxString("IAuto_S" + k), ia, p + 4);
        liste->GetValueb(UxString("EAuto_S" + k), ea, p + 5);
        liste->GetValue(UxString("BS_S" + k), bs, p + 6);
        s->setDicke(d);
        s->setAnfWG(w);
        s->setAuto(va, s->getInfAuto(), ea, ia);
        s->setBS(bs);
    }
    AnfangWieGelesen(mittelWG, mittelNFK, stellen);
    return n + 6 * MAX_SCHICHTEN;
}

void CBoden::AnfangWieGelesen(double mittelWG, double mittelNFK, int stellen)
{
    // The contents read hold as many decimals as the table; the means were taken from the
    // contents as they were before. A content the table cannot show exactly (the default
    // soil's 0.1225) reads back as another mean of the usable field capacity, which the next
    // write would show changed. One share of the usable field capacity for every layer, the
    // mean read, gives contents of more decimals; they are taken when the table shows them
    // as it showed those read and both means as read, so that the record is written again
    // as it was read.
    if (!std::isfinite(mittelWG) || !std::isfinite(mittelNFK) || stellen < 0 || stellen > 15 ||
        (Gezeigt(MittlererAnfNFK(), stellen) == Gezeigt(mittelNFK, stellen) &&
         Gezeigt(MittlererAnfWG(), stellen) == Gezeigt(mittelWG, stellen)))
        return;
    const double halb = 0.5 * std::pow(10.0, -stellen);
    std::array<double, MAX_SCHICHTEN> vorher{}, neu{};
    for (int i = 0; i < Anz_Schi && i < MAX_SCHICHTEN; ++i) {
        CBodenSchicht* s = pSchicht[i];
        if (!s || !(s->getnFK() > 0.0))
            return;
        const double gelesen = s->getAnfWG();
        const std::string soll = Gezeigt(gelesen, stellen);
        double w = std::clamp(s->getWP() + mittelNFK * s->getnFK(), gelesen - halb, gelesen + halb);
        for (int k = 0; k < 64 && Gezeigt(w, stellen) != soll; ++k)
            w = std::nextafter(w, gelesen);
        if (Gezeigt(w, stellen) != soll)
            return;
        vorher[static_cast<size_t>(i)] = gelesen;
        neu[static_cast<size_t>(i)] = w;
    }
    for (int i = 0; i < Anz_Schi && i < MAX_SCHICHTEN; ++i)
        pSchicht[i]->setAnfWG(neu[static_cast<size_t>(i)]);
    if (Gezeigt(MittlererAnfNFK(), stellen) != Gezeigt(mittelNFK, stellen) ||
        Gezeigt(MittlererAnfWG(), stellen) != Gezeigt(mittelWG, stellen))
        for (int i = 0; i < Anz_Schi && i < MAX_SCHICHTEN; ++i)
            pSchicht[i]->setAnfWG(vorher[static_cast<size_t>(i)]);
}

// ---- Table ----

UxString CBoden::GetTabellenText(int tabelle, int spalte)
{
    if (GetTabellenTyp(tabelle) != 0)
        return abp::Text(1161);
    char puffer[64];
    CBodenSchicht* oben = pSchicht[0];
    switch (spalte) {
    case 0: return sName;
    case 1: std::snprintf(puffer, sizeof puffer, "%5d", Anz_Schi); return UxString(puffer);
    case 2: std::snprintf(puffer, sizeof puffer, "%5d", MtxFlow); return UxString(puffer);
    case 3: return HMP == 1 ? abp::Text(960) : abp::Text(961);
    case 18: return abp::Zahl("%7.2lf", MittlererAnfWG() * 100.0);
    case 19: return abp::Zahl("%7.2lf", MittlererAnfNFK() * 100.0);
    case 20: return oben ? abp::Zahl("%7.2lf", oben->getMaxHMP()) : UxString();
    case 21: return (oben && oben->getEndInf()) ? UxString("1") : UxString("2");
    default: break;
    }
    if (spalte >= 4 && spalte <= 17) {
        int i = (spalte - 4) / 2;
        CBodenSchicht* s = i < Anz_Schi ? pSchicht[i] : nullptr;
        if (!s)
            return UxString();
        return (spalte % 2 == 0) ? abp::Zahl("%7.2lf", s->getDicke()) : s->getBS();
    }
    return abp::Text(1161);
}

int CBoden::SetTabellenText(UxString text, int tabelle, int spalte)
{
    if (GetTabellenTyp(tabelle) != 0)
        return 0;
    std::optional<double> z = gebiet::ParseZahl(text);
    CBodenSchicht* oben = pSchicht[0];
    switch (spalte) {
    case 0: setName(text); return 1;
    case 1:
        // Only 1 to 7 layers: the records hold seven.
        if (!z || *z != std::floor(*z))
            return 0;
        return setAnzBodenschichten(static_cast<int>(*z));
    case 2:
        if (!z)
            return 0;
        MtxFlow = static_cast<int>(*z);
        return 1;
    case 3: HMP = text == abp::Text(960) ? 1 : 0; return 1;
    case 19: {
        if (!z)
            return 0;
        double x = *z * 0.01;
        for (int i = 0; i < Anz_Schi; ++i)
            if (CBodenSchicht* s = pSchicht[i])
                s->setAnfWG(s->getWP() + x * s->getnFK());
        return 1;
    }
    case 20:
        if (!z || !oben)
            return 0;
        oben->setMaxHMP(*z);
        return 1;
    case 21:
        if (oben)
            oben->setEndInf(text == UxString("1") ? 1 : 0);
        return 0;
    default: break;
    }
    if (spalte >= 4 && spalte <= 17) {
        int i = (spalte - 4) / 2;
        CBodenSchicht* s = i < Anz_Schi ? pSchicht[i] : nullptr;
        if (!s)
            return 1;
        if (spalte % 2 == 0) {
            if (!z)
                return 0;
            s->setDicke(*z);
        } else {
            s->setBS(text);
        }
        return 1;
    }
    return 0;
}

CDib* CBoden::pBitmapEinzel = nullptr;
CDib* CBoden::pBitmapGruppe = nullptr;

void CBoden::InitTabellen()
{
    if (!pBitmapEinzel) {
        pBitmapEinzel = new CDib;
        pBitmapEinzel->LoadBitmapA(9026);
    }
    if (!pBitmapGruppe) {
        pBitmapGruppe = new CDib;
        pBitmapGruppe->LoadBitmapA(9108);
    }
    if (!pListenInfo) {
        pListenInfo = new CListenInfo(1, 2893, 1022, 8017, 102, 1);
        pListenInfo->InitTabellenFelder(0, 22, 7000, 0, 1);
        CFeldInfo kopf[4] = {{60, 0, 1121, 1094, 1}, {80, 1, 6350, 1876, 1}, {60, 1, 6351, 1094, 1},
                             {60, 0, 6352, 1094, 1}};
        for (int c = 0; c < 4; ++c)
            pListenInfo->SetTabellenFelder(0, c, kopf[c]);
        for (int i = 0; i < 7; ++i) {
            CFeldInfo dicke(60, 1, 6353u + static_cast<UINT>(i), 1754, i < 2 ? 1 : 0);
            CFeldInfo art(60, 0, 6360u + static_cast<UINT>(i), 1094, i < 2 ? 1 : 0);
            pListenInfo->SetTabellenFelder(0, 4 + 2 * i, dicke);
            pListenInfo->SetTabellenFelder(0, 5 + 2 * i, art);
        }
        CFeldInfo fuss[4] = {{60, 1, 6367, 1816, 1}, {60, 1, 6368, 1094, 1}, {60, 1, 6369, 7925, 1},
                             {60, 1, 6370, 1094, 1}};
        for (int c = 0; c < 4; ++c)
            pListenInfo->SetTabellenFelder(0, 18 + c, fuss[c]);
        pListenInfo->SetOrgTabellen();
        CTarveloObjekt::RegistriereListenInfo(pListenInfo, "CBoden");
    }
    if (pDBFeldListe)
        return;
    pDBFeldListe = new CDBFeldListe(2893, 102);
    CTarveloObjekt::ListDBListe.push_back(pDBFeldListe);
    ErzeugeDBFelder(pDBFeldListe);
}

void CBoden::UebernehmeBilanz(const CBoden& quelle)
{
    fSumQzu = quelle.fSumQzu;
    fSumQab = quelle.fSumQab;
    fSumSicker = quelle.fSumSicker;
    fSumVerdunstung = quelle.fSumVerdunstung;
    fSumInterflow = quelle.fSumInterflow;
    fEndVolumen = quelle.fEndVolumen;
    fFehlerAbs = quelle.fFehlerAbs;
    fFehlerProz = quelle.fFehlerProz;
}
