// The database fields every flow element shares: matched by name and 1-based position, each
// writer and reader starting where the previous class of the element's chain ended.
#include "model/flow/Abfluss.h"
#include "model/flow/KnotenHilfen.h"
#include "model/objects/DBFeldListe.h"
#include "model/objects/Global.h"
#include "model/retention/MRFlaeche.h"

#include <iterator>
#include <string>

using knoten::Text;

namespace {

// The record holds 24 load pairs whatever the model's number of pollutants, so its end stays fixed
// at p + 8 + 48 = p + 56.
constexpr int MAX_STOFF_FELDER = 24;

bool MitFrachten(int host)
{
    return host == 4 || host == 7 || host == 8;
}

// "Fzu,1" … "Fab,24": the title string followed by the pollutant's number.
UxString FrachtFeld(UINT titel, int k)
{
    return Text(titel) + UxString(std::to_string(k).c_str());
}

// The host-6 record: the target, the water balance and the further targets.
constexpr int kWBFelder = 7;
// With seven further targets this is 14: they take p + 8 to p + 14, and an appended pair follows
// at p + 15 and p + 16.
constexpr int kWBEnde = kWBFelder + static_cast<int>(std::size(CAbfluss::kNebenziele));

// Whether the host-6 record starting behind position `p` carries the two appended fields.
bool MitWBAnhang(const CDBFeldListe* liste, int p)
{
    // Both names are compared because another class's fields may stand at these positions.
    // Counting two fields that are not there would shift the start of the next class.
    const CDBFeldInfo* typ = liste ? liste->GetFeld(p + kWBEnde + 1) : nullptr;
    const CDBFeldInfo* flaeche = liste ? liste->GetFeld(p + kWBEnde + 2) : nullptr;
    return typ && flaeche && typ->sName == "TypNr" && flaeche->sName == "FlaecheWB";
}

} // namespace

// The order of the AddFeld and AddTail calls is the layout itself: SchreibeDBFelder and
// LeseDBFelder address the fields by offsets from the end of the CObjekt part, so a field inserted
// here has to shift the offsets there.
void CAbfluss::ErzeugeDBFelder(CDBFeldListe* liste)
{
    if (!liste)
        return;
    CObjekt::ErzeugeDBFelder(liste);
    liste->AddFeld("ZielName", DBFELD_TEXT, 40);
    if (iCallingProgramm_g == 6) {
        liste->AddFeld("Qzu", DBFELD_DOUBLE, 15, 3);
        liste->AddFeld("ProzVerd", DBFELD_DOUBLE, 10, 3);
        liste->AddFeld("ProzVers", DBFELD_DOUBLE, 10, 3);
        liste->AddFeld("ProzQab", DBFELD_DOUBLE, 10, 3);
        liste->AddFeld("Ages", DBFELD_DOUBLE, 15, 3);
        liste->AddFeld("Fl_Typ", DBFELD_TEXT, 40);
        // The record holds one target: the others (overflow, throttle, treated outflow, the
        // catchment's four) follow it, so that an element comes back from its table whole.
        for (Nebenziel art : kNebenziele)
            liste->AddFeld(NebenzielFeld(art), DBFELD_TEXT, 40)->bAnhang = true;
        return;
    }
    for (UINT id = 2307; id <= 2310; ++id)
        liste->AddTail(new CDBFeldInfo(id, DBFELD_DOUBLE, 15, 3));
    if (!MitFrachten(iCallingProgramm_g))
        return;
    liste->AddFeld("Untertabelle_FBILANZ2", DBFELD_INT, 10);
    liste->AddTail(new CDBFeldInfo(1122u, DBFELD_TEXT, 30, 0));
    liste->AddTail(new CDBFeldInfo(1780u, DBFELD_TEXT, 40, 0));
    // Pair k lies at p + 7 + 2k and p + 8 + 2k: the first at p + 9 and p + 10, the 24th at p + 55
    // and p + 56.
    for (int k = 1; k <= MAX_STOFF_FELDER; ++k) {
        liste->AddTail(new CDBFeldInfo(FrachtFeld(1667, k), DBFELD_DOUBLE, 10, 3));
        liste->AddTail(new CDBFeldInfo(FrachtFeld(1662, k), DBFELD_DOUBLE, 10, 3));
    }
}

void CAbfluss::ErzeugeDBFelderTabelle(CDBFeldListe* liste)
{
    ErzeugeDBFelder(liste);
    // Appended behind the record: what the water-balance layout holds besides, so that the
    // elements come back from the table as they went (type number, own area in ha). Records
    // that go on behind the flow element's fields do not carry them.
    if (liste && iCallingProgramm_g == 6) {
        // MitWBAnhang looks for this pair directly behind the further targets and in this order; a
        // field put in between would leave the pair out of the record's count.
        liste->AddFeld("TypNr", DBFELD_INT, 5)->bAnhang = true;
        liste->AddFeld("FlaecheWB", DBFELD_DOUBLE, 15, 6)->bAnhang = true;
    }
}

// The table's creation, the writer and the reader take the column names from here, so the three
// stay in step when a name changes.
const char* CAbfluss::NebenzielFeld(Nebenziel art)
{
    switch (art) {
    case Nebenziel::Ueberlauf: return "ZielUeb";
    case Nebenziel::Drossel: return "ZielDross";
    case Nebenziel::Klaerung: return "ZielKlaer";
    case Nebenziel::Basisabfluss: return "ZielBasis";
    case Nebenziel::Interflow: return "ZielInter";
    case Nebenziel::Direktinterflow: return "ZielDInter";
    case Nebenziel::Natur: return "ZielNatur";
    }
    return "";
}

void CAbfluss::ErzeugeDBFelderObjekt(CDBFeldListe* liste)
{
    if (!liste)
        return;
    liste->AddTail(new CDBFeldInfo(1780u, DBFELD_TEXT, 40, 0));
    for (UINT id = 2307; id <= 2310; ++id)
        liste->AddTail(new CDBFeldInfo(id, DBFELD_DOUBLE, 15, 3));
}

// Returns the position of the record's last field, from which the next class goes on counting.
// That end is worked out before the list is tested, so a call without a list still gives it.
int CAbfluss::SchreibeDBFelder(CDBFeldListe* liste, int n)
{
    const int host = iCallingProgramm_g;
    const int p = CObjekt::SchreibeDBFelder(liste, n);
    const int ende = host == 6 ? p + kWBEnde + (MitWBAnhang(liste, p) ? 2 : 0)
                     : MitFrachten(host) ? p + 8 + 2 * MAX_STOFF_FELDER
                                         : p + 5;
    if (!liste)
        return ende;
    liste->SetValue(UxString("ZielName"), sNameZiel, p + 1);
    if (host == 6) {
        liste->SetValue(UxString("Qzu"), fQzuWB, p + 2);
        liste->SetValue(UxString("ProzVerd"), ProzVerd, p + 3);
        liste->SetValue(UxString("ProzVers"), ProzVers, p + 4);
        liste->SetValue(UxString("ProzQab"), ProzQab, p + 5);
        liste->SetValue(UxString("Ages"), getWBFlaecheGesamt(), p + 6);
        UxString flaechenTyp;
        if (isTypeOf() == TYP_FLAECHE)
            if (auto* f = dynamic_cast<CMRFlaeche*>(this))
                flaechenTyp = f->getNameABP();
        liste->SetValue(UxString("Fl_Typ"), flaechenTyp, p + 7);
        int q = p + kWBFelder;
        // q starts at p + 7 and is raised for a target the element lacks as well, which gets an
        // empty text. After the loop q equals p + kWBEnde, the base of the appended pair.
        for (Nebenziel art : kNebenziele)
            liste->SetValue(UxString(NebenzielFeld(art)), HatNebenziel(art) ? getNebenziel(art) : UxString(), ++q);
        liste->SetValue(UxString("TypNr"), GetWBTypNummer(), q + 1);
        liste->SetValue(UxString("FlaecheWB"), GetWBFlaecheHa(), q + 2);
        return ende;
    }
    liste->SetValue(2307u, fSumZulauf, p + 2);
    liste->SetValue(2308u, fSumAblauf, p + 3);
    liste->SetValue(2309u, fMaxZulauf, p + 4);
    liste->SetValue(2310u, fMaxAblauf, p + 5);
    if (!MitFrachten(host))
        return ende;
    liste->SetValue(UxString("Untertabelle_FBILANZ2"), 2900, p + 6);
    // Host 8 sets none of the remaining fields here, but ende includes them, so the next class
    // starts behind the complete layout.
    if (host == 8)
        return ende;
    liste->SetValue(1122u, sTypName, p + 7);
    liste->SetValue(1780u, sName, p + 8);
    // Pollutants beyond the 24th have no field and are left out. With three pollutants p + 9 to p
    // + 14 are set, and the result stays p + 56.
    const int n2 = std::min(GetAnzahlStoffe(), MAX_STOFF_FELDER);
    for (int k = 0; k < n2; ++k) {
        liste->SetValue(FrachtFeld(1667, k + 1), Wert(pSumFZulauf, k), p + 9 + 2 * k);
        liste->SetValue(FrachtFeld(1662, k + 1), Wert(pSumFAblauf, k), p + 10 + 2 * k);
    }
    return ende;
}

// Takes back less than the writer puts out: the balance values and sums are passed over, while the
// returned position covers the full record. It fills the target's name sNameZiel and leaves the
// link pZiel as it is.
int CAbfluss::LeseDBFelder(CDBFeldListe* liste, int n)
{
    const int host = iCallingProgramm_g;
    const int p = CObjekt::LeseDBFelder(liste, n);
    const int ende = host == 6 ? p + kWBEnde + (MitWBAnhang(liste, p) ? 2 : 0)
                     : MitFrachten(host) ? p + 8 + 2 * MAX_STOFF_FELDER
                                         : p + 5;
    if (!liste)
        return ende;
    liste->GetValue(UxString("ZielName"), sNameZiel, p + 1);
    if (host == 6) {
        int q = p + kWBFelder;
        // A table of the original layout has none of them: the element keeps its own.
        for (Nebenziel art : kNebenziele) {
            const UxString feld(NebenzielFeld(art));
            UxString name;
            // The column is read before the element is asked whether it has such a target, because
            // ++q has to count the field in both cases.
            liste->GetValue(feld, name, ++q);
            if (HatNebenziel(art) && liste->IstBelegt(feld, q))
                setNebenziel(art, name);
        }
    }
    if (host == 4 || host == 7) {
        liste->GetValue(1122u, sTypName, p + 7);
        liste->GetValue(1780u, sName, p + 8);
    }
    return ende;
}

int CAbfluss::SchreibeDBFelderObjekt(CDBFeldListe* liste, int n)
{
    if (!liste)
        return n + 8;
    liste->SetValue(1780u, sName, n + 1);
    liste->SetValue(2300u, getNameNachAblauf(), n + 2);
    liste->SetValue(2301u, getNameNachSicker(), n + 3);
    liste->SetValue(2302u, getNameNachUeber(), n + 4);
    liste->SetValue(2303u, getGKKRechts(), n + 5);
    liste->SetValue(2304u, getGKKHoch(), n + 6);
    // Without a linked target the coordinates are written as zeros, so the two positions hold a
    // value either way.
    if (pZiel) {
        liste->SetValue(2305u, pZiel->getGKKRechts(), n + 7);
        liste->SetValue(2306u, pZiel->getGKKHoch(), n + 8);
    } else {
        liste->SetValue(2305u, 0, n + 7);
        liste->SetValue(2306u, 0, n + 8);
    }
    return n + 8;
}

// The CObjekt fields stand in this record twice, once at the front and once inside the CAbfluss
// part behind the three node fields. Names alone do not tell them apart, hence the running
// position in the writer and the reader.
void CAbfluss::ErzeugeDBFelderKnoten(CDBFeldListe* liste)
{
    if (!liste)
        return;
    CObjekt::ErzeugeDBFelder(liste);
    liste->AddFeld("Ages(m2)", DBFELD_DOUBLE, 10, 3);
    liste->AddFeld("Au(m2)", DBFELD_DOUBLE, 10, 3);
    liste->AddFeld("Untertabelle_ABFLUSS", DBFELD_INT, 10);
    CAbfluss::ErzeugeDBFelder(liste);
    CObjekt::ErzeugeAusG(liste);
}

int CAbfluss::SchreibeDBFelderKnoten(CDBFeldListe* liste, int n)
{
    const int p = CObjekt::SchreibeDBFelder(liste, n);
    if (liste) {
        // The areas are held in hectares and stored in square metres: 1.5 ha is written as 15000.
        liste->SetValue(UxString("Ages(m2)"), fFlaecheRekursiv * 10000.0, p + 1);
        liste->SetValue(UxString("Au(m2)"), fFlaecheRedRekursiv * 10000.0, p + 2);
        liste->SetValue(UxString("Untertabelle_ABFLUSS"), 2802, p + 3);
    }
    const int q = CAbfluss::SchreibeDBFelder(liste, p + 3);
    return knoten::SchreibeAusgabeFelder(*this, liste, q);
}

int CAbfluss::LeseDBFelderKnoten(CDBFeldListe* liste, int n)
{
    const int p = CObjekt::LeseDBFelder(liste, n);
    if (liste) {
        // Starting from the current areas means that a field GetValue does not fill is converted
        // back to what the element held before.
        double ages = fFlaecheRekursiv * 10000.0;
        double au = fFlaecheRedRekursiv * 10000.0;
        liste->GetValue(UxString("Ages(m2)"), ages, p + 1);
        liste->GetValue(UxString("Au(m2)"), au, p + 2);
        fFlaecheRekursiv = ages * 0.0001;
        fFlaecheRedRekursiv = au * 0.0001;
    }
    const int q = CAbfluss::LeseDBFelder(liste, p + 3);
    return knoten::LeseAusgabeFelder(*this, liste, q);
}
