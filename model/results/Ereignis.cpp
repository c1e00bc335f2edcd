#include "model/results/Ereignis.h"
#include "platform/Number.h"

#include "base/UxCSV.h"
#include "model/objects/Fehler.h"
#include "model/rain/VolumenFunktionen.h"

#include <algorithm>

IMPLEMENT_SERIAL(CEreignis, CObject, 1)

CEreignis::CEreignis() { Init1(); }

CEreignis::CEreignis(CTarveloObjekt* model) : pTarveloObjekt(model) { Init1(); }

CEreignis::CEreignis(CTarveloObjekt* model, const CEreignis& vorlage)
    : cDatumBeginn(vorlage.cDatumBeginn), cDatumEnde(vorlage.cDatumEnde), cZeitBeginn(vorlage.cZeitBeginn),
      cZeitEnde(vorlage.cZeitEnde), pTarveloObjekt(model)
{
    Init1();
}

void CEreignis::Init1()
{
    iNummer = 0;
    iImage = EREIGNIS_IMAGE;
}

CEreignis& CEreignis::operator=(CEreignis* quelle)
{
    if (!quelle || quelle == this) return *this;
    SetBeginn(quelle->cDatumBeginn, quelle->cZeitBeginn);
    SetEnde(quelle->cDatumEnde, quelle->cZeitEnde);
    BerechneDauer();
    return *this;
}

CEreignis* CEreignis::Kopie()
{
    auto* e = new CEreignis(pTarveloObjekt);
    *e = this;
    return e;
}

void CEreignis::SetBeginn(const UxDate& datum, const UxTime& zeit)
{
    cDatumBeginn.set(datum.day(), datum.month(), datum.year());
    cZeitBeginn.set(zeit.hour(), zeit.minute(), zeit.second(), 0);
}

void CEreignis::SetEnde(const UxDate& datum, const UxTime& zeit)
{
    cDatumEnde.set(datum.day(), datum.month(), datum.year());
    cZeitEnde.set(zeit.hour(), zeit.minute(), zeit.second(), 0);
}

void CEreignis::BerechneDauer()
{
    // An end before the begin (only a broken file has one) lasts nothing.
    iDauer = static_cast<unsigned int>(std::max(0, iMinutenDifferenz(cDatumBeginn, cZeitBeginn, cDatumEnde, cZeitEnde)));
}

double CEreignis::GetDauer()
{
    BerechneDauer();
    return static_cast<double>(iDauer);
}

UxString CEreignis::BeginnText() const
{
    return static_cast<UxString>(cDatumBeginn) + " " + static_cast<UxString>(cZeitBeginn);
}

UxString CEreignis::EndeText() const
{
    return static_cast<UxString>(cDatumEnde) + " " + static_cast<UxString>(cZeitEnde);
}

UxString CEreignis::GetTabellenText(int) { return UxString(); }

void CEreignis::SchreibFehler(UxCSVOutput& out)
{
    UxString datei = out.getName();
    throw CFehler(0, FEHLER_SCHREIBEN, datei);
}

UxString CEreignis::KopfSpalte(int spalte, bool dauerAusDaten)
{
    UxString s;
    switch (spalte) {
    case 0: s.Format("%3d", iNummer); break;
    case 1: s = static_cast<UxString>(cDatumBeginn); break;
    case 2: s = static_cast<UxString>(cZeitBeginn); break;
    case 3:
        if (dauerAusDaten)
            s = UxString(platform::FormatDouble("%7.0lf", GetDauer()));
        else
            s.Format("%7d", iDauer);
        break;
    default: break;
    }
    return s;
}

void CEreignis::SchreibeZeile(UxCSVOutput& out, int modus, const std::vector<double>& werte, const char* text)
{
    CEreignis::SchreibeObjekt(out, modus);
    try {
        if (text) out << text;
        for (double w : werte) out << w;
        out.nextline();
    } catch (UxCSVOutput::Failure&) {
        SchreibFehler(out);
    }
}

void CEreignis::SchreibeObjektKopf(UxCSVOutput& out, int)
{
    try {
        out << "";
    } catch (UxCSVOutput::Failure&) {
        SchreibFehler(out);
    }
}

void CEreignis::SchreibeObjekt(UxCSVOutput& out, int)
{
    BerechneDauer();
    try {
        out << BeginnText() << EndeText() << iDauer;
    } catch (UxCSVOutput::Failure&) {
        SchreibFehler(out);
    }
}

void CEreignis::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << static_cast<CString>(static_cast<UxString>(cDatumBeginn)) << static_cast<CString>(static_cast<UxString>(cZeitBeginn))
           << static_cast<CString>(static_cast<UxString>(cDatumEnde)) << static_cast<CString>(static_cast<UxString>(cZeitEnde));
        return;
    }
    CString db, zb, de, ze;
    ar >> db >> zb >> de >> ze;
    cDatumBeginn = UxString(db);
    cZeitBeginn = UxString(zb);
    cDatumEnde = UxString(de);
    cZeitEnde = UxString(ze);
    BerechneDauer();
}

// ---------------------------------------------------------------------------------------

CEreignis* CEreignisListe::GetAt(int i) const
{
    if (i < 0 || i >= GetCount()) return nullptr;
    return cListe[static_cast<std::size_t>(i)].pEreignis;
}

CEreignisListe::SEintrag CEreignisListe::Eintrag(CEreignis* e) const
{
    SEintrag n{e, 0.0};
    if (iMassKriterium != kGemischt) e->Kriterium(iMassKriterium, n.fMass);
    return n;
}

double CEreignisListe::Mass(int i, int kriterium)
{
    if (kriterium != iMassKriterium) {
        iMassKriterium = kriterium;
        for (SEintrag& n : cListe) n = Eintrag(n.pEreignis);
        MerkeLetztes();
    }
    if (i == GetCount() - 1) return fLetztesMass;
    return cListe[static_cast<std::size_t>(i)].fMass;
}

void CEreignisListe::AddTail(CEreignis* e)
{
    if (!e) return;
    e->bInListe = true;
    cListe.push_back(Eintrag(e));
    MerkeLetztes();
    iRangKriterium = kGemischt;
}

void CEreignisListe::InsertBefore(int i, CEreignis* e)
{
    if (!e) return;
    e->bInListe = true;
    i = std::clamp(i, 0, GetCount());
    cListe.insert(cListe.begin() + i, Eintrag(e));
    MerkeLetztes();
    iRangKriterium = kGemischt;
}

void CEreignisListe::RemoveTail()
{
    if (cListe.empty()) return;
    delete cListe.back().pEreignis;
    cListe.pop_back();
    MerkeLetztes();
}

void CEreignisListe::RemoveAll()
{
    for (SEintrag& n : cListe) delete n.pEreignis;
    cListe.clear();
    MerkeLetztes();
    iRangKriterium = kGemischt;
    iMassKriterium = kGemischt;
}

void CEreignisListe::Serialize(CArchive& ar, const CRuntimeClass* klasse)
{
    if (ar.IsStoring()) {
        ar.WriteCount(cListe.size());
        for (CEreignis* e : *this) ar.WriteObject(e);
        return;
    }
    DWORD n = ar.ReadCount();
    for (DWORD i = 0; i < n; ++i) {
        CObject* o = ar.ReadOwnedObject(klasse);
        if (!o) continue;
        auto* e = dynamic_cast<CEreignis*>(o);
        if (!e || e->bInListe)
            throw CArchiveException(CArchiveException::badIndex, ar.m_strFileName);
        AddTail(e);
    }
}
