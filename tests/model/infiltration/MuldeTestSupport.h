#pragma once
// A swale whose design rain is a fixed table of intensities, counting the durations asked.
#include "BeckenTestSupport.h"

#include "model/infiltration/BodenSpeicher.h"
#include "model/objects/ObjektListe.h"
#include "model/infiltration/Mulde.h"
#include "model/rain/Bemessungsregen.h"
#include "model/rain/VolumenFunktionen.h"

#include <functional>

class CRegenTabelleMulde : public CMulde {
public:
    CRegenTabelleMulde(CTarveloObjekt* model, const char* name) : CMulde(model, UxString(name)) {}
    std::function<double(double)> regen = [](double D) { return 3000.0 / (D + 10.0); };
    int iAnfragen = 0;
    using CMulde::BreiteUeberlauf;
    using CMulde::LaengeUeberlauf;

protected:
    double Regenspende(CBemessungsregen*, double D) override
    {
        ++iAnfragen;
        return regen(D);
    }
};

class MuldeTest : public BeckenTest {
protected:
    void SetUp() override
    {
        BeckenTest::SetUp();
        regen = new CBemessungsregen(&model, UxString("Regen"));
        model.pBemessungsregen = regen;
    }
    CBemessungsregen* regen = nullptr;
};

// The model's objects that a list holds.
inline bool InListe(CObjektListe* liste, const CObjekt* o)
{
    return liste && liste->Contains(o);
}
