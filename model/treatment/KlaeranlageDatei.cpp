// The treatment plant's records, tables and shapes.
#include "model/treatment/Klaeranlage.h"

#include "base/UxCSV.h"
#include "model/container/TarveloObjekt.h"
#include "model/flow/KnotenHilfen.h"
#include "model/objects/DBFeldListe.h"
#include "model/objects/Global.h"
#include "model/objects/ListenInfo.h"
#include "model/quality/StoffG.h"
#include "model/quality/StoffSpalten.h"
#include "model/rain/Kennlinie.h"
#include "model/treatment/TreatmentHilfen.h"
#include "platform/MoData.h"

#include <algorithm>
#include <string>

using treatment::Text;

namespace {

// Builds numbered field names: Nr("AbKMin", 3) gives "AbKMin3". Writer, reader and field
// declaration use it alike, so the names agree.
UxString Nr(const char* prefix, int n)
{
    return UxString((std::string(prefix) + std::to_string(n)).c_str());
}

// Decides whether slot values are moved to or from the database list. The positions are advanced
// in either case, so the fields after the slots stay where they were declared.
bool MitSlotFeldern()
{
    return iCallingProgramm_g == 4 || iCallingProgramm_g == 7;
}

// Must equal the number of AddFeld calls per slot in ErzeugeDBFelder, since the positions in
// SchreibeDBFelder and LeseDBFelder are computed from it.
constexpr int kSlotFelder = 6;

// The pollutant slots a line carries: the model's pollutants, at most every slot.
int Slots(const CTarveloObjekt* m)
{
    // Without a model the count is 0, so a line then carries no slot groups.
    return std::min(m ? m->iAnzStoffe : 0, static_cast<int>(CKlaeranlage::SLOTS));
}

// The state's components in the order of its fields, without their units.
const char* const kAnteile[CZustandASM1::ANZAHL - 1] = {"SI",  "SS",  "XI",  "XS",  "XBH", "XBA", "XP",
                                                       "SO",  "SNO", "SNH", "SND", "XND", "SALK"};

} // namespace

// The archive holds raw values without type marks, so the storing and the loading branch must keep
// the same order, types and version gates. Both take the version from fVersionsNummerDatei_g; a
// field added to one branch has to go into the other at the same place.
void CKlaeranlage::Serialize(CArchive& ar)
{
    const double v = fVersionsNummerDatei_g;
    auto ab = [v](double x) { return CheckVersionsNummer(v, x) != 0; };
    if (ab(3.4))
        CKlaerBecken::Serialize(ar);
    else
        CAbfluss::Serialize(ar);
    if (ar.IsStoring()) {
        // Written as each version reads it back.
        if (ab(3.418)) {
            ar << bKLQAuto;
            ar.WriteObject(&cFraktionierung);
            // The curve follows its flag in the record, because the loader has to know the flag
            // before it can tell whether a curve comes next.
            if (!bKLQAuto)
                ar.WriteObject(pKLQ);
        } else if (ab(3.4)) {
            ar << bKlaerModul << bKLQAuto;
            // Fills four places of the older layout that the plant no longer keeps. Their types
            // matter: the loader takes a double, an int and two doubles, and a plain 0 in a
            // double's place would shift the rest of the record.
            ar << 0.0 << 0 << 0.0 << 0.0;
            if (!bKLQAuto)
                ar.WriteObject(pKLQ);
        }
        // The model's pollutants, and without a model the library's, with which the record
        // is read back.
        if (ab(3.539)) {
            // The count is not stored in the record. The loader takes its own from
            // iAnzahlStoffe_g, so the two must agree, or what follows is read from the wrong
            // place.
            const int n = std::min(stoffe::AnzahlStoffe(pTarveloObjekt), SLOTS);
            for (int i = 0; i < n; ++i) {
                ar << bAbKonzKonst[i] << fWirkungsgrad[i] << fAbKonzMin[i];
                treatment::SchreibeText(ar, cNameGanglinie[i]);
                ar << bKLKAuto[i];
                // Written whatever bKLKAuto says, unlike pKLQ, and read back the same way.
                ar.WriteObject(pKLK[i]);
            }
        }
        return;
    }
    if (ab(3.418)) {
        ar >> bKLQAuto;
        // The values are taken over; the record itself goes.
        CZustandBasis* o = ReadOwned<CZustandBasis>(ar);
        // A null object or a state of another type fails the cast, and the present coefficients
        // then stay as they are.
        if (auto* z = dynamic_cast<CZustandASM1*>(o))
            cFraktionierung = *z;
        ar.DiscardObject(o);
        if (!bKLQAuto)
            treatment::LeseKurve(ar, pKLQ);
    } else if (ab(3.4)) {
        // Takes up the four places the storing branch fills with zeros; the values are dropped.
        int ungenutzt = 0;
        double d = 0.0;
        ar >> bKlaerModul >> bKLQAuto;
        ar >> d >> ungenutzt >> d >> d;
        if (!bKLQAuto)
            treatment::LeseKurve(ar, pKLQ);
    }
    if (ab(3.539)) {
        // Keeps the loop inside the arrays: a count of 30 becomes 24 and a negative one becomes 0.
        const int n = std::clamp(iAnzahlStoffe_g, 0, static_cast<int>(SLOTS));
        for (int i = 0; i < n; ++i) {
            ar >> bAbKonzKonst[i] >> fWirkungsgrad[i] >> fAbKonzMin[i];
            cNameGanglinie[i] = treatment::LeseText(ar);
            ar >> bKLKAuto[i];
            treatment::LeseKurve(ar, pKLK[static_cast<size_t>(i)]);
        }
    }
}

// Writes the title line whose columns must match those of SchreibeObjekt one by one. A caption
// added here needs its value there, and its read in LeseObjekt.
void CKlaeranlage::SchreibeObjektKopf(UxCSVOutput& out, int)
{
    try {
        out << (UxString("REM_") + Text(2840));
        CKlaerBecken::SchreibeObjektKopf(out, 0);
        // The captions of the plant's own parameters, in the order its lines write them.
        out << UxString("KLQ auto");
        for (int k = 0; k < CZustandASM1::ANZAHL - 1; ++k)
            out << UxString("Anteil ") + kAnteile[k];
        out << UxString("Anz. Stoffe");
        // Five captions per pollutant, numbered from 1: two pollutants give ten, from AbKKonst1 to
        // KL_Auto2.
        for (int i = 0; i < Slots(pTarveloObjekt); ++i) {
            const int nr = i + 1;
            for (const char* k : {"AbKKonst", "Wk_Grad", "AbKMin", "GL_Name", "KL_Auto"})
                out << Nr(k, nr);
        }
        out.nextline();
    } catch (UxCSVOutput::Failure&) {
        SchreibFehler(out);
    }
    // Cleared after the catch block, so a failed title line is not tried again before each plant.
    bAusgabeKopf = 0;
}

void CKlaeranlage::SchreibeObjekt(UxCSVOutput& out, int)
{
    if (bAusgabeKopf)
        SchreibeObjektKopf(out, 0);
    try {
        out << Text(2840);
        CKlaerBecken::SchreibeObjekt(out, 0);
        // The plant's own parameters, which the original line leaves out.
        out << bKLQAuto;
        for (int k = 0; k < CZustandASM1::ANZAHL - 1; ++k)
            out << cFraktionierung.GetZustand(k);
        const int n = Slots(pTarveloObjekt);
        // The count goes ahead of the groups, so the reader knows how many follow without asking
        // the model. The names of the slot curves are not part of the line.
        out << n;
        for (int i = 0; i < n; ++i)
            out << bAbKonzKonst[i] << fWirkungsgrad[i] << fAbKonzMin[i] << cNameGanglinie[i] << bKLKAuto[i];
        out.nextline();
    } catch (UxCSVOutput::Failure&) {
        SchreibFehler(out);
    }
}

// Reads the plant's parameters into locals and takes them over at the end. If a field in the
// middle fails, the exception leaves the plant's own values as they were, though the basin's part
// has already been read.
void CKlaeranlage::LeseObjekt(UxCSVInput& in, double version)
{
    CKlaerBecken::LeseObjekt(in, version);
    // Lines of the original layout end here; ours carry the plant's parameters.
    UxString erstes;
    int qAuto = bKLQAuto;
    // The first extra field tells the two layouts apart: if it is missing or no whole number, the
    // present parameters stay.
    if (!knoten::NaechstesFeld(in, erstes) || !knoten::AlsGanzzahl(erstes, qAuto))
        return;
    CZustandASM1 f;
    // Starts from the present state, so the last component, which the line does not carry, keeps
    // its value.
    f = &cFraktionierung;
    for (int k = 0; k < CZustandASM1::ANZAHL - 1; ++k)
        in >> &f[k];
    int n = 0;
    in >> &n;
    // Checked before n serves as a loop bound over the arrays: 24 is accepted, 25 and -1 end the
    // read.
    if (n < 0 || n > SLOTS)
        throw UxCSVInput::Failure();
    // Copies of the present arrays, so slots from n upwards keep their values when a line carries
    // fewer pollutants than there are slots.
    std::array<int, SLOTS> konst = bAbKonzKonst, autom = bKLKAuto;
    std::array<double, SLOTS> wirkung = fWirkungsgrad, minimum = fAbKonzMin;
    std::array<UxString, SLOTS> gang = cNameGanglinie;
    for (int i = 0; i < n; ++i)
        in >> &konst[i] >> &wirkung[i] >> &minimum[i] >> gang[i] >> &autom[i];
    bKLQAuto = qAuto;
    cFraktionierung = &f;
    bAbKonzKonst = konst;
    fWirkungsgrad = wirkung;
    fAbKonzMin = minimum;
    cNameGanglinie = gang;
    bKLKAuto = autom;
}

// The order of these calls gives the positions that SchreibeDBFelder and LeseDBFelder count out:
// general fields, three plant fields, 144 slot fields, then the basin's and the output fields. A
// new field has to be added in all three methods.
void CKlaeranlage::ErzeugeDBFelder(CDBFeldListe* liste)
{
    if (!liste)
        return;
    CObjekt::ErzeugeDBFelder(liste);
    liste->AddFeld("Ages(m2)", DBFELD_DOUBLE, 10, 3);
    liste->AddFeld("Au(m2)", DBFELD_DOUBLE, 10, 3);
    liste->AddFeld("BSchwAbb", DBFELD_BOOL, 1);
    for (int n = 1; n <= SLOTS; ++n) {
        liste->AddFeld(Nr("AbKKonst", n).c_str(), DBFELD_BOOL, 1);
        // The minimum comes before the efficiency here, while the CSV line has them the other way
        // round.
        liste->AddFeld(Nr("AbKMin", n).c_str(), DBFELD_DOUBLE, 7, 3);
        liste->AddFeld(Nr("Wk_Grad", n).c_str(), DBFELD_DOUBLE, 7, 3);
        liste->AddFeld(Nr("KL_Auto", n).c_str(), DBFELD_BOOL, 1);
        liste->AddFeld(Nr("KL_Name", n).c_str(), DBFELD_TEXT, CObjekt::iFeldBreiteName);
        liste->AddFeld(Nr("GL_Name", n).c_str(), DBFELD_TEXT, CObjekt::iFeldBreiteName);
    }
    CKlaerBecken::ErzeugeDBFelder(liste);
    CObjekt::ErzeugeAusG(liste);
}

// Returns the position reached, counting on from n. The count goes forward even without a list, so
// a caller gets the same position either way.
int CKlaeranlage::SchreibeDBFelder(CDBFeldListe* liste, int n)
{
    int p = CObjekt::SchreibeDBFelder(liste, n);
    if (liste) {
        // Areas are held in units of 10,000 m² and written in m²: 0.5 becomes 5000. LeseDBFelder
        // multiplies by 0.0001 to get back.
        liste->SetValue(UxString("Ages(m2)"), getFlaeche() * 10000.0, p + 1);
        liste->SetValue(UxString("Au(m2)"), getFlaecheRed() * 10000.0, p + 2);
        liste->SetValue(UxString("BSchwAbb"), bKLQAuto != 0, p + 3);
    }
    p += 3;
    if (liste && MitSlotFeldern())
        for (int i = 0; i < SLOTS; ++i) {
            // For i = 2 this is p + 12, so the third slot takes the positions p + 13 to p + 18.
            const int q = p + kSlotFelder * i;
            const int nr = i + 1;
            liste->SetValue(Nr("AbKKonst", nr), bAbKonzKonst[i] != 0, q + 1);
            liste->SetValue(Nr("AbKMin", nr), fAbKonzMin[i], q + 2);
            liste->SetValue(Nr("Wk_Grad", nr), fWirkungsgrad[i], q + 3);
            liste->SetValue(Nr("KL_Auto", nr), bKLKAuto[i] != 0, q + 4);
            liste->SetValue(Nr("KL_Name", nr), pKLK[i] ? pKLK[i]->getName() : UxString(), q + 5);
            liste->SetValue(Nr("GL_Name", nr), cNameGanglinie[i], q + 6);
        }
    // Moves on by 6 * 24 = 144 even when the slot values were left out, which keeps the basin's
    // fields at their declared positions.
    p += kSlotFelder * SLOTS;
    p = CKlaerBecken::SchreibeDBFelder(liste, p);
    return CObjekt::SchreibeAusG(liste, p, sName, UxString(cAusgabeDatei), knoten::DatumText(dtAusgabeBeginn),
                                 knoten::ZeitText(dtAusgabeBeginn), knoten::DatumText(dtAusgabeEnde),
                                 knoten::ZeitText(dtAusgabeEnde), fAusgabeSchwelle, bAusgabe, iAusgabeSchritte,
                                 bAusgabeMittel, bAusgabeWelle, sNameSchacht, iAusgabeFormat, iAusgabeKonz);
}

int CKlaeranlage::LeseDBFelder(CDBFeldListe* liste, int n)
{
    int p = CObjekt::LeseDBFelder(liste, n);
    if (liste) {
        // The locals start with the present areas because both are set afterwards, whether or not
        // GetValue has changed them.
        double ages = getFlaeche() * 10000.0, au = getFlaecheRed() * 10000.0;
        liste->GetValue(UxString("Ages(m2)"), ages, p + 1);
        liste->GetValue(UxString("Au(m2)"), au, p + 2);
        setFlaeche(ages * 0.0001);
        setFlaecheRed(au * 0.0001);
        liste->GetValueb(UxString("BSchwAbb"), bKLQAuto, p + 3);
    }
    p += 3;
    if (liste && MitSlotFeldern())
        for (int i = 0; i < SLOTS; ++i) {
            const int q = p + kSlotFelder * i;
            const int nr = i + 1;
            liste->GetValueb(Nr("AbKKonst", nr), bAbKonzKonst[i], q + 1);
            liste->GetValue(Nr("AbKMin", nr), fAbKonzMin[i], q + 2);
            liste->GetValue(Nr("Wk_Grad", nr), fWirkungsgrad[i], q + 3);
            liste->GetValueb(Nr("KL_Auto", nr), bKLKAuto[i], q + 4);
            UxString name = pKLK[i] ? pKLK[i]->getName() : UxString();
            liste->GetValue(Nr("KL_Name", nr), name, q + 5);
            // The name goes to the curve object itself. For a slot without a curve it is read and
            // dropped; no curve is created here.
            if (pKLK[i])
                pKLK[i]->setName(name);
            liste->GetValue(Nr("GL_Name", nr), cNameGanglinie[i], q + 6);
        }
    p += kSlotFelder * SLOTS;
    p = CKlaerBecken::LeseDBFelder(liste, p);
    // The dates travel as separate date and time texts, so they are read into locals and joined
    // again afterwards. The local name is not copied back to sName.
    UxString name = sName, datei = cAusgabeDatei;
    UxString d1 = knoten::DatumText(dtAusgabeBeginn), z1 = knoten::ZeitText(dtAusgabeBeginn);
    UxString d2 = knoten::DatumText(dtAusgabeEnde), z2 = knoten::ZeitText(dtAusgabeEnde);
    p = CObjekt::LeseAusG(liste, p, name, datei, d1, z1, d2, z2, fAusgabeSchwelle, bAusgabe, iAusgabeSchritte,
                          bAusgabeMittel, bAusgabeWelle, sNameSchacht, iAusgabeFormat, iAusgabeKonz);
    cAusgabeDatei = UxFilename(datei);
    dtAusgabeBeginn = knoten::DatumZeit(d1, z1);
    dtAusgabeEnde = knoten::DatumZeit(d2, z2);
    return p;
}

void CKlaeranlage::InitTabellen()
{
    // The table description is shared by the class and built once; later calls end here.
    if (pListenInfo)
        return;
    pListenInfo = new CListenInfo(4, 2840, 1091, 8017, 163, 1);
    // The second argument is the column count. It must cover the entries set below: columns 0 to 1
    // for table 0 and 0 to 4 for table 1.
    pListenInfo->InitTabellenFelder(0, 2, 7000, 0, 1);
    pListenInfo->InitTabellenFelder(1, 5, 7006, 3, 1);
    pListenInfo->InitTabellenFelder(2, 49, 7016, 4, 1);
    pListenInfo->InitTabellenFelder(3, 49, 7020, 5, 1);
    treatment::SetzeSpalten(pListenInfo, {
        {0, 0, 120, 0, 1780, 1094, 1}, {0, 1, 120, 0, 1792, 1094, 1}, {1, 0, 100, 0, 1780, 1094, 1},
        {1, 1, 80, 1, 1528, 1755, 1},  {1, 2, 80, 1, 1548, 1755, 0},  {1, 3, 100, 1, 1983, 1756, 1},
        {1, 4, 100, 1, 1514, 1756, 1},
    });
    if (CTarveloObjekt::IsTovra()) {
        CAbfluss::SetTabellenFelderFrachtBasis(pListenInfo, 2);
        CAbfluss::SetTabellenFelderFrachtBasis(pListenInfo, 3);
    }
    pDBFeldListe = treatment::Registriere(pListenInfo, "CKlaeranlage", 2840, 77);
    // Needs the list that Registriere has just returned, so it has to come last.
    ErzeugeDBFelder(pDBFeldListe);
}

int CKlaeranlage::GetTabellenTyp(int i)
{
    // Kinds 4 and 5 count as valid with the treatment flag alone. GetTabellenText has no cells for
    // them and gives empty text, and InitAnzeige passes them to the basin.
    const int hoechste = CTarveloObjekt::bTovraKlaer ? 5 : 3;
    return i >= 0 && i <= hoechste ? i : -1;
}

void CKlaeranlage::InitAnzeige(int i, CTarveloObjekt* model)
{
    switch (GetTabellenTyp(i)) {
    case 1:
        // Columns 3 and 4 show balance volumes, whose unit follows the model's balance period;
        // without a model, period 0 is used.
        if (pListenInfo)
            for (int c : {3, 4})
                pListenInfo->SetTabellenFeldUnitWB(1, c, model ? model->iWBZeitraum : 0, 0);
        break;
    case 2:
    case 3:
        CAbfluss::SetTabellenFeldNameFrachtBasis(pListenInfo, i, model, GetTabellenTyp(i) == 3);
        break;
    default:
        CKlaerBecken::InitAnzeige(i, model);
        break;
    }
}

UxString CKlaeranlage::GetTabellenText(int tabelle, int spalte)
{
    switch (GetTabellenTyp(tabelle)) {
    case 0:
        return NamensZelle(spalte, false);
    case 1:
        // Columns 0 to 2 are filled before a run as well; the ones after them are results and show
        // the not-calculated text until there are some.
        if (spalte > 2 && !bErgebnis)
            return NichtBerechnet();
        return BilanzZelle(spalte, true, 2);
    case 2:
        return GetTabellenTextFrachtBasis(spalte, 0);
    case 3:
        return GetTabellenTextFrachtBasis(spalte, 1);
    default:
        return UxString();
    }
}

int CKlaeranlage::SchreibeShapeKopf(CMoTableDesc& desc)
{
    CAbfluss::SchreibeShapeKopf(desc);
    return 1;
}

int CKlaeranlage::SchreibeShape(CMoRecordset& rs, int neu)
{
    // AddNew and Update enclose the base's field writes here, so the base is handed 0. Without a
    // new record, the current one is changed.
    if (neu)
        rs.AddNew();
    CAbfluss::SchreibeShape(rs, 0);
    rs.Update();
    return 1;
}
