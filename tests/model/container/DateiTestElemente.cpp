#include "DateiTestElemente.h"

#include <memory>
#include <vector>

IMPLEMENT_SERIAL(CTestWBElement, CAbfluss, 1)

template <>
const CRuntimeClass CTestFlaeche::klasse = {"CTestFlaeche", 1, &CTestFlaeche::Erzeuge, RUNTIME_CLASS(CTestWBElement)};
template <>
const CRuntimeClass CTestGruendach::klasse = {"CTestGruendach", 1, &CTestGruendach::Erzeuge,
                                               RUNTIME_CLASS(CTestWBElement)};
template <>
const CRuntimeClass CTestMuldeWB::klasse = {"CTestMuldeWB", 1, &CTestMuldeWB::Erzeuge, RUNTIME_CLASS(CTestWBElement)};

void CTestWBElement::Serialize(CArchive& ar)
{
    CAbfluss::Serialize(ar);
    if (ar.IsStoring()) {
        ar << fFlaecheHa << iTypNummer << static_cast<const CString&>(sParameter);
    } else {
        CString p;
        ar >> fFlaecheHa >> iTypNummer >> p;
        sParameter = p;
    }
}

void CTestWBElement::SchreibeObjektKopf(UxCSVOutput& out, int modus)
{
    out << UxString("REM_") + sTypName;
    CAbfluss::SchreibeObjektKopf(out, modus);
    out << "Flaeche" << "Typ" << "ABP";
    out.nextline();
    SetAusgabeKopf(0);
}

int& CTestWBElement::KopfFlag()
{
    static int kopf[3] = {1, 1, 1};
    return kopf[iTyp == TYP_FLAECHE ? 0 : iTyp == TYP_GRUENDACH ? 1 : 2];
}

void CTestWBElement::SchreibeObjekt(UxCSVOutput& out, int modus)
{
    if (KopfFlag())
        SchreibeObjektKopf(out, modus);
    out << sTypName;
    CAbfluss::SchreibeObjekt(out, modus);
    out << fFlaecheHa << iTypNummer << sParameter;
    out.nextline();
}

void CTestWBElement::LeseObjekt(UxCSVInput& in, double version)
{
    CAbfluss::LeseObjekt(in, version);
    try {
        in >> &fFlaecheHa >> &iTypNummer >> sParameter;
    } catch (UxCSVInput::Failure&) {
        LeseFehler(in);
    }
}

template <class T>
CObjekt* Lese(CTarveloObjekt* m, UxCSVInput& in, double v)
{
    auto* o = new T;
    o->EinfuegeInListe(m);
    o->LeseObjekt(in, v);
    return o;
}

void RegistriereTestWB()
{
    static std::vector<std::unique_ptr<platform::ClassRegistration>> registriert;
    if (!registriert.empty())
        return;
    for (const CRuntimeClass* k : {&CTestFlaeche::klasse, &CTestGruendach::klasse, &CTestMuldeWB::klasse})
        registriert.push_back(std::make_unique<platform::ClassRegistration>(k));
    CTarveloObjekt::RegistriereWBLeser("FLAECHE", "CTestFlaeche", "Flaeche1", 2);
    CTarveloObjekt::RegistriereWBLeser("GRUENDACH", "CTestGruendach", "Gruendach1", 3);
    CTarveloObjekt::RegistriereWBLeser("MULDE", "CTestMuldeWB", "Mulde1", 8);
    CTarveloObjekt::RegistriereCSVLeser("FLAECHE", &Lese<CTestFlaeche>);
    CTarveloObjekt::RegistriereCSVLeser("GRUENDACH", &Lese<CTestGruendach>);
    CTarveloObjekt::RegistriereCSVLeser("MULDE", &Lese<CTestMuldeWB>);
}
