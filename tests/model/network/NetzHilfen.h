#pragma once
// Elements the overflow and stream tests connect: a receiver that notes what reaches it,
// a source that sends a set flow with its dry-weather parts and loads, and a dry-weather
// element with set upstream values.
#include "model/container/TarveloObjekt.h"
#include "model/flow/Abfluss.h"
#include "model/flow/Trockenwetter.h"

#include <vector>

namespace netz_test {

// Sums every flow, component and load it receives; its own step passes nothing on.
class CEmpfaenger : public CAbfluss {
public:
    CEmpfaenger(CTarveloObjekt* model, const char* name) : CAbfluss(model, UxString(name)) {}
    void setQzu(const double& q) override
    {
        q_ += q;
        summeQ += q;
    }
    void setQzuTW(const double& q) override
    {
        tw += q;
        summeTW += q;
    }
    void setQzuFMD(const double& q) override
    {
        fmd += q;
        summeFMD += q;
    }
    void setFracht(double* f, double w) override
    {
        if (f) {
            if (fracht.size() < static_cast<size_t>(anzahl))
                fracht.assign(static_cast<size_t>(anzahl), 0.0);
            for (int i = 0; i < anzahl; ++i)
                fracht[static_cast<size_t>(i)] += f[i];
        }
        waerme += w;
    }
    // Forgets the current step's values; the sums stay.
    void Schritt() { q_ = tw = fmd = 0.0; }
    void Abfluss() override {}
    double q_ = 0.0, tw = 0.0, fmd = 0.0, waerme = 0.0;
    double summeQ = 0.0, summeTW = 0.0, summeFMD = 0.0;
    int anzahl = 0;
    std::vector<double> fracht;
};

// Sends `q` with its parts `tw` and `fmd` and the loads `c · q` each step.
class CQuelle : public CAbfluss {
public:
    CQuelle(CTarveloObjekt* model, const char* name) : CAbfluss(model, UxString(name)) {}
    void Abfluss() override
    {
        const double dt = Zeitschritt();
        if (pZiel) {
            pZiel->setQzu(q);
            pZiel->setQzuTW(tw);
            pZiel->setQzuFMD(fmd);
            if (!konz.empty()) {
                std::vector<double> f(konz.size());
                for (size_t i = 0; i < konz.size(); ++i)
                    f[i] = konz[i] * q;
                pZiel->setFracht(f.data(), 0.0);
                for (size_t i = 0; i < konz.size(); ++i)
                    summeF[i] += dt * f[i];
            }
        }
        summeQ += dt * q;
    }
    double q = 0.0, tw = 0.0, fmd = 0.0;
    std::vector<double> konz;
    std::vector<double> summeF;
    double summeQ = 0.0;
};

// A dry-weather element of given peak sewage flow (kind 4) and extraneous water (kind 1).
class CTWStub : public CAbfluss {
public:
    CTWStub(CTarveloObjekt* model, const char* name, double qsx, double qf)
        : CAbfluss(model, UxString(name)), qsx_(qsx), qf_(qf)
    {
        iTyp = TYP_TROCKENWETTER;
    }
    double getQtwWert(int art) override { return art == 4 ? qsx_ : art == 1 ? qf_ : 0.0; }

private:
    double qsx_, qf_;
};

} // namespace netz_test
