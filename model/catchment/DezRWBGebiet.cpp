/*
 * Keeps a network element that holds data only and does no work in a simulation step. Its target,
 * second element and parameter set are stored by name, and Zuordnen turns the names into pointers,
 * so it has to run after a record is read or a file is loaded. Construction with a model enters
 * the element in the model's list for this type, and LoescheAusListe or the destructor takes it
 * out again.
 */
#include "model/catchment/DezRWBGebiet.h"

#include "base/UxCSV.h"
#include "model/catchment/AbflBildParamDezRWB.h"
#include "model/container/TarveloObjekt.h"
#include "model/objects/Global.h"
#include "model/objects/ObjektListe.h"

IMPLEMENT_SERIAL(CDezRWBGebiet, CAbfluss, 1)
IMPLEMENT_OBJEKT_STATICS(CDezRWBGebiet)

CDezRWBGebiet::CDezRWBGebiet() : CAbfluss()
{
    CDezRWBGebiet::Init1();
}

CDezRWBGebiet::CDezRWBGebiet(CTarveloObjekt* model, UxString name) : CAbfluss(model, name)
{
    if (model && model->DezRWBGebietListe)
        model->DezRWBGebietListe->AddTail(this);
    CDezRWBGebiet::Init1();
}

CDezRWBGebiet::CDezRWBGebiet(CTarveloObjekt* model, UxCSVInput& in, int art, double version) : CAbfluss(model)
{
    if (model && model->DezRWBGebietListe)
        model->DezRWBGebietListe->AddTail(this);
    // Init1 has to come before the reading: it sets the defaults that the record then overwrites,
    // and a record with the name alone leaves the other fields at them.
    CDezRWBGebiet::Init1();
    if (art == 1)
        LeseZuzerObjekt(in, version);
    else
        LeseObjekt(in, version);
}

CDezRWBGebiet::~CDezRWBGebiet()
{
    if (pTarveloObjekt && pTarveloObjekt->DezRWBGebietListe)
        pTarveloObjekt->DezRWBGebietListe->remove(this);
}

void CDezRWBGebiet::Init1()
{
    sTypName = UxString(2820u);
    sKurzName = UxString(4017u);
    iTyp = TYP_DEZRWBGEBIET;
    sNameElement2.Empty();
    sNameParameter.Empty();
    pElement2 = nullptr;
    pParameter = nullptr;
    fWert = 0.0;
    fArbeit[0] = fArbeit[1] = 0.0;
    // The test for n > 0 keeps a negative count from turning into a huge size in the cast; without
    // a model the vector stays empty.
    const int n = pTarveloObjekt ? pTarveloObjekt->iAnzStoffe : 0;
    cFracht.assign(n > 0 ? static_cast<size_t>(n) : 0u, 0.0);
}

void CDezRWBGebiet::EinfuegeInListe(CTarveloObjekt* model)
{
    CAbfluss::EinfuegeInListe(model);
    if (model && model->DezRWBGebietListe)
        model->DezRWBGebietListe->AddTail(this);
}

void CDezRWBGebiet::LoescheAusListe()
{
    CAbfluss::LoescheAusListe();
    if (pTarveloObjekt && pTarveloObjekt->DezRWBGebietListe)
        pTarveloObjekt->DezRWBGebietListe->remove(this);
}

void CDezRWBGebiet::Zuordnen()
{
    // Cleared first, so that a missing list or an early return leaves no pointer from an earlier
    // call.
    pZiel = nullptr;
    pElement2 = nullptr;
    pParameter = nullptr;
    if (!pTarveloObjekt)
        return;
    if (CObjektListe* l = pTarveloObjekt->AbflussListe) {
        pZiel = sNameZiel.IsEmpty() ? nullptr : dynamic_cast<CAbfluss*>(l->find(sNameZiel));
        pElement2 = sNameElement2.IsEmpty() ? nullptr : dynamic_cast<CAbfluss*>(l->find(sNameElement2));
    }
    if (CObjektListe* l = pTarveloObjekt->AbflBildParamDezentralListe)
        pParameter = sNameParameter.IsEmpty() ? nullptr : dynamic_cast<CAbflBildParamDezRWB*>(l->find(sNameParameter));
}

int CDezRWBGebiet::CheckData(int code)
{
    CAbfluss::CheckData(code);
    return 1;
}

void CDezRWBGebiet::SchreibeObjekt(UxCSVOutput& out, int)
{
    try {
        // After the keyword the order is the one LeseObjekt reads, so both have to change
        // together.
        out << sTypName << sName << sNameZiel << sNameElement2 << sNameParameter << fWert << fRechts << fHoch;
        out.nextline();
    } catch (UxCSVOutput::Failure&) {
        SchreibFehler(out);
    }
}

void CDezRWBGebiet::LeseObjekt(UxCSVInput& in, double)
{
    try {
        in >> sName >> sNameZiel >> sNameElement2 >> sNameParameter >> &fWert >> &fRechts >> &fHoch;
    } catch (UxCSVInput::Failure&) {
        LeseFehler(in);
    }
}

void CDezRWBGebiet::LeseZuzerObjekt(UxCSVInput& in, double)
{
    try {
        in >> sName;
    } catch (UxCSVInput::Failure&) {
        LeseFehler(in);
    }
}

UxString CDezRWBGebiet::GetTabellenText(int, int spalte)
{
    return spalte == 0 ? sName : UxString(1161u);
}

void CDezRWBGebiet::Serialize(CArchive& ar)
{
    CAbfluss::Serialize(ar);
    // A file without the extension ends after the base record, and the fields below keep their
    // values.
    if (!DateiHatErweiterung())
        return;
    if (ar.IsStoring()) {
        ar << static_cast<const CString&>(sNameElement2) << static_cast<const CString&>(sNameParameter) << fWert;
    } else {
        CString e, p;
        ar >> e >> p >> fWert;
        sNameElement2 = e;
        sNameParameter = p;
    }
}
