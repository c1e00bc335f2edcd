// The general settings read from the parameter file of the older fixed-column programs and
// from the system file of the outside program.
#include "model/objects/Allgemein.h"

#include "base/UxCSV.h"
#include "base/UxFortran.h"
#include "model/container/TarveloObjekt.h"
#include "model/objects/Fehler.h"

CAllgemein::CAllgemein(CTarveloObjekt* model, UxFortranInput& in) : TModellText(model)
{
    auto* vorher = model ? model->pAllgemein : nullptr;
    if (model)
        model->pAllgemein = this;
    CAllgemein::Init1();
    try {
        LeseFortranObjekt(in);
    } catch (...) {
        // A throwing constructor runs no destructor of its own: the lists must not keep it.
        LoescheAusListe();
        if (model && model->pAllgemein == this)
            model->pAllgemein = vorher;
        throw;
    }
}

int CAllgemein::LeseFortranObjekt(UxFortranInput& in)
{
    UxString beginn, ende;
    int schritt = 0;
    const int zeile = static_cast<int>(in.lineNumber());
    try {
        in.readftn(beginn, 10);
        in.X(1);
        in.readftn(ende, 10);
        in.X(1);
        in.readftn(&schritt, 3);
        in.nextline();
    } catch (UxFortranInput::Failure&) {
        throw CFehler(0, FEHLER_LESEN, 5064u, static_cast<int>(in.lineNumber()));
    }
    if (!ZeitschrittLesbar(schritt))
        throw CFehler(0, FEHLER_LESEN, 5064u, zeile);
    datBeginn = UxDate(beginn.Trim(), 0, '.');
    datEnde = UxDate(ende.Trim(), 0, '.');
    iZeitschritt = schritt;
    if (pTarveloObjekt) {
        pTarveloObjekt->iZeitschrittMin = schritt;
        pTarveloObjekt->iEinstellung = 1;
    }
    return 0;
}

void CAllgemein::LeseZuzerObjekt(UxCSVInput& in, double version)
{
    UxString beginn, ende, frei;
    const bool neu = version >= 6.0;
    int schritt = iZeitschritt;
    try {
        in >> &schritt;
        // A step out of range is a bad line: the record is dropped and the model keeps its own.
        if (!ZeitschrittLesbar(schritt)) {
            LeseFehler(in);
            return;
        }
        iZeitschritt = schritt;
        in >> &fKAFaktor >> beginn;
        if (neu)
            in >> frei;
        in >> ende;
        for (int i = 0; neu && i < 5; ++i)
            in >> frei;
        in >> &iFremd2 >> &iFremd1 >> sFremd >> &fEinstauvolumen >> sRechenlauf >> sRechenlauf2 >> &fFremd >>
            &bVerdunstung;
    } catch (UxCSVInput::Failure&) {
        LeseFehler(in);
    }
    if (pTarveloObjekt)
        pTarveloObjekt->iZeitschrittMin = iZeitschritt;
    datBeginn = UxDate(beginn, 0, '.');
    datEnde = UxDate(ende, 0, '.');
}
