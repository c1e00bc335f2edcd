#pragma once
// Small flow elements for the tests: a configurable element that can stand for a connected
// area, a catchment, a pipe, a basin with overflow and seepage targets, a green roof or a
// dry-weather element with its catchment link.
#include "model/container/TarveloObjekt.h"
#include "model/flow/Abfluss.h"
#include "model/objects/ObjektListe.h"

class CTestElement : public CAbfluss {
public:
    CTestElement(CTarveloObjekt* model, const char* name, int typ = TYP_ABFLUSS, bool becken = false)
        : CAbfluss(model, UxString(name)), bBecken(becken)
    {
        iTyp = typ;
        if (becken && model)
            model->BeckenListe->AddTail(this);
    }
    ~CTestElement() override
    {
        if (bBecken && pTarveloObjekt)
            pTarveloObjekt->BeckenListe->remove(this);
    }

    // Own values of the kinds the searches read.
    double fEigeneFlaeche = 0.0;
    double fEigeneFlaecheRed = 0.0;
    int iABP = 0;
    double fFliesszeit = 0.0;
    double fDrossel = 0.0;
    double fQtw[7] = {};
    double fWBFlaeche = 0.0;
    bool bParameter = false;
    double fParamVerd = 0.0, fParamQab = 0.0, fParamVers = 0.0;

    double getFlaeche() override { return iTyp == TYP_FLAECHE ? fEigeneFlaeche : CAbfluss::getFlaeche(); }
    double getFlaecheRed() override { return iTyp == TYP_FLAECHE ? fEigeneFlaecheRed : CAbfluss::getFlaecheRed(); }
    int getABPTyp() override { return iABP; }
    double GetFliesszeit() override { return fFliesszeit; }
    double BerechneDrosselRigole(UxString) override { return fDrossel; }
    double getQtwWert(int art) override { return fQtw[art]; }
    double getWBFlaeche() override { return fWBFlaeche; }
    bool getWBProzParameter(double& verd, double& qab, double& vers) override
    {
        verd = fParamVerd;
        qab = fParamQab;
        vers = fParamVers;
        return bParameter;
    }

    // Overflow, seepage and catchment links.
    UxString sNameQueb, sNameSicker, sNameGeb;
    TVerweis<CAbfluss> pQueb;
    TVerweis<CAbfluss> pSicker;
    void setZielQueb(CAbfluss* p) override { pQueb = p; }
    void setNameZielQueb(UxString n) override { sNameQueb = n; }
    void setZielQsicker(CAbfluss* p) override { pSicker = p; }
    void setNameZielQsicker(UxString n) override { sNameSicker = n; }
    void setNameGebiet(UxString n) override { sNameGeb = n; }
    UxString getNameGebiet() override { return sNameGeb; }
    UxString getNameNachUeber() override { return sNameQueb; }
    UxString getNameNachSicker() override { return sNameSicker; }
    void Zuordnen() override
    {
        CAbfluss::Zuordnen();
        pQueb = sNameQueb.IsEmpty() ? nullptr : dynamic_cast<CAbfluss*>(pTarveloObjekt->AbflussListe->find(sNameQueb));
        pSicker = sNameSicker.IsEmpty() ? nullptr
                                        : dynamic_cast<CAbfluss*>(pTarveloObjekt->AbflussListe->find(sNameSicker));
    }
    void SetzeVorgaengerQueb() override
    {
        if (pQueb)
            pQueb->AddVorgaengerQueb(this);
    }

    // Access to the protected state the tests set up.
    void SetzeZulauf(double q) { fQzu = q; }
    void SetzeMaxZulauf(double q) { fMaxZulauf = q; }
    void SetzeMaxAblauf(double q) { fMaxAblauf = q; }
    void SetzeProz(double qab) { ProzQab = qab; }

private:
    bool bBecken;
};
