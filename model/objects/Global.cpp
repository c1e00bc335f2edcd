/*
 * Offers independent helpers: rounding, version and text checks, arrow drawing, shapefile lookup
 * and an allocation log. Most keep no state; the log functions share logFile, which
 * NeueHookFunktion opens, MyAllocHook writes to and AlteHookFunktion closes.
 */
#include "model/objects/Global.h"
#include "model/objects/GlobalKarte.h"

#include "platform/Clock.h"
#include "platform/Number.h"
#include "platform/Object.h"
#include "platform/UiServices.h"

#include <cerrno>
#include <cinttypes>
#include <cmath>
#include <cstdint>
#include <filesystem>

int iCallingProgramm_g = 6;
double fVersionsNummerDatei_g = 0.0;
int iHostcodeDatei_g = 6;
// Starts at the current revision, so DateiHatErweiterung answers 1 for every revision up to it
// until a reader sets a lower one.
int iErweiterungDatei_g = ERWEITERUNG_AKTUELL;

namespace {

// Remainders below this are taken as representation noise of the decimal step, not as a cut.
constexpr double kToleranz = 1e-7;

// x in steps of `step`, cut toward zero, or rounded up when something above the tolerance
// was cut. A value within the tolerance of a step is that step.
double RundeAufSchritt(double x, double step, int up)
{
    double q = x / step;
    double naechster = std::round(q);
    if (std::fabs(x - naechster * step) <= kToleranz)
        return naechster * step;
    double n = std::trunc(q);
    if (up && x - n * step > kToleranz)
        return (n + 1.0) * step;
    return n * step;
}

} // namespace

// The second argument's type picks the overload: fRound(2.345, 2, 0) keeps two decimals and gives
// 2.34, while fRound(2.345, 2.0, 0) cuts to a multiple of 2 and gives 2.0.
double fRound(double x, int digits, int up)
{
    double p = std::pow(10.0, digits);
    double y = x * p;
    double naechster = std::round(y);
    // Checked before cutting, because 0.29 * 100 comes out slightly below 29 and would otherwise
    // be cut to 0.28.
    if (std::fabs(x - naechster / p) <= kToleranz)
        return naechster / p;
    double n = std::trunc(y);
    if (up && n < y)
        return (n + 1.0) / p;
    return n / p;
}

double fRound(double x, double step, int up)
{
    // A zero step would divide by zero and an infinite or NaN step has no multiples, so x goes
    // back unchanged.
    if (step == 0.0 || !std::isfinite(step))
        return x;
    return RundeAufSchritt(x, step, up);
}

int iRound(double x)
{
    // Taking the floor first makes halves go down for either sign: 2.5 gives 2, -2.5 gives -3 and
    // -2.4 gives -2.
    double f = std::floor(x);
    return static_cast<int>(x - f <= 0.5 ? f : f + 1.0);
}

int CheckVersionsNummer(double a, double b)
{
    // The margin keeps two versions that differ only by floating-point noise from counting as
    // newer.
    return a - b > 0.0001 ? 1 : 0;
}

int bBooltext(const UxString& text)
{
    if (text.IsEmpty())
        return 0;
    // The cast matters for umlauts and other bytes above 127, since toupper is undefined for
    // negative values.
    char c = static_cast<char>(std::toupper(static_cast<unsigned char>(text.GetAt(0))));
    return (c == 'J' || c == 'Y' || c == 'T') ? 1 : 0;
}

int LiesZahl(const UxString& text, double& ziel)
{
    double v = 0.0;
    // Only the beginning has to be a number: "12 m" is taken as 12. Reading into `v` first leaves
    // `ziel` alone on failure.
    int n = std::sscanf(text.str().c_str(), "%lf", &v);
    if (n == 1)
        ziel = v;
    return n;
}

int LiesGanz(const UxString& text, int& ziel)
{
    int v = 0;
    int n = std::sscanf(text.str().c_str(), "%d", &v);
    if (n == 1)
        ziel = v;
    return n;
}

UxString ExponentText(double x)
{
    UxString s;
    s.DoubleFormat(x);
    s.Replace('.', platform::DecimalChar());
    return s;
}

void DrawPfeil(CDC* dc, CPoint& von, CPoint& nach, double laenge, double breitenFaktor, int stiftStil,
               COLORREF farbe)
{
    if (!dc)
        return;
    CPen stift(stiftStil, 0, farbe);
    CBrush pinsel(farbe);
    CPen* alterStift = dc->SelectObject(&stift);
    CBrush* alterPinsel = dc->SelectObject(&pinsel);

    dc->MoveTo(von);
    dc->LineTo(nach);

    CPoint m((von.x + nach.x) / 2, (von.y + nach.y) / 2);
    const double pi = 3.14159265358979;
    // The angle points from `von` to `nach`. For (0,0) to (100,0) with length 10 and factor 0.3,
    // the tip is (50,0) and the back corners are (40,3) and (40,-3), so the head is twice `w`
    // wide.
    double theta = std::atan2(static_cast<double>(von.y - nach.y), static_cast<double>(von.x - nach.x)) + pi;
    double l = laenge;
    double w = laenge * breitenFaktor;
    double c = std::cos(theta), s = std::sin(theta);
    CPoint punkte[3] = {
        m,
        CPoint(iRound(m.x - l * c - w * s), iRound(m.y - l * s + w * c)),
        CPoint(iRound(m.x - l * c + w * s), iRound(m.y - l * s - w * c)),
    };
    dc->Polygon(punkte, 3);

    // The old pen and brush go back before the local ones are destroyed, as a GDI object must not
    // be deleted while selected.
    dc->SelectObject(alterStift);
    dc->SelectObject(alterPinsel);
}

void DrawPfeil(HDC hdc, CMap1&, CPoint& von, CPoint& nach, double laenge, double breitenFaktor, int stiftStil,
               COLORREF farbe)
{
    DrawPfeil(static_cast<CDC*>(hdc), von, nach, laenge, breitenFaktor, stiftStil, farbe);
}

int CheckGeodataSet(UxString basis, int entfernen)
{
    static const char* const endungen[] = {".dbf", ".Shp", ".Shx"};
    for (const char* e : endungen) {
        std::string name = std::string(basis.c_str()) + e;
        std::FILE* f = std::fopen(name.c_str(), "rb");
        // A missing file is no failure, so 1 does not mean that the set exists.
        if (!f)
            continue;
        // Closed before the deletion, because Windows refuses to remove a file opened this way.
        // The first failed deletion ends the loop and leaves later files in place.
        std::fclose(f);
        if (entfernen && std::remove(name.c_str()) != 0)
            return 0;
    }
    return 1;
}

const CRuntimeClass* GetRuntimeInformation(const char* klassenName)
{
    if (!klassenName)
        return nullptr;
    return CRuntimeClass::FromName(klassenName);
}

void TestOutput(int zeile, UxString text)
{
    CString s;
    s.LoadString(1170);
    CString z;
    z.Format("%d", zeile);
    // The line number goes in before the text, so a "%1" inside the text is not replaced.
    s.Replace("%1", z);
    s.Replace("%2", text);
    AfxMessageBox(s, MB_OK | MB_ICONEXCLAMATION);
}

std::FILE* logFile = nullptr;
AllocHookFunktion pHookFunction = nullptr;

void NeueHookFunktion()
{
    // Mode "wb" discards an earlier log. If opening fails, logFile is null and MyAllocHook writes
    // nothing.
    logFile = std::fopen("MEM-LOG.csv", "wb");
    if (logFile)
        std::fputs("Zeit;Millisek;Dateiname;Zeile;Typ;Byte;Block;Nr.;Zeiger\r\n", logFile);
}

void AlteHookFunktion()
{
    if (!logFile)
        return;
    std::fflush(logFile);
    std::fclose(logFile);
    // Null tells MyAllocHook that the log is closed; a stale pointer would be written to.
    logFile = nullptr;
}

int MyAllocHook(int allocTyp, void* block, unsigned int groesse, int blockTyp, long anforderung,
                const unsigned char* datei, int zeile)
{
    // The runtime's own blocks would log the log's allocations.
    if (blockTyp == 2 || !logFile)
        return 1;
    static const char* const operationen[] = {"", "reserviere", "reserviere erneut", "freigeben"};
    static const char* const blockTypen[] = {"Freien", "Normalen", "CRT", "Ignorieren", "Client"};
    // Codes outside the tables give an empty column instead of reading past the array.
    const char* operation = (allocTyp >= 0 && allocTyp <= 3) ? operationen[allocTyp] : "";
    const char* blockName = (blockTyp >= 0 && blockTyp <= 4) ? blockTypen[blockTyp] : "";
    platform::LocalTime t = platform::Now();
    char zeit[16];
    std::snprintf(zeit, sizeof zeit, "%02d:%02d:%02d", t.hour, t.minute, t.second);
    std::fprintf(logFile, "%s;%u;%s;%d;%s;%d;%s;%ld", zeit, static_cast<unsigned>(t.millisecond),
                 datei ? reinterpret_cast<const char*>(datei) : "", zeile, operation, static_cast<int>(groesse),
                 blockName, anforderung);
    // Without a block the row ends after the request number, with eight columns instead of nine.
    if (block)
        std::fprintf(logFile, ";%" PRIXPTR, reinterpret_cast<std::uintptr_t>(block));
    std::fputs("\r\n", logFile);
    // A nonzero answer lets the runtime carry on with the allocation.
    return 1;
}
