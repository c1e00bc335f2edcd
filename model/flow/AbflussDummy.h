#pragma once
// A pass-through node that the decentralised runoff-parameter sets use as an internal
// connection point; its creator keeps it out of the model's lists and files.
#include "model/flow/Abfluss.h"

class CAbflussDummy : public CAbfluss {
    DECLARE_SERIAL(CAbflussDummy)
public:
    CAbflussDummy();
    CAbflussDummy(CTarveloObjekt* model, UxString name);

    using CAbfluss::operator=;
    virtual CAbflussDummy& operator=(CAbflussDummy* quelle);
    // Keeps the base identity.
    void Init1() override {}
    void SchreibeObjekt(UxCSVOutput&, int) override {}
    void SchreibeObjektKopf(UxCSVOutput&, int) override {}
};
