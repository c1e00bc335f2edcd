#include "model/objects/ObjektLinks.h"

#include "base/UxCSV.h"
#include "model/container/TarveloObjekt.h"
#include "model/objects/DBFeldListe.h"
#include "model/objects/Fehler.h"
#include "model/objects/Objekt.h"
#include "model/objects/ObjektListe.h"
#include "platform/Archive.h"

namespace {

UxString Text(UINT id)
{
    CString s;
    s.LoadString(id);
    return UxString(s);
}

} // namespace

IMPLEMENT_SERIAL(CRegelungsParameter, CObject, 1)

void CObjektMitLink::Zuordnen(CObjektListe* liste)
{
    pLink = liste ? liste->find(sNameLink) : nullptr;
}

void CObjektMitLink::Neu(CObjektListe* liste)
{
    if (!liste || liste->IsEmpty())
        return;
    pLink = liste->GetHead();
    sNameLink = pLink->getName();
}

void CObjektMitLink::SchreibeName(UxCSVOutput& out)
{
    try {
        out << sNameLink;
    } catch (UxCSVOutput::Failure&) {
        throw CFehler(0, FEHLER_SCHREIBEN);
    }
}

void CObjektMitLink::LeseName(UxCSVInput& in)
{
    try {
        in >> sNameLink;
    } catch (UxCSVInput::Failure&) {
        UxString datei = in.getName();
        CFehler(0, FEHLER_LESEN, datei, static_cast<int>(in.lineNumber())).Behandlung();
    }
}

int CObjektMitLink::CheckLink(int code, UINT fehlerID, UxString besitzer) const
{
    if (!pLink)
        throw CFehler(static_cast<UINT>(code), FEHLER_MODELL, fehlerID, besitzer);
    return 1;
}

// ---- load pattern ----

CObjektMitGanglinie& CObjektMitGanglinie::operator=(CObjektMitGanglinie* o)
{
    if (o)
        sNameLink = o->sNameLink;
    return *this;
}

void CObjektMitGanglinie::Init1()
{
    sNameLink.Empty();
    pLink = nullptr;
}

int CObjektMitGanglinie::CheckData(int code, UxString besitzer) { return CheckLink(code, 5085, besitzer); }

void CObjektMitGanglinie::Zuordnen(CTarveloObjekt* model)
{
    CObjektMitLink::Zuordnen(model ? model->GanglinieListe : nullptr);
}

void CObjektMitGanglinie::Neu(CTarveloObjekt* model) { CObjektMitLink::Neu(model ? model->GanglinieListe : nullptr); }

void CObjektMitGanglinie::ErzeugeDBFelder(CDBFeldListe* liste)
{
    if (liste)
        liste->AddTail(new CDBFeldInfo(2380u, DBFELD_TEXT, 40, 0));
}

int CObjektMitGanglinie::SchreibeDBFelder(CDBFeldListe* liste, int n)
{
    if (liste)
        liste->SetValue(2380u, sNameLink, n + 1);
    return n + 1;
}

int CObjektMitGanglinie::LeseDBFelder(CDBFeldListe* liste, int n)
{
    if (liste)
        liste->GetValue(2380u, sNameLink, n + 1);
    return n + 1;
}

void CObjektMitGanglinie::SchreibeObjektKopf(UxCSVOutput& out, int)
{
    try {
        out << Text(1063);
    } catch (UxCSVOutput::Failure&) {
        throw ::SchreibFehler(out);
    }
}

void CObjektMitGanglinie::SchreibeObjekt(UxCSVOutput& out, int) { SchreibeName(out); }

void CObjektMitGanglinie::LeseObjekt(UxCSVInput& in, double) { LeseName(in); }

// ---- time series ----

CObjektMitZeitreihe& CObjektMitZeitreihe::operator=(CObjektMitZeitreihe* o)
{
    if (o)
        sNameLink = o->sNameLink;
    return *this;
}

void CObjektMitZeitreihe::Init1()
{
    sNameLink.Empty();
    pLink = nullptr;
}

int CObjektMitZeitreihe::CheckData(int code, UxString besitzer) { return CheckLink(code, 5145, besitzer); }

void CObjektMitZeitreihe::Zuordnen(CTarveloObjekt* model)
{
    CObjektMitLink::Zuordnen(model ? model->ZeitreihenListe : nullptr);
}

void CObjektMitZeitreihe::Neu(CTarveloObjekt* model) { CObjektMitLink::Neu(model ? model->ZeitreihenListe : nullptr); }

void CObjektMitZeitreihe::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << static_cast<const CString&>(sNameLink);
    } else {
        CString name;
        ar >> name;
        sNameLink = name;
    }
}

void CObjektMitZeitreihe::ErzeugeDBFelder(CDBFeldListe* liste)
{
    if (liste)
        liste->AddTail(new CDBFeldInfo(2382u, DBFELD_TEXT, 40, 0));
}

int CObjektMitZeitreihe::SchreibeDBFelder(CDBFeldListe* liste, int n)
{
    if (liste)
        liste->SetValue(2382u, sNameLink, n + 1);
    return n + 1;
}

int CObjektMitZeitreihe::LeseDBFelder(CDBFeldListe* liste, int n)
{
    if (liste)
        liste->GetValue(2382u, sNameLink, n + 1);
    return n + 1;
}

void CObjektMitZeitreihe::SchreibeObjektKopf(UxCSVOutput& out, int)
{
    try {
        out << Text(1177);
    } catch (UxCSVOutput::Failure&) {
        throw ::SchreibFehler(out);
    }
}

void CObjektMitZeitreihe::SchreibeObjekt(UxCSVOutput& out, int) { SchreibeName(out); }

void CObjektMitZeitreihe::LeseObjekt(UxCSVInput& in, double) { LeseName(in); }

// ---- control parameters ----

CRegelungsParameter& CRegelungsParameter::operator=(CRegelungsParameter* o)
{
    if (o && o != this)
        for (int i = 0; i < 5; ++i)
            fWert[i] = o->fWert[i];
    return *this;
}

void CRegelungsParameter::Serialize(CArchive& ar)
{
    for (double& w : fWert) {
        if (ar.IsStoring())
            ar << w;
        else
            ar >> w;
    }
}
