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
    // The flow element's record under the base keyword "ABFLUSS". No reader makes a dummy
    // of it, so a model that holds one in its lists is refused by the CSV exports by name
    // instead of losing it without a word.
    void SchreibeObjekt(UxCSVOutput& out, int modus) override;
    void SchreibeObjektKopf(UxCSVOutput& out, int modus) override;
    void SetAusgabeKopf(int flag) override { bAusgabeKopf = flag; }

private:
    static int bAusgabeKopf;
};
