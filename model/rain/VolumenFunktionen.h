#pragma once
// Pit volumes and durations between date-times, for the facilities and the event balances.
class UxDate;
class UxTime;

// Volume of a pit with rectangular top a x b, depth h and side slope 1 : m (m horizontal
// per 1 vertical), by the prismoid formula. A pit whose slopes meet above its depth (the
// bottom would have a negative size) or a negative argument raises CFehler 5950 (type 1).
double fPrismatoidVolumen(double a, double b, double h, double m);
// 1 when the slopes of a pit meet no earlier than its bottom: a and b at least 2 h m, and no
// negative argument.
int fPrismatoidSohleGueltig(double a, double b, double h, double m);
// The prismoid formula itself, for any arguments: a search on the height passes below the
// bottom or beyond where the slopes meet on its way to a sound height, and needs the value
// there. Only what it ends with must be a pit.
double fPrismatoidFormel(double a, double b, double h, double m);

// Whole minutes from (d1, t1) to (d2, t2) by calendar day numbers (leap days count);
// seconds are ignored; negative when the second lies before the first.
int iMinutenDifferenz(const UxDate& d1, const UxTime& t1, const UxDate& d2, const UxTime& t2);
// The same from the calendar day numbers (UxDate::numberofdays) and the hours and minutes.
int iMinutenDifferenz(long tag1, int stunde1, int minute1, long tag2, int stunde2, int minute2);
