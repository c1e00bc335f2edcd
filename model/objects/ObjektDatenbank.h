#pragma once
// What the table exchanges of objects, lists and the container share: the flag of an existing
// target database, the state of one export run, and dates between the model and dBase.
#include "base/UxDate.h"
#include "base/UxString.h"
#include "platform/DBDatei.h"

// Set by the caller before an Access export: 1 when the target database existed and was
// opened, 0 when it was just created.
extern int bDAODatabaseExist;

// One export run. Tables that several lists share (the sub-tables) are emptied, or their
// dBase files made anew, by the first writer of a run only, so that a repeated export leaves
// neither duplicate nor orphan rows. The container's exports begin a run; a caller that
// writes lists directly begins one first.
void DBExportBeginnen();
// True the first time a table (or file) is named in the current run.
bool DBExportErstesMal(const UxString& tabelle);

inline DBDatum ZuDBDatum(const UxDate& d)
{
    return DBDatum{d.year(), d.month(), d.day()};
}

// A blank date gives 1 January 1970, the value the model's dates start from.
inline UxDate AusDBDatum(const DBDatum& d)
{
    if (d.year == 0 && d.month == 0 && d.day == 0)
        return UxDate(1, 1, 1970);
    return UxDate(d.day, d.month, d.year);
}
