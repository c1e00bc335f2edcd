// The swale-trench base's records: the swale travels inside the element's CSV line, archive
// and database record; it has none of its own.
#include "base/UxCSV.h"
#include "map/Kartavo.h"
#include "model/container/TarveloObjekt.h"
#include "model/infiltration/BodenSpeicher.h"
#include "model/infiltration/MRBasisElement.h"
#include "model/infiltration/Mulde.h"
#include "model/objects/DBFeldListe.h"
#include "model/objects/Global.h"
#include "platform/MoData.h"

namespace {

// The title line, the record and the reader each ask this one test, so within a host the extra
// column is in all three or in none. If one of them skipped it, the soil storage's fields behind
// it would move by one position.
bool MitAsAred()
{
    const int h = iCallingProgramm_g;
    return h != 1 && h != 3 && h != 5 && h != 6;
}

} // namespace

// ---- CSV record ----

void CMRBasisElement::SchreibeKopfTeile(UxCSVOutput& out)
{
    // The qualified call keeps out of virtual dispatch: an unqualified one would end in this
    // class's SchreibeObjektKopf, which calls SchreibeKopfTeile again without end.
    CRigoleBasis::SchreibeObjektKopf(out, 0);
    CMulde* m = pMulde;
    // Stands in when the element has no swale, so that the line keeps its swale columns at the
    // same positions. It lives on the stack and never becomes the element's part.
    CMulde leer;
    if (!m)
        m = &leer;
    m->CVerdunstSickerBecken::SchreibeObjektKopf(out, 0);
    try {
        out << UxString(1872u) << UxString(1855u) << UxString(1797u);
        if (MitAsAred())
            out << UxString(1549u);
    } catch (UxCSVOutput::Failure&) {
        SchreibFehler(out);
    }
    if (CBodenSpeicher* b = m->GetBodenSpeicher())
        b->SchreibeObjektKopf(out, 0);
}

// Writes the values in the column order of SchreibeKopfTeile: trench, swale basin, bottom length,
// bottom width, slope, perhaps fAsAred, then the soil storage. LeseObjekt takes them in the same
// order, so a new column has to go into all three.
void CMRBasisElement::SchreibeTeile(UxCSVOutput& out)
{
    CRigoleBasis::SchreibeObjekt(out, 0);
    CMulde* m = pMulde;
    CMulde leer;
    if (!m)
        m = &leer;
    m->CVerdunstSickerBecken::SchreibeObjekt(out, 0);
    try {
        out << m->fSohlLaenge << m->fSohlBreite << m->fNeigung;
        if (MitAsAred())
            out << m->fAsAred;
    } catch (UxCSVOutput::Failure&) {
        SchreibFehler(out);
    }
    // The storage's values come last because they are optional: without a storage the record just
    // ends earlier and nothing behind them moves.
    if (CBodenSpeicher* b = m->GetBodenSpeicher())
        b->SchreibeObjekt(out, 0);
}

void CMRBasisElement::SchreibeObjektKopf(UxCSVOutput& out, int)
{
    try {
        out << UxString("REM_") + UxString(kSchluesselEigen);
    } catch (UxCSVOutput::Failure&) {
        SchreibFehler(out);
    }
    SchreibeKopfTeile(out);
    try {
        out.nextline();
    } catch (UxCSVOutput::Failure&) {
        SchreibFehler(out);
    }
    // SchreibeObjekt writes the title line while this flag is set. Clearing it here gives one
    // title line ahead of the first record and none before the later ones.
    bAusgabeKopf = 0;
}

void CMRBasisElement::SchreibeObjekt(UxCSVOutput& out, int)
{
    if (bAusgabeKopf)
        SchreibeObjektKopf(out, 0);
    try {
        out << UxString(kSchluesselEigen);
    } catch (UxCSVOutput::Failure&) {
        SchreibFehler(out);
    }
    SchreibeTeile(out);
    try {
        out.nextline();
    } catch (UxCSVOutput::Failure&) {
        SchreibFehler(out);
    }
}

void CMRBasisElement::LeseObjekt(UxCSVInput& in, double version)
{
    CRigoleBasis::LeseObjekt(in, version);
    // The record's swale replaces the one a constructor made.
    SetzeMulde(NeueMulde());
    // Fetched only after SetzeMulde, since a pointer taken earlier could still mean the swale that
    // was replaced.
    CMulde* m = pMulde;
    try {
        m->CVerdunstSickerBecken::LeseObjekt(in, version);
        in >> &m->fSohlLaenge >> &m->fSohlBreite >> &m->fNeigung;
        if (MitAsAred())
            in >> &m->fAsAred;
    } catch (UxCSVInput::Failure&) {
        // After a failed field the position in the line is no longer certain, so the soil storage
        // is not read. Values taken before the failure stay in the swale.
        LeseFehler(in);
        return;
    }
    if (CBodenSpeicher* b = m->GetBodenSpeicher())
        b->LeseObjekt(in, version);
}

void CMRBasisElement::LeseZuzerObjekt(UxCSVInput&, double)
{
}

// ---- Archive ----

void CMRBasisElement::Serialize(CArchive& ar)
{
    const double v = fVersionsNummerDatei_g;
    // The small margin makes a version that was stored as a hair under 3.303 through rounding
    // still count as the newer layout.
    const bool alt = v < 3.303 - 1e-9;
    if (alt)
        CBecken::Serialize(ar);
    else
        CRigoleBasis::Serialize(ar);
    if (ar.IsStoring()) {
        // The 0.0 holds a place that the loading branch reads into `reserve`; dropping it on one
        // side would shift the swale object behind it.
        ar << fNBem << 0.0;
        ar << static_cast<const CObject*>(pMulde);
        if (alt) {
            // The older layout kept the trench values in an object of their own.
            CRigoleBasis rigole;
            rigole.CRigoleBasis::operator=(static_cast<CRigoleBasis*>(this));
            ar << static_cast<const CObject*>(&rigole);
        }
        return;
    }
    double reserve = 0.0;
    ar >> fNBem >> reserve;
    // Read into the swale the default constructor made, rather than into a second one.
    SetzeMulde(ReadOwnedInto<CMulde>(ar, pMulde));
    if (alt) {
        CRigoleBasis* rigole = ReadOwned<CRigoleBasis>(ar);
        if (rigole) {
            // The assignment from the carrier object may replace the name, so the element's own is
            // kept aside and put back.
            const UxString name = sName;
            CRigoleBasis::operator=(rigole);
            sName = name;
            ar.DiscardObject(rigole);
        }
    }
}

// ---- Database fields ----

void CMRBasisElement::ErzeugeDBFelder(CDBFeldListe* liste)
{
    if (!liste)
        return;
    liste->AddFeld("Untertabelle_RIGOLE", DBFELD_INT, 10, 0);
    CRigoleBasis::ErzeugeDBFelder(liste);
    liste->AddFeld("Untertabelle_MULDE", DBFELD_INT, 10, 0);
    CMulde::ErzeugeDBFelder(liste);
}

// `n` is the position of the last field used, and the return value the new last one. With n = 10
// the trench marker goes to 11 and the trench follows it; if the trench returns 40, the swale
// marker goes to 41. The element must own a swale here.
int CMRBasisElement::SchreibeDBFelder(CDBFeldListe* liste, int n)
{
    if (!liste)
        return n;
    liste->SetValue(UxString("Untertabelle_RIGOLE"), 2861, n + 1);
    const int r = CRigoleBasis::SchreibeDBFelder(liste, n + 1);
    liste->SetValue(UxString("Untertabelle_MULDE"), 2851, r + 1);
    pMulde->sEigentuemer = sTypName;
    return pMulde->SchreibeDBFelder(liste, r + 1);
}

int CMRBasisElement::LeseDBFelder(CDBFeldListe* liste, int n)
{
    if (!liste)
        return n;
    // The + 1 steps over the marker field that SchreibeDBFelder put before each part; its value is
    // not looked at.
    const int r = CRigoleBasis::LeseDBFelder(liste, n + 1);
    return pMulde->LeseDBFelder(liste, r + 1);
}

// ---- Map record ----

int CMRBasisElement::SchreibeShapeKopf(CMoTableDesc& desc)
{
    desc.SetFieldCount(1);
    desc.SetFieldName(0, "Name");
    desc.SetFieldType(0, MoFieldText);
    desc.SetFieldLength(0, 16);
    return 1;
}

int CMRBasisElement::SchreibeShape(CMoRecordset& rs, int neu)
{
    CMoFields felder = rs.GetFields();
    if (neu)
        rs.AddNew();
    SetValue(felder, "Name", sName.c_str());
    rs.Update();
    return 1;
}

void CMRBasisElement::SchreibeKopfMitSchluessel(UxCSVOutput& out, UINT schluessel, int& kopf)
{
    try {
        out << UxString("REM_") + UxString(schluessel);
    } catch (UxCSVOutput::Failure&) {
        SchreibFehler(out);
    }
    SchreibeKopfTeile(out);
    try {
        out.nextline();
    } catch (UxCSVOutput::Failure&) {
        SchreibFehler(out);
    }
    // `kopf` is the caller's own flag, so a derived class gets its title line once, independently
    // of bAusgabeKopf.
    kopf = 0;
}

void CMRBasisElement::SchreibeSatzMitSchluessel(UxCSVOutput& out, UINT schluessel, const int& kopf)
{
    // A virtual call on purpose: the derived class writes the title line with its own keyword and
    // clears its flag there, which is why `kopf` can be const here.
    if (kopf)
        SchreibeObjektKopf(out, 0);
    try {
        out << UxString(schluessel);
    } catch (UxCSVOutput::Failure&) {
        SchreibFehler(out);
    }
    SchreibeTeile(out);
    try {
        out.nextline();
    } catch (UxCSVOutput::Failure&) {
        SchreibFehler(out);
    }
}

void CMRBasisElement::ErzeugeDBFelderElement(CDBFeldListe* liste)
{
    if (!liste)
        return;
    // The writing and reading counterparts below branch on the same host number. The three have to
    // agree, or values would land in fields of the other layout.
    if (iCallingProgramm_g == 6) {
        CAbfluss::ErzeugeDBFelder(liste);
        return;
    }
    CObjekt::ErzeugeDBFelder(liste);
    CMRBasisElement::ErzeugeDBFelder(liste);
}

int CMRBasisElement::SchreibeDBFelderElement(CDBFeldListe* liste, int n)
{
    if (iCallingProgramm_g == 6)
        return CAbfluss::SchreibeDBFelder(liste, n);
    if (!liste)
        return n;
    // The object's fields come first, and the position returned is where the two parts carry on,
    // the order in which ErzeugeDBFelderElement adds them.
    const int r = CObjekt::SchreibeDBFelder(liste, n);
    return CMRBasisElement::SchreibeDBFelder(liste, r);
}

int CMRBasisElement::LeseDBFelderElement(CDBFeldListe* liste, int n)
{
    if (iCallingProgramm_g == 6)
        return LeseDBFelderWB(liste, n);
    if (!liste)
        return n;
    const int r = CObjekt::LeseDBFelder(liste, n);
    return CMRBasisElement::LeseDBFelder(liste, r);
}

