/*
 * Derives slope, full-pipe capacity and flow time of one pipe from its inverts, length, diameter
 * and roughness, and moves its values to and from archive, CSV and database. The readers fill in
 * the raw values; BerechneVolumenEtc turns them into fGefaelle, fQVoll, fVVoll and fFliesszeit,
 * and WertAnpassen then searches with that slope and the inflow fQVorh. Writing and reading
 * methods of a format share one field order, so a new field has to go into both. Constructors
 * given a model enter the pipe in its RohrleitungListe, and the destructor takes it out.
 */
#include "model/network/Rohrleitung.h"

#include "base/UxCSV.h"
#include "model/container/TarveloObjekt.h"
#include "model/flow/KnotenHilfen.h"
#include "model/network/WBAnteile.h"
#include "model/objects/DBFeldListe.h"
#include "model/objects/Fehler.h"
#include "model/objects/Global.h"
#include "model/objects/ObjektListe.h"
#include "model/quality/StoffG.h"
#include "model/results/AbflussBilanz.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

IMPLEMENT_SERIAL(CRohrleitung, CTransportBasis, 1)
IMPLEMENT_OBJEKT_STATICS(CRohrleitung)
IMPLEMENT_SERIAL(CTranslationssammler, CRohrleitung, 1)
IMPLEMENT_SERIAL(CRetentionssammler, CRohrleitung, 1)

namespace {

// A number of the pipe's own fields, with either decimal character as older files hold it.
// One that is none is refused at its own field, so that the message names it.
template <class T>
void LiesZahl(UxCSVInput& in, T& wert)
{
    if (!in.fieldFollows())
        in.lehneAb(UxZeilenEingabe::Grund::Zeilenende);
    T w{};
    bool gut = false;
    if constexpr (std::is_same_v<T, int>)
        gut = knoten::AlsGanzzahl(UxString(in.fieldText().c_str()), w);
    else
        gut = knoten::AlsZahl(UxString(in.fieldText().c_str()), w);
    if (!gut)
        in.lehneAb(UxZeilenEingabe::Grund::KeineZahl);
    // The field is consumed only after it has parsed, so a refusal still stands at the bad field
    // and not one further on. The target is assigned last and keeps its old value when the field
    // is refused.
    UxString feld;
    in >> feld;
    wert = w;
}

constexpr double kPi = 3.14159265358979;

// The CSV readers make pipes for "LEITUNG" (translation) and the collectors for their own
// keywords, translation for "TRS", the cascade for "RTS": a collector written comes back as
// one. The outside readers make pipes of all three.
template <int typ>
CObjekt* CSVRohr(CTarveloObjekt* m, UxCSVInput& in, double v)
{
    return new CRohrleitung(m, in, 0, v, typ);
}

// The default constructor knows no model, so the collector is entered in the lists here. The
// routing type is set before the row is read because it is the value that stays when the row ends
// before the routing columns.
template <class T, int typ>
CObjekt* CSVSammler(CTarveloObjekt* m, UxCSVInput& in, double v)
{
    auto* s = new T;
    s->EinfuegeInListe(m);
    s->iLeitungsTyp = typ;
    s->LeseObjekt(in, v);
    return s;
}

// The constant exists only for its initialiser, which registers the three keywords during static
// initialisation, before any row can be read.
const bool kCSVLeser = [] {
    CTarveloObjekt::RegistriereCSVLeser(UxString("LEITUNG"), &CSVRohr<TRANSPORT_TRANSLATION>);
    CTarveloObjekt::RegistriereCSVLeser(UxString("TRS"), &CSVSammler<CTranslationssammler, TRANSPORT_TRANSLATION>);
    CTarveloObjekt::RegistriereCSVLeser(UxString("RTS"), &CSVSammler<CRetentionssammler, TRANSPORT_KASKADE>);
    return true;
}();

} // namespace

// ---- Construction ----

void CRohrleitung::ListeEintragen(CTarveloObjekt* model)
{
    if (model && model->RohrleitungListe)
        model->RohrleitungListe->AddTail(this);
}

// Without a model the pipe enters no list, and the loads are sized by the global substance count
// instead of the model's own. EinfuegeInListe has to follow before the model knows the pipe.
CRohrleitung::CRohrleitung() : CTransportBasis()
{
    CRohrleitung::Init1();
    InitTransportFracht(iAnzahlStoffe_g);
}

CRohrleitung::CRohrleitung(CTarveloObjekt* model, UxString name) : CTransportBasis(model, name)
{
    ListeEintragen(model);
    CRohrleitung::Init1();
    InitFliesszeitFeld();
    InitTransportFracht(model ? model->iAnzStoffe : 0);
}

// Init1 resets inherited fields too, so whatever the base constructor took from the source is lost
// at that point. The assignment therefore has to come after Init1; the other way round the copy
// would end up with the defaults.
CRohrleitung::CRohrleitung(CTarveloObjekt* model, CRohrleitung* quelle) : CTransportBasis(model, quelle)
{
    ListeEintragen(model);
    CRohrleitung::Init1();
    operator=(quelle);
    InitFliesszeitFeld();
    InitTransportFracht(model ? model->iAnzStoffe : 0);
}

// The defaults are set first so that columns a row lacks keep a usable value. The routing type has
// to be known before reading, since LeseZuzerObjekt chooses its columns by it.
CRohrleitung::CRohrleitung(CTarveloObjekt* model, UxCSVInput& in, int art, double version, int leitungsTyp)
    : CTransportBasis(model)
{
    ListeEintragen(model);
    CRohrleitung::Init1();
    InitTransportFracht(model ? model->iAnzStoffe : 0);
    iLeitungsTyp = leitungsTyp;
    if (art == 1)
        LeseZuzerObjekt(in, version);
    else
        LeseObjekt(in, version);
}

// Takes the pipe out of the list so that the model keeps no pointer to a deleted object.
CRohrleitung::~CRohrleitung()
{
    if (pTarveloObjekt && pTarveloObjekt->RohrleitungListe)
        pTarveloObjekt->RohrleitungListe->remove(this);
}

void CRohrleitung::Init1()
{
    sTypName = UxString(2880u);
    sKurzName = UxString(4074u);
    iTyp = TYP_ROHRLEITUNG;
    iImageID = 141;
    // The defaults agree with each other: (1.0 - 0.0) / 500 m gives the slope 0.002 set further
    // down. Lengths and levels are in m, the flow time in s.
    fSohleOben = 1.0;
    fGOKOben = 1.0;
    fSohleUnten = 0.0;
    fGOKUnten = 0.0;
    fEndeRechts = fEndeHoch = 0.0;
    fLaenge = 500.0;
    fLaengeGezeichnet = 0.0;
    fDN = 0.5;
    fKB = 0.0015;
    fQVoll = 0.0;
    fQVorh = 0.0;
    fFliesszeit = 100.0;
    fFliesszeitMin = 0.0;
    fGefaelle = 0.002;
    fQuerschnittVoll = 0.0;
    fVmin = 0.1;
    fNBem = 0.2;
    fReserviertRohr = 0.0;
    bVordimensioniert = 0;
    // With these switches on, BerechneVolumenEtc replaces flow time, inflow and cascade values by
    // computed ones; a value entered by hand needs its switch off to last.
    bFliesszeitAuto = bQVorhAuto = bRetentionAuto = 1;
    iZellenAnzahl = 0;
    iLeitungsTyp = TRANSPORT_TRANSLATION;
    // A pipe passes everything on.
    setWBProz(0.0, 100.0, 0.0);
    fReserviert1 = 100.0;
    fReserviert2 = 0.0;
    bAusgabeZulauf = 1;
}

CRohrleitung& CRohrleitung::operator=(CRohrleitung* q)
{
    if (!q || q == this)
        return *this;
    fDN = q->fDN;
    fKB = q->fKB;
    fReserviertRohr = q->fReserviertRohr;
    fNBem = q->fNBem;
    bVordimensioniert = q->bVordimensioniert;
    // The qualified call is essential: an unqualified one would dispatch to the override for
    // CTransportBasis, which finds a pipe and comes back here without end.
    CTransportBasis::operator=(static_cast<CTransportBasis*>(q));
    return *this;
}

// Lets an assignment through a base pointer still copy the pipe's own fields. A source that is no
// pipe, or null, goes to the base assignment alone.
CTransportBasis& CRohrleitung::operator=(CTransportBasis* quelle)
{
    if (auto* r = dynamic_cast<CRohrleitung*>(quelle))
        return operator=(r);
    return CTransportBasis::operator=(quelle);
}

// The test uses this object's own runtime class: a plain pipe accepts a collector as source, but a
// collector ignores a plain pipe and stays unchanged.
void CRohrleitung::Kopiere(CObjekt* quelle)
{
    if (quelle && quelle->IsKindOf(GetRuntimeClass()))
        operator=(static_cast<CRohrleitung*>(quelle));
}

// Meant for a pipe that is in no list yet. ListeEintragen does not look for an existing entry, and
// the constructors with a model have already called it.
void CRohrleitung::EinfuegeInListe(CTarveloObjekt* model)
{
    CTransportBasis::EinfuegeInListe(model);
    ListeEintragen(model);
}

void CRohrleitung::LoescheAusListe()
{
    CTransportBasis::LoescheAusListe();
    if (pTarveloObjekt && pTarveloObjekt->RohrleitungListe)
        pTarveloObjekt->RohrleitungListe->remove(this);
}

int CRohrleitung::CheckData(int code)
{
    CTransportBasis::CheckData(code);
    return 1;
}

// ---- Hydraulics ----

double CRohrleitung::GetQuerschnitt(double)
{
    return kPi * fDN * fDN * 0.25;
}

double CRohrleitung::GetKapazitaet(double D, double I)
{
    // Guards the root and the divisions by D below; a level or rising pipe thus has capacity 0.
    if (I <= 0.0 || D <= 0.0)
        return 0.0;
    const double s = std::sqrt(19.62 * D * I);
    // The first term in the logarithm is the viscous part, 2.51 times a viscosity of 1.31e-6 m²/s;
    // the second is the roughness part kb / (3.71·D). With kb = 0.0015 m the example gives v of
    // about 0.86 m/s and a discharge of about 0.169 m³/s.
    const double v = -2.0 * s * std::log10(3.2881e-6 / (D * s) + fKB * 0.2695417789757412 / D);
    return 0.785375 * D * D * v;
}

// The order matters: length before slope, slope before capacity, capacity before velocity,
// velocity before flow time. Call it again after a change of inverts, length, diameter or
// roughness, as the setters and readers leave the derived values alone.
void CRohrleitung::BerechneVolumenEtc()
{
    BerechneLaenge();
    fGefaelle = fLaenge > 0.0 ? (fSohleOben - fSohleUnten) / fLaenge : 0.0;
    // The same factor as in GetKapazitaet, so that dividing the discharge by this area gives back
    // exactly the velocity of the formula.
    fQuerschnittVoll = 0.785375 * fDN * fDN;
    fQVoll = GetKapazitaet(fDN, fGefaelle);
    fVVoll = fQuerschnittVoll > 0.0 ? fQVoll / fQuerschnittVoll : 0.0;
    // Without a falling slope there is no velocity, and the automatic time becomes 0 instead of a
    // division by zero. The default pipe needs 500 m / 0.86 m/s, about 580 s.
    if (bFliesszeitAuto)
        fFliesszeit = fVVoll > 0.0 ? fLaenge / fVVoll : 0.0;
    // Once results exist the inflow is left as it is, even with the automatic switch on.
    if (bQVorhAuto && !bErgebnis)
        fQVorh = BerechneDrosselOberhalb(sName);
    bRetentionErsatz = 0;
    switch (iLeitungsTyp) {
    case TRANSPORT_KASKADE:
        if (bRetentionAuto)
            AutoRetention(fDN, fVVoll, fQuerschnittVoll, fGefaelle);
        break;
    // A pressure pipe runs at fVmin and not at the full-pipe velocity, so its time replaces the
    // one above even when that was entered by hand: 500 m at 0.1 m/s take 5000 s. With fVmin at 0
    // or below the earlier time stays.
    case TRANSPORT_DRUCK:
        if (fVmin > 0.0)
            fFliesszeit = fLaenge / fVmin;
        iAnzSpeicher = 0;
        fSpeicherKonst = 0.0;
        break;
    default:
        iAnzSpeicher = 0;
        fSpeicherKonst = 0.0;
        break;
    }
    // Comes last because the routing cases above may still change the flow time.
    fFliesszeitMin = TransportMinuten(fFliesszeit);
}

// ---- Design ----

void CRohrleitung::Vordimensionierung()
{
    // The pipe's own slope, capacity and time are brought up to date before the flow time above it
    // is determined. The diameter is not changed here; WertAnpassen only proposes one.
    BerechneVolumenEtc();
    BerechneFliesszeitOberhalb(sName);
    bVordimensioniert = 1;
}

// Both searches compare with fQVorh, and the diameter search also needs a current fGefaelle, so
// BerechneVolumenEtc has to run first.
double CRohrleitung::WertAnpassen(int welcher)
{
    if (welcher == 0) {
        // Ascending order makes the first hit the smallest. The default pipe with an inflow of 0.1
        // m³/s passes over 0.4 m (about 0.093 m³/s) and returns 0.5 m (about 0.169 m³/s).
        for (double d : {0.15, 0.2, 0.25, 0.3, 0.35, 0.4, 0.5, 0.6, 0.8, 1.0, 1.2})
            if (GetKapazitaet(d, fGefaelle) > fQVorh)
                return d;
        // Above the list the search goes on in steps of 0.2 m, staying below 3 m; 1.2 is merely
        // tried a second time.
        for (double d = 1.2; d < 3.0; d += 0.2)
            if (GetKapazitaet(d, fGefaelle) > fQVorh)
                return d;
        return 0.0;
    }
    if (welcher == 1) {
        double x = fSohleOben;
        // Lowers the end invert from the upper one in steps of 1 cm, down to about 100 m below it.
        // The first level has no slope and so no capacity: even with an inflow of 0 the result
        // lies one step down, 0.99 for an upper invert of 1.0.
        for (int i = 0; i <= 10001; ++i) {
            const double J = fLaenge > 0.0 ? (fSohleOben - x) / fLaenge : 0.0;
            if (GetKapazitaet(fDN, J) > fQVorh)
                return x;
            if (i == 10001)
                break;
            x -= 0.01;
        }
        return 0.0;
    }
    return 0.0;
}

// ---- Archive ----

void CRohrleitung::Serialize(CArchive& ar)
{
    const double v = fVersionsNummerDatei_g;
    // Storing always uses the current layout; the version of the file matters only for loading.
    // The two streams below must name the same fields in the same order.
    if (ar.IsStoring() || CheckVersionsNummer(v, 3.699)) {
        CTransportBasis::Serialize(ar);
        if (ar.IsStoring())
            ar << fDN << fKB << fReserviertRohr << fNBem << bVordimensioniert;
        else
            ar >> fDN >> fKB >> fReserviertRohr >> fNBem >> bVordimensioniert;
        return;
    }
    // The older pipes of files up to 3.699.
    CAbfluss::Serialize(ar);
    // This layout is read field by field in its fixed order, and the version tests below add what
    // later files gained. Fields an older file lacks keep their former values, after construction
    // those of Init1.
    ar >> fEndeRechts >> fEndeHoch >> fSohleOben >> fSohleUnten >> fGOKOben >> fGOKUnten >> fLaenge >> fDN >> fKB >>
        fReserviertRohr >> fQVoll;
    ar >> bFliesszeitAuto >> fFliesszeit >> bQVorhAuto >> fQVorh;
    if (CheckVersionsNummer(v, 3.427))
        ar >> iLeitungsTyp;
    if (CheckVersionsNummer(v, 3.55)) {
        if (bErgebnis) {
            // The old balance is deleted only when a new one was really read, and the new one is
            // tied to this element before anything uses it.
            if (CAbflussBilanz* bilanz = ReadOwned<CAbflussBilanz>(ar)) {
                delete pAbflussBilanz;
                pAbflussBilanz = bilanz;
                pAbflussBilanz->setAbfluss(Eigner());
            }
        }
        ar >> fNBem;
    }
    if (CheckVersionsNummer(v, 3.601))
        ar >> bVordimensioniert;
    if (CheckVersionsNummer(v, 3.611))
        ar >> bRetentionAuto >> fVmin;
}

CTranslationssammler::CTranslationssammler() : CRohrleitung()
{
    CTranslationssammler::Init1();
}

void CTranslationssammler::Init1()
{
    // The pipe's Init1 sets its own names and type number, so it must run before the lines that
    // replace them.
    CRohrleitung::Init1();
    sTypName = UxString(2878u);
    sKurzName = UxString(4072u);
    iTyp = TYP_TRANSLATIONSSAMMLER;
}

void CTranslationssammler::Serialize(CArchive& ar)
{
    // The original record is the flow element's part alone, which loses every pipe field;
    // our files hold the whole pipe record, which begins with that same part.
    if (DateiHatErweiterung()) {
        CRohrleitung::Serialize(ar);
        return;
    }
    CAbfluss::Serialize(ar);
}

CRetentionssammler::CRetentionssammler() : CRohrleitung()
{
    CRetentionssammler::Init1();
}

void CRetentionssammler::Init1()
{
    // The routing type stays on translation after this; the CSV reader for this collector sets the
    // cascade itself.
    CRohrleitung::Init1();
    sTypName = UxString(2863u);
    sKurzName = UxString(4059u);
    iTyp = TYP_RETENTIONSSAMMLER;
    iImageID = 142;
}

// ---- CSV ----

void CRohrleitung::SchreibeObjektKopf(UxCSVOutput& out, int)
{
    // Each block catches its own failure and reports it, so a failed title does not keep the later
    // ones from being tried.
    try {
        out << UxString("REM_") + sTypName;
    } catch (UxCSVOutput::Failure&) {
        SchreibFehler(out);
    }
    CTransportBasis::SchreibeObjektKopf(out, 0);
    try {
        out << knoten::Text(1586) << knoten::Text(1746);
        // Appended so that a pipe read back keeps its routing.
        out << knoten::Text(5988) << UxString("AnzSp") << UxString("SpKonst") << UxString("RetAuto")
            << UxString("Vmin") << knoten::Text(2441);
        out.nextline();
    } catch (UxCSVOutput::Failure&) {
        SchreibFehler(out);
    }
    // Cleared so that the following pipes write only their rows, until the flag is set again.
    CRohrleitung::bAusgabeKopf = 0;
}

void CRohrleitung::SchreibeObjekt(UxCSVOutput& out, int)
{
    if (CRohrleitung::bAusgabeKopf)
        CRohrleitung::SchreibeObjektKopf(out, 0);
    try {
        out << sTypName;
    } catch (UxCSVOutput::Failure&) {
        SchreibFehler(out);
    }
    SchreibeTransportSpalten(out);
    try {
        // DN and kb, then the six routing values, is the order LeseObjekt expects. The flow time
        // goes out in seconds here, unlike the database, which holds minutes.
        out << fDN << fKB;
        out << iLeitungsTyp << iAnzSpeicher << fSpeicherKonst << bRetentionAuto << fVmin << fFliesszeit;
        out.nextline();
    } catch (UxCSVOutput::Failure&) {
        SchreibFehler(out);
    }
}

void CRohrleitung::LeseObjekt(UxCSVInput& in, double version)
{
    // The base reader reports a failure only through the global counter. If it grew, the position
    // in the row is no longer known, and reading on would put values into wrong fields.
    const int fehler = CObjekt::iAnzahlLeseFehler;
    CTransportBasis::LeseObjekt(in, version);
    if (CObjekt::iAnzahlLeseFehler != fehler)
        return;
    try {
        // DN and kb stand behind the transport columns; the routing follows in our own files.
        for (double* z : {&fDN, &fKB}) {
            if (!in.fieldFollows())
                return;
            LiesZahl(in, *z);
        }
        // The routing values are read into locals and stored only when all six are good. A bad
        // fourth one thus leaves the routing type as it was, while DN and kb, read directly, keep
        // their new values. Once the first of the six is there, the other five must follow.
        int typ = iLeitungsTyp, n = iAnzSpeicher, ret = bRetentionAuto;
        double k = fSpeicherKonst, vmin = fVmin, tf = fFliesszeit;
        if (!in.fieldFollows())
            return;
        LiesZahl(in, typ);
        LiesZahl(in, n);
        LiesZahl(in, k);
        LiesZahl(in, ret);
        LiesZahl(in, vmin);
        LiesZahl(in, tf);
        // A routing mode outside its set is refused by the file's reader, which names it.
        iLeitungsTyp = typ;
        iAnzSpeicher = n;
        fSpeicherKonst = k;
        bRetentionAuto = ret;
        fVmin = vmin;
        fFliesszeit = tf;
    } catch (UxCSVInput::Failure&) {
        LeseFehler(in);
        return;
    }
    InitFliesszeitFeld();
}

// ---- Database ----

void CRohrleitung::ErzeugeDBFelder(CDBFeldListe* liste)
{
    if (!liste)
        return;
    // Calling program 6 uses the flow element's fields alone. The writing and reading methods test
    // the same value, and the three have to agree or the columns shift.
    if (iCallingProgramm_g == 6) {
        CAbfluss::ErzeugeDBFelder(liste);
        return;
    }
    CObjekt::ErzeugeDBFelder(liste);
    liste->AddFeld("Leitungtyp", DBFELD_INT, 10);
    liste->AddFeld("Ziel", DBFELD_TEXT, 40);
    // The field order here fixes the offsets used below: these seven stand at k + 3 to k + 9, and
    // the last own field at k + 23. Number 2439 is not used.
    for (UINT id : {2432u, 2433u, 2434u, 2435u, 2436u, 2437u, 2438u})
        liste->AddTail(new CDBFeldInfo(id, DBFELD_DOUBLE, 10, 4));
    liste->AddTail(new CDBFeldInfo(2440u, DBFELD_INT, 10, 0));
    liste->AddTail(new CDBFeldInfo(2441u, DBFELD_DOUBLE, 10, 3));
    liste->AddTail(new CDBFeldInfo(2442u, DBFELD_BOOL, 1, 0));
    liste->AddTail(new CDBFeldInfo(2443u, DBFELD_DOUBLE, 10, 4));
    liste->AddFeld("Qmax", DBFELD_DOUBLE, 10, 4);
    liste->AddFeld("Vmax", DBFELD_DOUBLE, 10, 4);
    liste->AddFeld("AnzSp", DBFELD_INT, 10);
    liste->AddFeld("SpKonst", DBFELD_DOUBLE, 10, 3);
    liste->AddFeld("Ages", DBFELD_DOUBLE, 15, 3);
    liste->AddFeld("Aund", DBFELD_DOUBLE, 15, 3);
    liste->AddFeld("Gefaelle", DBFELD_DOUBLE, 10, 5);
    liste->AddFeld("Vmin", DBFELD_DOUBLE, 10, 3);
    liste->AddFeld("RetAuto", DBFELD_BOOL, 1);
    liste->AddFeld("Untertabelle_ABFLUSS", DBFELD_INT, 10);
    CAbfluss::ErzeugeDBFelder(liste);
    CObjekt::ErzeugeAusG(liste);
}

// Returns the index of the last field so that the next part can continue from it. A null list
// writes nothing here but still advances the index.
int CRohrleitung::SchreibeDBFelder(CDBFeldListe* liste, int n)
{
    if (iCallingProgramm_g == 6)
        return CAbfluss::SchreibeDBFelder(liste, n);
    const int k = CObjekt::SchreibeDBFelder(liste, n);
    if (liste) {
        liste->SetValue(UxString("Leitungtyp"), iLeitungsTyp, k + 1);
        liste->SetValue(UxString("Ziel"), sNameZiel, k + 2);
        const double werte[7] = {fSohleOben, fSohleUnten, fGOKOben, fGOKUnten, fLaenge, fDN, fKB};
        // Number and position run together: i = 5 gives 2437 at k + 8, the diameter.
        for (int i = 0; i < 7; ++i)
            liste->SetValue(2432u + static_cast<UINT>(i), werte[i], k + 3 + i);
        liste->SetValue(2440u, bFliesszeitAuto, k + 10);
        liste->SetValue(2441u, fFliesszeit / 60.0, k + 11);
        liste->SetValue(2442u, bQVorhAuto != 0, k + 12);
        liste->SetValue(2443u, fQVorh, k + 13);
        liste->SetValue(UxString("Qmax"), fQVoll, k + 14);
        liste->SetValue(UxString("Vmax"), fVVoll, k + 15);
        liste->SetValue(UxString("AnzSp"), iAnzSpeicher, k + 16);
        liste->SetValue(UxString("SpKonst"), fSpeicherKonst, k + 17);
        // Both areas are summed over the network above at the time of writing and are not read
        // back.
        liste->SetValue(UxString("Ages"), getFlaecheRekursiv(), k + 18);
        liste->SetValue(UxString("Aund"), getFlaecheRedRekursiv(), k + 19);
        liste->SetValue(UxString("Gefaelle"), fGefaelle, k + 20);
        liste->SetValue(UxString("Vmin"), fVmin, k + 21);
        liste->SetValue(UxString("RetAuto"), bRetentionAuto != 0, k + 22);
        liste->SetValue(UxString("Untertabelle_ABFLUSS"), 2802, k + 23);
    }
    const int q = CAbfluss::SchreibeDBFelder(liste, k + 23);
    return knoten::SchreibeAusgabeFelder(*this, liste, q);
}

int CRohrleitung::LeseDBFelder(CDBFeldListe* liste, int n)
{
    if (iCallingProgramm_g == 6)
        return LeseAbflussMitAnteilen(*this, liste, n);
    const int k = CObjekt::LeseDBFelder(liste, n);
    if (liste) {
        liste->GetValue(UxString("Leitungtyp"), iLeitungsTyp, k + 1);
        liste->GetValue(UxString("Ziel"), sNameZiel, k + 2);
        double* werte[7] = {&fSohleOben, &fSohleUnten, &fGOKOben, &fGOKUnten, &fLaenge, &fDN, &fKB};
        for (int i = 0; i < 7; ++i)
            liste->GetValue(2432u + static_cast<UINT>(i), *werte[i], k + 3 + i);
        liste->GetValue(2440u, bFliesszeitAuto, k + 10);
        // The column holds minutes, the member seconds: 2.5 becomes 150. The present time is the
        // starting value of the local.
        double tf = fFliesszeit / 60.0;
        liste->GetValue(2441u, tf, k + 11);
        fFliesszeit = tf * 60.0;
        liste->GetValueb(2442u, bQVorhAuto, k + 12);
        liste->GetValue(2443u, fQVorh, k + 13);
        liste->GetValue(UxString("Qmax"), fQVoll, k + 14);
        liste->GetValue(UxString("Vmax"), fVVoll, k + 15);
        liste->GetValue(UxString("AnzSp"), iAnzSpeicher, k + 16);
        liste->GetValue(UxString("SpKonst"), fSpeicherKonst, k + 17);
        liste->GetValue(UxString("Gefaelle"), fGefaelle, k + 20);
        liste->GetValue(UxString("Vmin"), fVmin, k + 21);
        liste->GetValueb(UxString("RetAuto"), bRetentionAuto, k + 22);
    }
    // Continues at k + 23 although some positions were not read, because the skipped columns still
    // take up their place.
    const int q = CAbfluss::LeseDBFelder(liste, k + 23);
    return knoten::LeseAusgabeFelder(*this, liste, q);
}
