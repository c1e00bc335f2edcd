#include "model/objects/LeseSatz.h"

#include "base/UxCSV.h"
#include "model/objects/Fehler.h"
#include "model/objects/Objekt.h"

#include <string>

namespace {

constexpr UINT IDS_IN_ZEILE = 5113;      // " in Zeile "
constexpr UINT IDS_ZEILENENDE = 6391;    // "Feld %1: die Zeile endet vor diesem Feld."
constexpr UINT IDS_KEINE_ZAHL = 6392;    // "Feld %1: „%2“ ist keine Zahl."
constexpr UINT IDS_BEREICH = 6393;       // "Feld %1: „%2“ liegt außerhalb dessen, was das Feld fasst."
constexpr UINT IDS_KEIN_TEXT = 6394;     // "Feld %1: „%2“ ist kein lesbarer Text."

CLeseSatz* g_aktuell = nullptr;
std::vector<long> g_verworfen;

} // namespace

UxString LesefehlerText(UxCSVInput& in, const std::vector<UxString>* titel)
{
    const int nr = in.fieldNumber();
    UxString feld;
    feld.Format("%d", nr);
    if (titel && nr >= 1 && static_cast<size_t>(nr) <= titel->size() && !(*titel)[nr - 1].IsEmpty())
        feld += " (\"" + (*titel)[nr - 1] + "\")";
    UINT id = IDS_KEINE_ZAHL;
    switch (in.letzterGrund()) {
    case UxZeilenEingabe::Grund::Zeilenende: id = IDS_ZEILENENDE; break;
    case UxZeilenEingabe::Grund::Bereich: id = IDS_BEREICH; break;
    case UxZeilenEingabe::Grund::Text: id = IDS_KEIN_TEXT; break;
    default: break;
    }
    UxString grund(id);
    grund.Replace("%1", feld);
    // Zero bytes and line ends of a field are not shown as they stand.
    std::string wert = in.fieldText();
    for (char& c : wert)
        if (c == '\0' || c == '\r' || c == '\n')
            c = '?';
    if (wert.size() > 60)
        wert = wert.substr(0, 60) + "…";
    grund.Replace("%2", UxString(wert.c_str()));
    UxString zeile;
    zeile.Format("%d", static_cast<int>(in.lineNumber()));
    return in.getName() + UxString(IDS_IN_ZEILE) + zeile + "\n" + grund;
}

CLeseSatz::CLeseSatz(long zeile, const std::vector<UxString>* titel)
    : titel_(titel), vorher_(g_aktuell), zeile_(zeile)
{
    g_aktuell = this;
}

CLeseSatz::~CLeseSatz()
{
    g_aktuell = vorher_;
    // A reader that never asks keeps no more than a message would name.
    if (gemeldet_ && g_verworfen.size() < 100)
        g_verworfen.push_back(zeile_);
}

CLeseSatz* CLeseSatz::Aktuell()
{
    return g_aktuell;
}

void CLeseSatz::Melde(CFehler& f)
{
    if (gemeldet_)
        return;
    gemeldet_ = true;
    f.Behandlung();
}

void CLeseSatz::MeldeLesefehler(UxCSVInput& in)
{
    if (gemeldet_)
        return;
    gemeldet_ = true;
    UxString text = LesefehlerText(in, titel_);
    CFehler(0, FEHLER_LESEN, text).Behandlung();
}

std::vector<long> CLeseSatz::Verworfen()
{
    std::vector<long> v;
    v.swap(g_verworfen);
    return v;
}
