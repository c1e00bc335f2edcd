#include "model/quality/StoffAbsetz.h"

#include "base/UxCSV.h"
#include "model/container/TarveloObjekt.h"
#include "model/objects/DBFeldListe.h"
#include "model/objects/Fehler.h"
#include "model/objects/Global.h"
#include "model/objects/ListenInfo.h"
#include "model/objects/ObjektListe.h"
#include "model/objects/SatzImKonstruktor.h"
#include "model/quality/StoffSpalten.h"

#include <algorithm>
#include <memory>

namespace {

UxString Text(UINT id)
{
    UxString s;
    s.LoadString(id);
    return s;
}

using stoffe::AnzahlStoffe;

[[noreturn]] void LeseFehlerWerfen(UxCSVInput& in)
{
    UxString datei = in.getName();
    throw CFehler(0, FEHLER_LESEN, datei, static_cast<int>(in.lineNumber()));
}

} // namespace

IMPLEMENT_SERIAL(CStoffAbsetz, CObjekt, 1)
IMPLEMENT_OBJEKT_STATICS(CStoffAbsetz)

CStoffAbsetz::CStoffAbsetz()
{
    CStoffAbsetz::Init1();
    InitFelder();
    sName = Text(3111);
}

CStoffAbsetz::CStoffAbsetz(CTarveloObjekt* model, UxString name) : CObjekt(model, name)
{
    if (pTarveloObjekt && pTarveloObjekt->StoffAbsetzListe)
        pTarveloObjekt->StoffAbsetzListe->AddTail(this);
    CStoffAbsetz::Init1();
    InitFelder();
}

CStoffAbsetz::CStoffAbsetz(CTarveloObjekt* model, UxCSVInput& in, int kosim, double version) : CObjekt(model)
{
    if (pTarveloObjekt && pTarveloObjekt->StoffAbsetzListe)
        pTarveloObjekt->StoffAbsetzListe->AddTail(this);
    CStoffAbsetz::Init1();
    InitFelder();
    LeseSatzImKonstruktor(*this, in, kosim, version);
}

CStoffAbsetz::CStoffAbsetz(CTarveloObjekt* model, CStoffAbsetz* quelle) : CObjekt(model)
{
    if (pTarveloObjekt && pTarveloObjekt->StoffAbsetzListe)
        pTarveloObjekt->StoffAbsetzListe->AddTail(this);
    CStoffAbsetz::Init1();
    InitFelder();
    operator=(quelle);
}

CStoffAbsetz::~CStoffAbsetz()
{
    if (pTarveloObjekt && pTarveloObjekt->StoffAbsetzListe)
        pTarveloObjekt->StoffAbsetzListe->remove(this);
}

void CStoffAbsetz::Init1()
{
    CObjekt::Init1();
    sTypName = Text(2870);
    sKurzName = Text(4064);
    iTyp = 8180;
    iImageID = 119;
}

void CStoffAbsetz::InitFelder()
{
    iKennlinienTyp.fill(0);
    fFiltrationBodenfilter.fill(0.0);
}

void CStoffAbsetz::Init2()
{
    // The fields have their defaults from construction; resetting them here would drop the
    // kinds of a set just read from an element file or a database.
    CObjekt::Init2();
}

void CStoffAbsetz::EinfuegeInListe(CTarveloObjekt* model)
{
    CObjekt::EinfuegeInListe(model);
    if (pTarveloObjekt && pTarveloObjekt->StoffAbsetzListe && !pTarveloObjekt->StoffAbsetzListe->Contains(this))
        pTarveloObjekt->StoffAbsetzListe->AddTail(this);
}

void CStoffAbsetz::LoescheAusListe()
{
    if (pTarveloObjekt && pTarveloObjekt->StoffAbsetzListe)
        pTarveloObjekt->StoffAbsetzListe->remove(this);
    CObjekt::LoescheAusListe();
}

void CStoffAbsetz::Kopiere(CObjekt* quelle)
{
    if (auto* s = dynamic_cast<CStoffAbsetz*>(quelle))
        operator=(s);
}

CStoffAbsetz& CStoffAbsetz::operator=(CStoffAbsetz* q)
{
    if (!q || q == this)
        return *this;
    UxString name = q->sName;
    setName(name);
    for (int i = 0; i < AnzahlStoffe(pTarveloObjekt); ++i) {
        auto k = static_cast<size_t>(i);
        iKennlinienTyp[k] = q->iKennlinienTyp[k];
        cAbsetzKennlinie[k] = &q->cAbsetzKennlinie[k];
        fFiltrationBodenfilter[k] = q->fFiltrationBodenfilter[k];
    }
    CObjekt::operator=(q);
    return *this;
}

UxString CStoffAbsetz::KennlinienName(int i, bool mitEndung) const
{
    UxString stoff = pTarveloObjekt && pTarveloObjekt->pStoffG ? pTarveloObjekt->pStoffG->getNameKonz(i) : UxString();
    UxString name = sName + "_" + stoff;
    if (mitEndung)
        name += "_KLABSETZ";
    return name;
}

void CStoffAbsetz::Standardkennlinien()
{
    if (!CTarveloObjekt::IsTovra() || !pTarveloObjekt)
        return;
    static constexpr double kX[] = {0.0, 10.0, 20.0, 100.0};
    static constexpr double kY[] = {1.0, 0.2, 0.0, 0.0};
    for (int i = 0; i < AnzahlStoffe(pTarveloObjekt); ++i) {
        auto k = static_cast<size_t>(i);
        if (cAbsetzKennlinie[k].getAnzahlKennlPunkte() > 0)
            continue;
        cAbsetzKennlinie[k].setName(KennlinienName(i, true));
        iKennlinienTyp[k] = 0;
        cAbsetzKennlinie[k].UebertrageFeld(4, kX, kY);
        fFiltrationBodenfilter[k] = 0.0;
    }
}

void CStoffAbsetz::Neu()
{
    CObjekt::Neu();
    Standardkennlinien();
}

void CStoffAbsetz::Zuordnen()
{
    Standardkennlinien();
}

void CStoffAbsetz::UmbenennenKL()
{
    if (!pTarveloObjekt)
        return;
    for (int i = 0; i < AnzahlStoffe(pTarveloObjekt); ++i)
        cAbsetzKennlinie[static_cast<size_t>(i)].setName(KennlinienName(i, false));
}

int CStoffAbsetz::CheckData(int code)
{
    CObjekt::CheckData(code);
    return 1;
}

// ---- Archive ----

void CStoffAbsetz::Serialize(CArchive& ar)
{
    CObjekt::Serialize(ar);
    double v = fVersionsNummerDatei_g;
    int n = AnzahlStoffe(pTarveloObjekt);
    for (int i = 0; i < n; ++i) {
        auto k = static_cast<size_t>(i);
        if (CheckVersionsNummer(v, 3.322)) {
            if (ar.IsStoring()) {
                ar.WriteObject(&cAbsetzKennlinie[k]);
            } else {
                // The values are copied; the record read goes again.
                CKennlinie* gelesen = ReadOwned<CKennlinie>(ar);
                if (gelesen) {
                    cAbsetzKennlinie[k] = gelesen;
                    ar.DiscardObject(gelesen);
                }
            }
        }
        if (CheckVersionsNummer(v, 3.323)) {
            if (ar.IsStoring())
                ar << iKennlinienTyp[k];
            else
                ar >> iKennlinienTyp[k];
        }
    }
}

// ---- CSV ----

void CStoffAbsetz::SchreibeObjektKopf(UxCSVOutput& out, int)
{
    SchreibeKopfAnfang(out);
    SchreibeZeilenEnde(out);
    bAusgabeKopf = 0;
}

void CStoffAbsetz::SchreibeObjekt(UxCSVOutput& out, int modus)
{
    if (bAusgabeKopf)
        SchreibeObjektKopf(out, modus);
    try {
        out << sTypName;
        for (double f : fFiltrationBodenfilter)
            out << f * 100.0;
        // Behind the original fields: the name, then per slot the kind and the curve, so
        // that a tank can find the set and settle with it after the file is read back.
        out << sName;
        for (int i = 0; i < MAX_STOFFE; ++i) {
            CKennlinie& kl = cAbsetzKennlinie[static_cast<size_t>(i)];
            out << iKennlinienTyp[static_cast<size_t>(i)];
            out << kl.getAnzahlKennlPunkte();
            for (int p = 0; p < kl.getAnzahlKennlPunkte(); ++p) {
                out << kl.getXWert(p);
                out << kl.getYWert(p);
            }
        }
        out.nextline();
    } catch (UxCSVOutput::Failure&) {
        SchreibFehler(out);
    }
}

void CStoffAbsetz::LeseObjekt(UxCSVInput& in, double)
{
    try {
        for (double& f : fFiltrationBodenfilter) {
            in >> &f;
            f *= 0.01;
        }
    } catch (UxCSVInput::Failure&) {
        LeseFehler(in);
        return;
    }
    LeseZusatz(in);
}

void CStoffAbsetz::LeseZusatz(UxCSVInput& in)
{
    UxString name;
    try {
        in >> name;
    } catch (UxCSVInput::Failure&) {
        return; // a record of the original layout ends here
    }
    sName = name;
    std::array<int, MAX_STOFFE> typen{};
    std::array<CKennlinie, MAX_STOFFE> kurven;
    try {
        for (int i = 0; i < MAX_STOFFE; ++i) {
            auto k = static_cast<size_t>(i);
            int n = 0;
            in >> &typen[k];
            in >> &n;
            if (n < 0 || n > CKennlinie::MAX_PUNKTE)
                LeseFehlerWerfen(in);
            double x[CKennlinie::MAX_PUNKTE], y[CKennlinie::MAX_PUNKTE];
            for (int p = 0; p < n; ++p) {
                in >> &x[p];
                in >> &y[p];
            }
            kurven[k].UebertrageFeld(n, x, y);
        }
    } catch (UxCSVInput::Failure&) {
        LeseFehlerWerfen(in);
    }
    // Taken over only when every slot was read.
    for (int i = 0; i < MAX_STOFFE; ++i) {
        auto k = static_cast<size_t>(i);
        iKennlinienTyp[k] = typen[k];
        cAbsetzKennlinie[k].KopiereWerte(&kurven[k]);
        cAbsetzKennlinie[k].setName(KennlinienName(i, true));
    }
}

void CStoffAbsetz::LeseZuzerObjekt(UxCSVInput& in, double)
{
    try {
        for (int i = 0; i < AnzahlStoffe(pTarveloObjekt); ++i) {
            double f = 0.0;
            in >> &f;
            fFiltrationBodenfilter[static_cast<size_t>(i)] = f * 0.01;
        }
    } catch (UxCSVInput::Failure&) {
        LeseFehler(in);
    }
}

// ---- Database ----

void CStoffAbsetz::InitTabellen()
{
    stoffe::ErzeugeTabellen(pListenInfo, pDBFeldListe, 2870, 1149, 8055, 31, "CStoffAbsetz",
                            {CFeldInfo(150, 0, 1121, 1094, 1)}, CFeldInfo(90, 1, 1122, 1094, 1), &ErzeugeDBFelder);
}

void CStoffAbsetz::ErzeugeDBFelder(CDBFeldListe* liste)
{
    if (!liste)
        return;
    CObjekt::ErzeugeDBFelder(liste);
    for (int i = 1; i <= MAX_STOFFE; ++i) {
        UxString kl, typ;
        kl.Format("KLName_P%d", i);
        typ.Format("AbSetz_P%d", i);
        liste->AddTail(new CDBFeldInfo(kl, DBFELD_TEXT, 20, 0));
        liste->AddTail(new CDBFeldInfo(typ, DBFELD_INT, 10, 3));
    }
}

int CStoffAbsetz::SchreibeDBFelder(CDBFeldListe* liste, int n)
{
    if (!pTarveloObjekt)
        return 0;
    int basis = CObjekt::SchreibeDBFelder(liste, n);
    if (!liste)
        return basis + 48;
    for (int i = 1; i <= MAX_STOFFE; ++i) {
        UxString kl, typ;
        kl.Format("KLName_P%d", i);
        typ.Format("AbSetz_P%d", i);
        liste->SetValue(kl, KennlinienName(i - 1, true), basis + 2 * i - 1);
        liste->SetValue(typ, iKennlinienTyp[static_cast<size_t>(i - 1)], basis + 2 * i);
    }
    return basis + 48;
}

int CStoffAbsetz::LeseDBFelder(CDBFeldListe* liste, int n)
{
    int basis = CObjekt::LeseDBFelder(liste, n);
    if (!liste)
        return basis + 48;
    // The kinds come back; the curve names are formed from the names anyway.
    for (int i = 1; i <= MAX_STOFFE; ++i) {
        UxString typ;
        typ.Format("AbSetz_P%d", i);
        liste->GetValue(typ, iKennlinienTyp[static_cast<size_t>(i - 1)], basis + 2 * i);
    }
    return basis + 48;
}

void CStoffAbsetz::InitAnzeige(int tabelle, CTarveloObjekt* model)
{
    stoffe::SpaltenNamen(pListenInfo, tabelle, model, 1, 1122);
}

UxString CStoffAbsetz::GetTabellenText(int, int spalte)
{
    if (spalte == 0)
        return sName;
    if (spalte < 1 || spalte > MAX_STOFFE)
        return UxString();
    UxString s;
    s.Format("%d", iKennlinienTyp[static_cast<size_t>(spalte - 1)]);
    return s;
}
