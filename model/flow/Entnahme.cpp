/*
 * Works out how much water is drawn per day for household and garden, and the yearly demand that
 * follows. Init1 sets defaults, a record or a copy may replace them, Zuordnen turns the garden
 * pattern's name into a pointer, and Init2 computes the demands through BerechneEntnahme. After
 * that getEntnahme gives the current daily draw. The same fields travel through four forms, the
 * archive, the CSV line, the database columns and the copy, so a new field has to be considered in
 * each of them. In the CSV line and the database, values are found by position, which ties writer
 * and reader together.
 */
#include "model/flow/Entnahme.h"

#include "base/UxCSV.h"
#include "model/container/TarveloObjekt.h"
#include "model/objects/DBFeldListe.h"
#include "model/objects/Global.h"
#include "model/objects/ListenInfo.h"
#include "model/objects/ObjektListe.h"
#include "model/rain/Ganglinie.h"
#include "platform/Version.h"

// The archive creates the object through the default constructor and then calls Serialize. The
// schema number stays 1, because Serialize tells the layouts apart by fVersionsNummerDatei_g.
IMPLEMENT_SERIAL(CEntnahme, CObjekt, 1)
IMPLEMENT_OBJEKT_STATICS(CEntnahme)

namespace {

UxString Text(UINT id)
{
    return UxString(id);
}

// The layout of the records changed after this version.
constexpr double VERSION_NEUES_LAYOUT = 3.713;

// Joins the four version parts into one decimal number that can be compared with the versions of
// files: 3, 7, 1 and 3 give 3 + 0.7 + 0.01 + 0.003 = 3.713. This works only while each part after
// the first is below 10; a second part of 10 would count as a whole version.
double ProgrammVersion()
{
    return platform::kVersionMajor + platform::kVersionMinor / 10.0 + platform::kVersionThird / 100.0 +
           platform::kVersionFourth / 1000.0;
}

} // namespace

CEntnahme::CEntnahme() : CObjekt()
{
    InitTabellen();
    CEntnahme::Init1();
}

CEntnahme::CEntnahme(CTarveloObjekt* model) : CObjekt(model)
{
    InitTabellen();
    Listen(model);
    CEntnahme::Init1();
}

CEntnahme::CEntnahme(CTarveloObjekt* model, UxString name) : CObjekt(model, name)
{
    InitTabellen();
    Listen(model);
    CEntnahme::Init1();
}

CEntnahme::CEntnahme(CTarveloObjekt* model, UxString name, double) : CEntnahme(model, name) {}

// The delegated constructor has already listed the object and set its defaults, so fields that a
// short record does not reach keep them. Format 1 takes the name alone, every other format the
// full record.
CEntnahme::CEntnahme(CTarveloObjekt* model, UxCSVInput& in, int format, double version) : CEntnahme(model)
{
    try {
        if (format == 1)
            LeseZuzerObjekt(in, version);
        else
            LeseObjekt(in, version);
    } catch (...) {
        // A throwing constructor runs no destructor of its own: the lists must not keep it.
        LoescheAusListe();
        throw;
    }
}

CEntnahme::CEntnahme(CTarveloObjekt* model, CEntnahme* quelle) : CObjekt(model, quelle)
{
    InitTabellen();
    Listen(model);
    // Has to run before the copy: the other way round it would wipe the copied values. It also
    // clears pGangHaushalt, which operator= leaves alone.
    CEntnahme::Init1();
    operator=(quelle);
}

void CEntnahme::Listen(CTarveloObjekt* model)
{
    if (model && model->EntnahmeListe)
        model->EntnahmeListe->AddTail(this);
}

void CEntnahme::Init1()
{
    sTypName = Text(2821);
    sKurzName = Text(4018);
    iTyp = 8080;
    bGangGarten = 0;
    pGangGarten = nullptr;
    pGangHaushalt = nullptr;
    // Both demands stay 0 until a record brings them or BerechneEntnahme derives them, so
    // getEntnahme gives 0 before that.
    fEntnahmeHaushalt = 0.0;
    fEntnahmeGarten = 0.0;
    fNJahr = 600.0;
    fPsiMittel = 0.6;
    fAGarten = 500.0;
    fBedarfRW = 0.0;
    fPersonen = 4.0;
    fWbWC = 22.0;
    fWbWaschm = 10.0;
    fWbGarten = 1.0;
    fEntnahmeZusatz = 0.0;
    bAuto = 1;
}

void CEntnahme::Init2()
{
    CObjekt::Init2();
    // With bAuto set this replaces the daily demands a record brought in, so they count only when
    // bAuto is 0. The yearly demand is renewed in both cases.
    BerechneEntnahme();
}

CEntnahme& CEntnahme::operator=(CEntnahme* quelle)
{
    if (!quelle || quelle == this)
        return *this;
    bGangGarten = quelle->bGangGarten;
    sNameGangGarten = quelle->sNameGangGarten;
    // Only the pointer is copied, the pattern is not owned. When the copy goes into another model,
    // Zuordnen must run there to find that model's own pattern.
    pGangGarten = quelle->pGangGarten;
    fEntnahmeHaushalt = quelle->fEntnahmeHaushalt;
    fEntnahmeGarten = quelle->fEntnahmeGarten;
    fNJahr = quelle->fNJahr;
    fPsiMittel = quelle->fPsiMittel;
    fAGarten = quelle->fAGarten;
    fBedarfRW = quelle->fBedarfRW;
    fPersonen = quelle->fPersonen;
    fWbWC = quelle->fWbWC;
    fWbWaschm = quelle->fWbWaschm;
    fWbGarten = quelle->fWbGarten;
    fEntnahmeZusatz = quelle->fEntnahmeZusatz;
    bAuto = quelle->bAuto;
    CObjekt::operator=(static_cast<CObjekt*>(quelle));
    return *this;
}

void CEntnahme::Kopiere(CObjekt* quelle)
{
    // The check makes the cast valid: the source has to be of this object's run-time class or
    // derived from it. Otherwise the object stays as it is.
    if (quelle && quelle->IsKindOf(GetRuntimeClass()))
        operator=(static_cast<CEntnahme*>(quelle));
}

void CEntnahme::EinfuegeInListe(CTarveloObjekt* model)
{
    CObjekt::EinfuegeInListe(model);
    Listen(model);
}

void CEntnahme::LoescheAusListe()
{
    // The model pointer is tested after the base has run, so the removal below relies on the base
    // leaving pTarveloObjekt set.
    CObjekt::LoescheAusListe();
    if (pTarveloObjekt && pTarveloObjekt->EntnahmeListe)
        pTarveloObjekt->EntnahmeListe->remove(this);
}

void CEntnahme::Zuordnen()
{
    if (!pTarveloObjekt || !pTarveloObjekt->GanglinieListe)
        return;
    // The name decides first and replaces whatever pointer was there. If it is not found, a
    // pointer that still belongs to the model's list is kept, and any other is cleared, after
    // which getEntnahme uses the factor 1.
    if (auto* g = static_cast<CGanglinie*>(pTarveloObjekt->GanglinieListe->find(sNameGangGarten)))
        pGangGarten = g;
    // Only a pattern of the model: one the model let go would be gone under the pointer.
    else if (pGangGarten && !pTarveloObjekt->GanglinieListe->Contains(pGangGarten))
        pGangGarten = nullptr;
}

void CEntnahme::BerechneEntnahme()
{
    if (bAuto) {
        // With the defaults this gives (10 + 22) * 4 + 0 = 128 l/d for the household and 1 * 500 =
        // 500 l/d for the garden. With bAuto at 0 the entered demands stay untouched.
        fEntnahmeHaushalt = (fWbWaschm + fWbWC) * fPersonen + fEntnahmeZusatz;
        fEntnahmeGarten = fWbGarten * fAGarten;
    }
    // 365 days and 1000 l per m³ make the factor 0.365: 628 l/d become 229.22 m³/a. This holds
    // only without a model, since the model's Wasserbedarf, which also gets the patterns, replaces
    // it below.
    fBedarfRW = (fEntnahmeHaushalt + fEntnahmeGarten) * 0.365;
    if (pTarveloObjekt)
        fBedarfRW = pTarveloObjekt->Wasserbedarf(pGangHaushalt, pGangGarten, fEntnahmeHaushalt, fEntnahmeGarten);
}

double CEntnahme::getEntnahme()
{
    // Only the garden share follows a pattern. With 128 and 500 l/d and a factor of 1.5 the result
    // is 128 + 750 = 878 l/d; without a pattern the factor is 1 and it is 628.
    const double f = pGangGarten ? pGangGarten->getFaktorGang() : 1.0;
    return fEntnahmeHaushalt + fEntnahmeGarten * f;
}

// ---- Records ----

void CEntnahme::Serialize(CArchive& ar)
{
    CObjekt::Serialize(ar);
    const double v = fVersionsNummerDatei_g;
    if (ar.IsStoring()) {
        // The order must match the first reading branch below value by value, as the archive holds
        // no field names. The last value is written in every case, while the reader expects it
        // only above version 3.76.
        ar << fEntnahmeHaushalt << fEntnahmeGarten << fNJahr << fPsiMittel << fAGarten << fBedarfRW << fPersonen
           << fWbWC << fWbWaschm << fWbGarten;
        ar << bAuto << static_cast<const CString&>(sNameGangGarten) << bGangGarten;
        ar << pGangGarten;
        ar << fEntnahmeZusatz;
        return;
    }
    // Files in the present layout are read here and the function ends; what follows the branch is
    // the conversion of older ones.
    if (CheckVersionsNummer(v, VERSION_NEUES_LAYOUT)) {
        ar >> fEntnahmeHaushalt >> fEntnahmeGarten >> fNJahr >> fPsiMittel >> fAGarten >> fBedarfRW >> fPersonen >>
            fWbWC >> fWbWaschm >> fWbGarten;
        CString name;
        ar >> bAuto >> name >> bGangGarten;
        sNameGangGarten = name;
        pGangGarten = ReadReference<CGanglinie>(ar);
        // The comparison is strict: a file of exactly 3.76 ends before this value, and
        // fEntnahmeZusatz keeps what it had, 0 after Init1.
        if (v > 3.76)
            ar >> fEntnahmeZusatz;
        return;
    }
    int f1 = 0, f2 = 0, f3 = 0, f4 = 0;
    ar >> fEntnahmeHaushalt >> fNJahr >> fPsiMittel >> fAGarten >> fBedarfRW >> fPersonen;
    // All four must be read to keep the archive in step, although only the first two are used
    // below, and only with bAuto set.
    ar >> f1 >> f2 >> f3 >> f4;
    // Files from before the flag leave bAuto as it was, which is 1 on a newly created object.
    if (CheckVersionsNummer(v, 3.304))
        ar >> bAuto;
    // Older records held one daily demand with the garden's 60 l per m² and year in it.
    fEntnahmeGarten = fAGarten * 0.1643835616438356;
    // The factor above is 60 / 365. A garden of 500 m² takes 82.19 l/d, so a stored total of 300
    // l/d leaves 217.81 for the household, and the sum of both stays as it was.
    fEntnahmeHaushalt -= fEntnahmeGarten;
    if (bAuto) {
        // The two old switches add up: the first alone gives 21.92, the second alone 38.36, both
        // together 60.28.
        fWbWC = f1 ? 21.92 : 0.0;
        if (f2)
            fWbWC += 38.36;
        fWbWaschm = 16.4;
        fWbGarten = 0.164;
    } else {
        fWbWC = 21.0;
        fWbWaschm = 20.0;
        fWbGarten = 16.0;
    }
}

void CEntnahme::SchreibeObjektKopf(UxCSVOutput& out, int)
{
    SchreibeKopfAnfang(out);
    SchreibeKopfFelder(out);
    SchreibeZeilenEnde(out);
    bAusgabeKopf = 0;
}

void CEntnahme::SchreibeObjekt(UxCSVOutput& out, int modus)
{
    if (bAusgabeKopf)
        SchreibeObjektKopf(out, modus);
    SchreibeSatzAnfang(out);
    SchreibeFelder(out, modus);
    SchreibeZeilenEnde(out);
}

void CEntnahme::SchreibeKopfFelder(UxCSVOutput& out)
{
    CObjekt::SchreibeObjektKopf(out, 0);
    // One caption over each value as SchreibeFelder writes it.
    try {
        // Six captions, four reserves and eight more stand over the 18 values of SchreibeFelder,
        // and ten over the ten of the other layout. A value added there needs its caption here at
        // the same place, or the headings shift.
        if (CheckVersionsNummer(ProgrammVersion(), VERSION_NEUES_LAYOUT)) {
            for (UINT id : {1620u, 1693u, 1820u, 1527u, 1852u, 1811u})
                out << Text(id);
            for (int i = 0; i < 4; ++i)
                out << UxString("Reserve");
            out << UxString("tägl. Entn.(G)") << Text(1975u) << Text(1978u) << Text(1669u)
                << UxString("Entn. auto (0 nein, 1 ja)") << UxString("Ganglinie Garten")
                << UxString("Ganglinie Garten (0 nein, 1 ja)") << UxString("Betriebswasser");
        } else {
            out << Text(1620u) << UxString("tägl. Entn.(G)");
            for (UINT id : {1693u, 1820u, 1527u, 1852u, 1811u, 1975u, 1978u, 1669u})
                out << Text(id);
        }
    } catch (UxCSVOutput::Failure&) {
        SchreibFehler(out);
    }
}

void CEntnahme::SchreibeFelder(UxCSVOutput& out, int modus)
{
    CObjekt::SchreibeObjekt(out, modus);
    try {
        // Written in the layout of this program, whatever file was read last.
        if (CheckVersionsNummer(ProgrammVersion(), VERSION_NEUES_LAYOUT)) {
            // The garden demand is not second here, as it is in the other layout, but follows the
            // four zeros. LeseObjekt therefore finds a complete record after ten values, whether
            // or not the line goes on.
            out << fEntnahmeHaushalt << fNJahr << fPsiMittel << fAGarten << fBedarfRW << fPersonen;
            out << 0 << 0 << 0 << 0;
            // The rest of the record, which the original line leaves out.
            out << fEntnahmeGarten << fWbWC << fWbWaschm << fWbGarten << bAuto << sNameGangGarten << bGangGarten
                << fEntnahmeZusatz;
        } else {
            out << fEntnahmeHaushalt << fEntnahmeGarten << fNJahr << fPsiMittel << fAGarten << fBedarfRW << fPersonen
                << fWbWC << fWbWaschm << fWbGarten;
        }
    } catch (UxCSVOutput::Failure&) {
        SchreibFehler(out);
    }
}

void CEntnahme::LeseObjekt(UxCSVInput& in, double version)
{
    CObjekt::LeseObjekt(in, version);
    try {
        if (!CheckVersionsNummer(version, VERSION_NEUES_LAYOUT)) {
            in >> &fEntnahmeHaushalt >> &fEntnahmeGarten >> &fNJahr >> &fPsiMittel >> &fAGarten >> &fBedarfRW >>
                &fPersonen >> &fWbWC >> &fWbWaschm >> &fWbGarten;
            return;
        }
        // One variable takes all four reserve values in turn; they are read only to move on to the
        // next field.
        int reserve = 0;
        in >> &fEntnahmeHaushalt >> &fNJahr >> &fPsiMittel >> &fAGarten >> &fBedarfRW >> &fPersonen;
        in >> &reserve >> &reserve >> &reserve >> &reserve;
    } catch (UxCSVInput::Failure&) {
        LeseFehler(in);
        return;
    }
    // Lines of the original program end here; ours carry the rest of the record.
    double garten = fEntnahmeGarten, wc = fWbWC, waschm = fWbWaschm, wbGarten = fWbGarten, zusatz = fEntnahmeZusatz;
    int autom = bAuto, gang = bGangGarten;
    UxString name = sNameGangGarten;
    // The first further value is read on its own, because failing here just means that the line
    // ends after the reserves. That is a valid record, so no error is reported and the members
    // stay as they are.
    try {
        in >> &garten;
    } catch (UxCSVInput::Failure&) {
        return;
    }
    // Once the garden demand is there, the other seven values must follow, and a gap is an error.
    // Reading into locals keeps the members untouched until the whole group has arrived.
    try {
        in >> &wc >> &waschm >> &wbGarten >> &autom >> name >> &gang >> &zusatz;
    } catch (UxCSVInput::Failure&) {
        LeseFehler(in);
        return;
    }
    fEntnahmeGarten = garten;
    fWbWC = wc;
    fWbWaschm = waschm;
    fWbGarten = wbGarten;
    bAuto = autom;
    sNameGangGarten = name;
    bGangGarten = gang;
    fEntnahmeZusatz = zusatz;
}

void CEntnahme::LeseZuzerObjekt(UxCSVInput& in, double)
{
    try {
        in >> sName;
    } catch (UxCSVInput::Failure&) {
        LeseFehler(in);
    }
}

void CEntnahme::ErzeugeDBFelder(CDBFeldListe* liste)
{
    if (!liste)
        return;
    CObjekt::ErzeugeDBFelder(liste);
    // The order here sets the positions n + 1 to n + 13 that SchreibeDBFelder and LeseDBFelder
    // use: ten numbers, two flags, then the pattern's name.
    for (const char* name : {"ENTRATE", "EN_Garten", "NJAHR", "PSIM", "AGARTEN", "BEDARFRW", "EW", "WBWCO", "WBWM",
                             "WBWG"})
        liste->AddFeld(name, DBFELD_DOUBLE, 10, 3);
    liste->AddFeld("EN_Auto", DBFELD_BOOL, 1);
    liste->AddFeld("GangGA", DBFELD_BOOL, 1);
    liste->AddFeld("GNameGA", DBFELD_TEXT, 80);
}

int CEntnahme::SchreibeDBFelder(CDBFeldListe* liste, int n)
{
    n = CObjekt::SchreibeDBFelder(liste, n);
    // Without a list nothing is written, but the 13 columns are still counted, so that a caller
    // continues at the same position either way.
    if (!liste)
        return n + 13;
    const double werte[10] = {fEntnahmeHaushalt, fEntnahmeGarten, fNJahr, fPsiMittel, fAGarten,
                              fBedarfRW,         fPersonen,       fWbWC,  fWbWaschm,  fWbGarten};
    const char* namen[10] = {"ENTRATE", "EN_Garten", "NJAHR", "PSIM", "AGARTEN",
                             "BEDARFRW", "EW", "WBWCO", "WBWM", "WBWG"};
    for (int i = 0; i < 10; ++i)
        liste->SetValue(UxString(namen[i]), werte[i], n + 1 + i);
    liste->SetValue(UxString("EN_Auto"), bAuto != 0, n + 11);
    liste->SetValue(UxString("GangGA"), bGangGarten != 0, n + 12);
    liste->SetValue(UxString("GNameGA"), sNameGangGarten, n + 13);
    return n + 13;
}

int CEntnahme::LeseDBFelder(CDBFeldListe* liste, int n)
{
    n = CObjekt::LeseDBFelder(liste, n);
    if (!liste)
        return n + 13;
    double* werte[10] = {&fEntnahmeHaushalt, &fEntnahmeGarten, &fNJahr, &fPsiMittel, &fAGarten,
                         &fBedarfRW,         &fPersonen,       &fWbWC,  &fWbWaschm,  &fWbGarten};
    const char* namen[10] = {"ENTRATE", "EN_Garten", "NJAHR", "PSIM", "AGARTEN",
                             "BEDARFRW", "EW", "WBWCO", "WBWM", "WBWG"};
    for (int i = 0; i < 10; ++i)
        liste->GetValue(UxString(namen[i]), *werte[i], n + 1 + i);
    liste->GetValueb(UxString("EN_Auto"), bAuto, n + 11);
    liste->GetValueb(UxString("GangGA"), bGangGarten, n + 12);
    liste->GetValue(UxString("GNameGA"), sNameGangGarten, n + 13);
    return n + 13;
}

void CEntnahme::InitTabellen()
{
    // Each constructor comes through here, but the descriptors belong to the class and are built
    // by the first call only.
    if (pListenInfo)
        return;
    pListenInfo = new CListenInfo(2, 2821, 8061, 8061, 0, 1);
    pListenInfo->InitTabellenFelder(0, 2, 7000, 0, 1);
    for (int c = 0; c < 2; ++c) {
        CFeldInfo f(150, 0, c == 0 ? 1121u : 1122u, 1094, 1);
        pListenInfo->SetTabellenFelder(0, c, f);
    }
    // Called once the columns are set, since it takes them as the defaults to return to.
    pListenInfo->SetOrgTabellen();
    CTarveloObjekt::RegistriereListenInfo(pListenInfo, "CEntnahme");
    pDBFeldListe = new CDBFeldListe(2821, 40);
    CTarveloObjekt::ListDBListe.push_back(pDBFeldListe);
    ErzeugeDBFelder(pDBFeldListe);
}

UxString CEntnahme::GetTabellenText(int, int spalte)
{
    return spalte == 0 ? sName : Text(1161);
}
