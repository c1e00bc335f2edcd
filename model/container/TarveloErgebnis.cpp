// The result files of the whole model during a long-time run (UVF series of the summed
// runoff components and of the soil moisture) and the reset of every result.
#include "model/container/TarveloObjekt.h"

#include "base/UxCSV.h"
#include "model/catchment/Boden.h"
#include "model/catchment/BodenSchicht.h"
#include "model/catchment/Gebiet.h"
#include "model/objects/Allgemein.h"
#include "model/objects/Fehler.h"
#include "model/objects/ObjektListe.h"
#include "model/retention/MRFlaeche.h"

#include <cstdio>
#include <memory>
#include <utility>

namespace {

// The century a header names for a year; the data lines carry the year's last two digits.
int Jahrhundert(int jahr)
{
    return jahr < 2000 ? 1900 : jahr / 100 * 100;
}

CString Punkt(const char* text)
{
    CString s(text);
    s.Replace(",", ".");
    return s;
}

// The step's date and start time as "%4d%2d%2d%2d%2d"; a result line drops the century.
CString Datumstext(const UxDate& datum, const UxTime& zeit)
{
    char b[64];
    std::snprintf(b, sizeof b, "%4d%2d%2d%2d%2d", datum.year(), datum.month(), datum.day(), zeit.hour(),
                  zeit.minute());
    return CString(b);
}

} // namespace

CString CTarveloObjekt::UVFStempel(const UxDate& datum, const UxTime& zeit)
{
    return Datumstext(datum, zeit).Mid(2);
}

CString CTarveloObjekt::UVFWert(double wert)
{
    char b[64];
    std::snprintf(b, sizeof b, wert >= 1.0 ? "%10.3lf" : "%10.6lf", wert);
    return Punkt(b);
}

void CTarveloObjekt::SchreibeKopf(UxCSVOutput* out, CString name)
{
    if (!out)
        return;
    const UxDate beginn = pAllgemein ? pAllgemein->getSimDatBeginn() : datAktuell;
    const UxDate ende = pAllgemein ? pAllgemein->getSimDatEnde() : datAktuell;
    // The period runs from the first step at 00:00 to the start of the last step of the
    // last day; the two centuries are those of its first and its last year, by which a
    // reader places the two-digit years.
    const int schritt = ZeitschrittPasst(iZeitschrittMin) ? iZeitschrittMin : 5;
    const int letzter = 1440 - schritt;
    char zeile2[128];
    CString einheit = CString(" ") + CString(UxString(1760u));
    std::snprintf(zeile2, sizeof zeile2, "%-15s%-15s%4d %4d", "ABFLUSS", einheit.c_str(), Jahrhundert(beginn.year()),
                  Jahrhundert(ende.year()));
    char zeile3[128];
    std::snprintf(zeile3, sizeof zeile3, "%-15s%10d%10d%10.3lf", name.c_str(), 0, 0, 0.0);
    char von[32];
    char bis[32];
    std::snprintf(von, sizeof von, "%4d%2d%2d0000", beginn.year(), beginn.month(), beginn.day());
    std::snprintf(bis, sizeof bis, "%4d%2d%2d%02d%02d", ende.year(), ende.month(), ende.day(), letzter / 60,
                  letzter % 60);
    try {
        *out << "*Z";
        out->nextline();
        *out << zeile2;
        out->nextline();
        *out << Punkt(zeile3);
        out->nextline();
        *out << (von + 2) << (bis + 2) << "[ZEIT]";
        out->nextline();
    } catch (UxCSVOutput::Failure&) {
        throw ::SchreibFehler(*out);
    }
}

void CTarveloObjekt::SchreibeZeileUVF(UxCSVOutput* out, CString datum, double wert)
{
    if (!out)
        return;
    CString stempel = datum.GetLength() > 2 ? datum.Mid(2) : CString();
    try {
        *out << stempel << UVFWert(wert);
        out->nextline();
    } catch (UxCSVOutput::Failure&) {
        throw ::SchreibFehler(*out);
    }
}

void CTarveloObjekt::ZusammenAdd()
{
    double natur = 0.0, hmp = 0.0, inter = 0.0, basis = 0.0, urban = 0.0;
    if (GebietListe)
        for (CObjekt* o : *GebietListe)
            if (auto* g = dynamic_cast<CGebiet*>(o)) {
                natur += g->getQabNatur();
                hmp += g->getQabDInter();
                inter += g->getQabInter();
                basis += g->getQabBasis();
                urban += g->getQabAktuell() - g->getQabNatur();
            }
    const CString text = Datumstext(datAktuell, zeitAktuell);
    const struct {
        UxCSVOutput* out;
        int an;
        double wert;
    } zeilen[] = {
        {pAusgabeQNatur, pAllgemein && pAllgemein->bAusgabeQNatur, natur},
        {pAusgabeQHMP, pAllgemein && pAllgemein->bAusgabeQHMP, hmp},
        {pAusgabeQInterflow, pAllgemein && pAllgemein->bAusgabeQInterflow, inter},
        {pAusgabeQBasis, pAllgemein && pAllgemein->bAusgabeQBasis, basis},
        {pAusgabeQUrban, pAllgemein && pAllgemein->bAusgabeQUrban, urban},
    };
    for (const auto& z : zeilen)
        if (z.an)
            SchreibeZeileUVF(z.out, text, z.wert);
}

void CTarveloObjekt::ZusammenAdd2()
{
    std::vector<SBodenFlaeche> flaechen;
    if (FlaecheListe)
        for (CObjekt* o : *FlaecheListe) {
            auto* f = dynamic_cast<CMRFlaeche*>(o);
            if (!f || f->getUrban() != 1 || !f->getBoden())
                continue;
            SBodenFlaeche fl{f->getFlaeche(), {}};
            const CBoden* b = f->getBoden();
            for (int i = 0; i < b->getAnzBodenschichten(); ++i)
                if (const CBodenSchicht* s = b->getSchicht(i))
                    fl.cSchichten.push_back({s->getWassergehalt(), s->getWP(), s->getnFK(), s->getDicke()});
            flaechen.push_back(std::move(fl));
        }
    SchreibeZeileUVF(pAusgabeBF, Datumstext(datAktuell, zeitAktuell),
                     MittlereBodenfeuchte(flaechen));
}

// The file is let go whether or not it took its target's place; a failure is thrown after.
void CTarveloObjekt::Schliessen(UxCSVDatei*& out)
{
    std::unique_ptr<UxCSVDatei> datei(std::exchange(out, nullptr));
    SchliesseLaufDatei(datei);
}

int CTarveloObjekt::SchreibeBilanz(UxCSVOutput& out)
{
    out << "Wasserbilanz:";
    out.nextline();
    out.nextline();
    return 1;
}

int CTarveloObjekt::LoescheErgebnisse()
{
    if (Objektliste)
        for (CObjekt* o : std::vector<CObjekt*>(Objektliste->begin(), Objektliste->end()))
            o->LoescheErgebnisse();
    if (AbflBildParamListeIntern)
        for (CObjekt* o : std::vector<CObjekt*>(AbflBildParamListeIntern->begin(), AbflBildParamListeIntern->end()))
            o->LoescheErgebnisse();
    bErgebnisseGueltig = 0;
    bVordimensioniert = 0;
    return 1;
}
