#pragma once
// Measurements of one day for resampling: a time series fills the list with the records of
// a day and asks it for the value at each step, exact on a record and linearly interpolated
// in time between records.
#include "base/UxDate.h"
#include "base/UxTime.h"

#include <memory>
#include <vector>

class CZeitWert {
public:
    CZeitWert(const UxDate& datum, const UxTime& zeit, double wert);

    // Day number with the time as a fraction of the day.
    double getTagZahl() const;

    UxDate cDatum;
    UxTime cZeit;
    double fWert;
};

class CZeitWertListe {
public:
    CZeitWertListe() = default;
    CZeitWertListe(const CZeitWertListe&) = delete;
    CZeitWertListe& operator=(const CZeitWertListe&) = delete;

    // Stores a record at slot iAnzahl (replacing what is there) and answers the new count.
    int EinfuegeWert(const UxDate& datum, const UxTime& zeit, double wert);
    // Cursor search for times asked in increasing order; 0 after the last record.
    double getWert(const UxDate& datum, const UxTime& zeit, int);
    // Between the record at `unten` and `oben`; 0 for a negative index.
    double Interpoliere(const UxDate& datum, const UxTime& zeit, const CZeitWert* oben, int unten) const;
    // Over the whole list from the start; 0 with fewer than two records or after the last.
    double getWertInterpoliert(const UxDate& datum, const UxTime& zeit) const;
    // The value of the first record of that date; 0 when no record has it.
    double getWertAmTag(const UxDate& datum) const;
    // Deletes the records; the list is empty afterwards and the cursor back at the start.
    void LoescheWerte();

    const CZeitWert* GetAt(int i) const;

    // Read and set by the owner: records in use, and the record last used by getWert.
    int iAnzahl = 0;
    int iIndex = -1;

private:
    std::vector<std::unique_ptr<CZeitWert>> cWerte;
};
