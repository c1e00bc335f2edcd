/*
 * Moves characteristic curves between a treatment basin and the model's curve list, and gathers
 * small helpers for texts, table columns and archive strings. User curves are copied out of the
 * list when they are assigned and go back into it before the files are written. Curve pointers
 * come in by reference, so creating, replacing or deleting a curve updates the caller's own field.
 */
#include "model/treatment/TreatmentHilfen.h"

#include "model/container/TarveloObjekt.h"
#include "model/objects/DBFeldListe.h"
#include "model/objects/Fehler.h"
#include "model/objects/ListenInfo.h"
#include "model/rain/Kennlinie.h"
#include "model/rain/KennlinienListe.h"
#include "platform/Archive.h"

namespace treatment {

UxString Text(UINT id)
{
    return UxString(id);
}

UxString Getrimmt(UxString s)
{
    s.Trim();
    return s;
}

void EigeneKurve(CKennlinie*& kurve, int autom, const UxString& name, int art)
{
    // A missing user curve stays null here; it can still come from the model's list through
    // ZuordneKurve.
    if (autom && !kurve)
        kurve = new CKennlinie(name, art);
    if (kurve)
        kurve->setName(name);
}

void BenenneKurve(CKennlinie* kurve, UxString& name, const UxString& neu)
{
    name = neu;
    if (kurve)
        kurve->setName(name);
}

void ZuordneKurve(CTarveloObjekt* model, int autom, UxString& name, const UxString& neu, CKennlinie*& kurve)
{
    if (autom)
        return;
    // The new name holds even when the list has no such curve; the curve held so far is then kept.
    name = neu;
    NimmKurve(model, name, kurve);
}

void PruefeKurve(CKennlinie* kurve, int code, const UxString& element)
{
    if (!kurve)
        throw CFehler(static_cast<UINT>(code), FEHLER_MODELL, 5009, element);
    kurve->CheckData(code, 1, 1);
}

void SetzeSpalten(CListenInfo* info, std::initializer_list<Spalte> spalten)
{
    for (const Spalte& s : spalten) {
        CFeldInfo f(s.breite, s.format, s.titel, s.einheit, s.zeigen);
        info->SetTabellenFelder(s.t, s.c, f);
    }
}

CDBFeldListe* Registriere(CListenInfo* info, const char* klasse, UINT titel, int nummer)
{
    info->SetOrgTabellen();
    CTarveloObjekt::RegistriereListenInfo(info, klasse);
    auto* liste = new CDBFeldListe(titel, nummer);
    CTarveloObjekt::ListDBListe.push_back(liste);
    return liste;
}

bool NimmKurve(CTarveloObjekt* model, const UxString& name, CKennlinie*& kurve)
{
    if (!model || !model->KennlinieListe)
        return false;
    CKennlinie* k = model->KennlinieListe->find(name);
    // A list entry that already is this curve must be left alone: below it would be copied onto
    // itself and deleted, leaving the caller a dangling pointer.
    if (!k || k == kurve)
        return false;
    if (!kurve)
        kurve = new CKennlinie(k);
    else
        kurve->KopiereWerte(k);
    kurve->setName(name);
    // Out of the list first, so that the list keeps no pointer to the deleted curve.
    k->LoescheAusListe(model);
    LoescheKurve(k);
    return true;
}

void TrageKurveEin(CTarveloObjekt* model, CKennlinie* kurve, int autom)
{
    if (model && kurve && !autom)
        kurve->EinfuegeInListe(model);
}

void Zwei(CKennlinie* kurve, double x0, double y0, double x1, double y1)
{
    if (!kurve)
        return;
    const double x[2] = {x0, x1};
    const double y[2] = {y0, y1};
    kurve->UebertrageFeld(2, x, y);
}

void Konstant(CKennlinie* kurve, double x0, double x1, double y)
{
    Zwei(kurve, x0, y, x1, y);
}

void LoescheKurve(CKennlinie*& kurve)
{
    delete kurve;
    kurve = nullptr;
}

void LeseKurve(CArchive& ar, CKennlinie*& kurve)
{
    if (CKennlinie* k = ReadOwned<CKennlinie>(ar)) {
        delete kurve;
        kurve = k;
    }
}

UxString LeseText(CArchive& ar)
{
    CString s;
    ar >> s;
    return UxString(s);
}

void SchreibeText(CArchive& ar, const UxString& s)
{
    ar << static_cast<const CString&>(s);
}

} // namespace treatment
