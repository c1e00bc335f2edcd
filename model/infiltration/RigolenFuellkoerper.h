#pragma once
// One fill-body type of a trench: gravel, lava granulate or a modular box. A trench keeps
// its own copy of the chosen type; module sizes matter only for modular fills (kind 1).
#include "base/UxString.h"
#include "platform/Archive.h"
#include "platform/Object.h"

inline constexpr int FUELLKOERPER_SCHUETTUNG = 0;
inline constexpr int FUELLKOERPER_MODUL = 1;

class CRigolenFuellkoerper : public CObject {
    DECLARE_SERIAL(CRigolenFuellkoerper)
public:
    CRigolenFuellkoerper();
    // The name from the string table, the other values as given.
    CRigolenFuellkoerper(UINT nameId, int art, double breite, double laenge, double hoehe, double speicherKoeff);
    CRigolenFuellkoerper(const CRigolenFuellkoerper& quelle);
    CRigolenFuellkoerper& operator=(const CRigolenFuellkoerper& quelle);
    ~CRigolenFuellkoerper() override = default;

    virtual void Init();
    virtual CRigolenFuellkoerper& operator=(const CRigolenFuellkoerper* quelle);
    // Name, module width, length and height, storage coefficient, kind; no version.
    void Serialize(CArchive& ar) override;

    // Whether modules can be counted: a modular fill with positive module sizes.
    bool HatModule() const;

    UxString sName;
    double fBreite;        // module width, m
    double fLaenge;        // module length, m
    double fHoehe;         // module height, m
    double fSpeicherKoeff; // usable void share
    int iArt;              // FUELLKOERPER_SCHUETTUNG or FUELLKOERPER_MODUL
};
