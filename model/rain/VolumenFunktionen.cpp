#include "model/rain/VolumenFunktionen.h"

#include "base/UxDate.h"
#include "base/UxTime.h"
#include "model/objects/Fehler.h"

double fPrismatoidVolumen(double a, double b, double h, double m)
{
    if (!fPrismatoidSohleGueltig(a, b, h, m))
        throw CFehler(0, FEHLER_MODELL, 5950u);
    return fPrismatoidFormel(a, b, h, m);
}

double fPrismatoidFormel(double a, double b, double h, double m)
{
    const double t = 2.0 * h * m;
    return h * 0.16666666666666666 * ((3.0 * a - 2.0 * t) * (b - t) + (3.0 * a - t) * b);
}

int fPrismatoidSohleGueltig(double a, double b, double h, double m)
{
    if (a < 0.0 || b < 0.0 || h < 0.0 || m < 0.0)
        return 0;
    double t = 2.0 * h * m;
    return (a - t >= 0.0 && b - t >= 0.0) ? 1 : 0;
}

int iMinutenDifferenz(const UxDate& d1, const UxTime& t1, const UxDate& d2, const UxTime& t2)
{
    return iMinutenDifferenz(d1.numberofdays(), t1.hour(), t1.minute(), d2.numberofdays(), t2.hour(), t2.minute());
}

int iMinutenDifferenz(long tag1, int stunde1, int minute1, long tag2, int stunde2, int minute2)
{
    // Day numbers of the calendar: a year of 365 days would lose the 31 December of a leap
    // year across its end.
    long tage = tag2 - tag1;
    return static_cast<int>(tage * 1440L + 60L * (stunde2 - stunde1) + (minute2 - minute1));
}
