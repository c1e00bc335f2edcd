#pragma once
// A small model class for the tests: name word "Mulde", type code 8440 (a swale).
#include "base/UxCSV.h"
#include "model/objects/Objekt.h"

class CTestMulde : public CObjekt {
    DECLARE_SERIAL(CTestMulde)
    DECLARE_OBJEKT_STATICS()
public:
    CTestMulde() { CTestMulde::Init1(); }
    explicit CTestMulde(CTarveloObjekt* model) : CObjekt(model) { CTestMulde::Init1(); }
    CTestMulde(CTarveloObjekt* model, UxString name) : CObjekt(model) { CTestMulde::Init1(); Umbenennen(name); }
    void Init1() override
    {
        CObjekt::Init1();
        sTypName = "MULDE";
        sKurzName = "Mulde";
        iTyp = 8440;
    }
    void Serialize(CArchive& ar) override
    {
        CObjekt::Serialize(ar);
        if (ar.IsStoring())
            ar << fTiefe;
        else
            ar >> fTiefe;
    }
    // The record convention: a title line "REM_" + keyword once per file, then data lines
    // starting with the keyword.
    void SchreibeObjektKopf(UxCSVOutput& out, int modus) override
    {
        out << UxString("REM_") + sTypName;
        CObjekt::SchreibeObjektKopf(out, modus);
        out << "Tiefe [m]";
        out.nextline();
        bAusgabeKopf = 0;
    }
    void SchreibeObjekt(UxCSVOutput& out, int modus) override
    {
        if (bAusgabeKopf)
            SchreibeObjektKopf(out, modus);
        out << sTypName;
        CObjekt::SchreibeObjekt(out, modus);
        out << fTiefe;
        out.nextline();
    }
    double fTiefe = 0.0;
};
