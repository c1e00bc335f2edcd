#include "model/rain/ErgebnisZeitreihe.h"

#include "base/UxCSV.h"
#include "model/container/TarveloObjekt.h"
#include "model/flow/Abfluss.h"
#include "model/objects/AusgabePfad.h"
#include "model/objects/Fehler.h"
#include "model/objects/ObjektListe.h"
#include "platform/Number.h"

#include <cstdio>

IMPLEMENT_SERIAL(CErgebnisZeitreihe, CObjekt, 1)

namespace {

std::string Text(const char* muster, const char* text)
{
    char puffer[512];
    std::snprintf(puffer, sizeof puffer, muster, text);
    return puffer;
}

// YYMMDDHHMM from a copy, so that the caller's date-time keeps its format.
std::string Stempel(const UxDateTime& dt)
{
    UxDate d = dt.GetDate();
    d.setFormat(8);
    UxTime t = dt.GetTime();
    t.setFormat(4);
    return std::string(static_cast<const char*>(static_cast<UxString>(d))) +
           static_cast<const char*>(static_cast<UxString>(t));
}

int Jahrhundert(int jahr)
{
    return jahr < 2000 ? 1900 : 2000;
}

} // namespace

CErgebnisZeitreihe::CErgebnisZeitreihe() = default;

CErgebnisZeitreihe::CErgebnisZeitreihe(CTarveloObjekt* model, CAbfluss* element, UxString groesse, UxString einheit,
                                       int)
    : CObjekt(model)
{
    if (model && model->ErgebnisZeitreihenListe)
        model->ErgebnisZeitreihenListe->AddTail(this);
    pElement = element;
    UxString ordner;
    UxString name;
    if (element) {
        UxFilename aus = element->cAusgabeDatei;
        ordner = aus.GetPath();
        name = element->getName();
    }
    sReihenName = ordner + name + "_" + groesse;
    sEinheit = einheit;
    cDatei = UxFilename(sReihenName + ".uvf");
    bAusgabe = 1;
}

CErgebnisZeitreihe::CErgebnisZeitreihe(const CErgebnisZeitreihe& quelle) : CObjekt()
{
    operator=(const_cast<CErgebnisZeitreihe*>(&quelle));
}

CErgebnisZeitreihe::~CErgebnisZeitreihe()
{
    if (pTarveloObjekt && pTarveloObjekt->ErgebnisZeitreihenListe)
        pTarveloObjekt->ErgebnisZeitreihenListe->remove(this);
}

CErgebnisZeitreihe& CErgebnisZeitreihe::operator=(CErgebnisZeitreihe* q)
{
    if (!q || q == this)
        return *this;
    CObjekt::operator=(static_cast<CObjekt*>(q));
    pElement = q->pElement;
    pTarveloObjekt = q->pTarveloObjekt;
    sReihenName = q->sReihenName;
    sEinheit = q->sEinheit;
    iGroessenArt = q->iGroessenArt;
    bAusgabe = q->bAusgabe;
    cDatei = q->cDatei;
    fSchwelle = q->fSchwelle;
    return *this;
}

void CErgebnisZeitreihe::InitSimulation()
{
    CObjekt::InitSimulation();
    fSchwelle = -999.0;
    SchreibeKopf();
}

void CErgebnisZeitreihe::SchreibeKopf()
{
    // A file of a run that did not end is no result: it goes unclosed.
    pAus.reset();
    if (!bAusgabe)
        return;
    sPfad = AusgabePfad(pTarveloObjekt, cDatei);
    pAus = std::make_unique<UxCSVDatei>(sPfad.c_str(), 0, 0, ' ', 0, ';', '.');
    UxString name = cDatei;
    try {
        if (!pAus->is_open())
            throw UxCSVOutput::Failure();
        const char* art = iGroessenArt == NIEDERSCHLAG ? "NIEDERSCHLAG" : "ABFLUSS";
        UxString einheit(iGroessenArt == ABFLUSS_LS ? 1752u : iGroessenArt == NIEDERSCHLAG ? 1774u : 1760u);
        UxDateTime beginn, ende;
        if (pElement) {
            beginn = pElement->dtAusgabeBeginn;
            ende = pElement->dtAusgabeEnde;
        }
        char jahre[32];
        std::snprintf(jahre, sizeof jahre, "%4d %4d", Jahrhundert(beginn.year()), Jahrhundert(ende.year()));
        *pAus << "*Z";
        pAus->nextline();
        *pAus << (Text("%-15s", art) + " " + static_cast<const char*>(einheit) + Text("%-15s", sEinheit) + jahre).c_str();
        pAus->nextline();
        char zahlen[64];
        std::snprintf(zahlen, sizeof zahlen, "%10d%10d", 0, 0);
        *pAus << (Text("%-15s", sReihenName) + zahlen + platform::FormatDouble("%10.3lf", 0.0, '.')).c_str();
        pAus->nextline();
        *pAus << (Stempel(beginn) + Stempel(ende) + Text("%-15s", "[ZEIT]")).c_str();
        pAus->nextline();
    } catch (UxCSVOutput::Failure&) {
        const int fehlerNr = pAus->FehlerNr();
        pAus.reset();
        throw ::SchreibFehler(name, fehlerNr);
    }
}

void CErgebnisZeitreihe::SchreibeWert(double wert)
{
    fWert = wert;
    if (pAus && bAusgabe && fWert > fSchwelle && pTarveloObjekt && pElement) {
        UxDateTime jetzt{pTarveloObjekt->datAktuell};
        jetzt.SetTime(pTarveloObjekt->zeitAktuell);
        if (jetzt >= pElement->dtAusgabeBeginn && jetzt <= pElement->dtAusgabeEnde) {
            try {
                SchreibeZeileUVF(*pAus, jetzt, fWert);
            } catch (UxCSVOutput::Failure&) {
                UxString name = cDatei;
                throw ::SchreibFehler(name, pAus->FehlerNr());
            }
        }
    }
    fWert = 0.0;
}

void CErgebnisZeitreihe::SchreibeZeileUVF(UxCSVOutput& out, const UxDateTime& zeitpunkt, double wert)
{
    std::string zahl = platform::FormatDouble(wert < 1.0 ? "%10.6lf" : "%10.3lf", wert, '.');
    out << (Stempel(zeitpunkt) + zahl).c_str();
    out.nextline();
}

void CErgebnisZeitreihe::Schliessen()
{
    SchliesseLaufDatei(pAus);
}
