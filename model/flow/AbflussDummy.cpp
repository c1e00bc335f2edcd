/*
 * Writes a dummy flow element as CSV lines, with the base class supplying the fields, the copying
 * and the construction. SchreibeObjekt puts the heading first while a flag shared by the dummies
 * is set; SchreibeObjektKopf clears it, so the heading is not repeated until SetAusgabeKopf sets
 * the flag again.
 */
#include "model/flow/AbflussDummy.h"

#include "base/UxCSV.h"

IMPLEMENT_SERIAL(CAbflussDummy, CAbfluss, 1)

int CAbflussDummy::bAusgabeKopf = 1;

CAbflussDummy::CAbflussDummy() : CAbfluss()
{
    Init1();
}

CAbflussDummy::CAbflussDummy(CTarveloObjekt* model, UxString name) : CAbfluss(model, name)
{
    Init1();
}

CAbflussDummy& CAbflussDummy::operator=(CAbflussDummy* quelle)
{
    CAbfluss::operator=(static_cast<CAbfluss*>(quelle));
    return *this;
}

void CAbflussDummy::SchreibeObjektKopf(UxCSVOutput& out, int modus)
{
    try {
        out << UxString("REM_") + sTypName;
        CAbfluss::SchreibeObjektKopf(out, modus);
        out.nextline();
    } catch (UxCSVOutput::Failure&) {
        SchreibFehler(out);
    }
    bAusgabeKopf = 0;
}

void CAbflussDummy::SchreibeObjekt(UxCSVOutput& out, int modus)
{
    if (bAusgabeKopf)
        SchreibeObjektKopf(out, modus);
    try {
        out << sTypName;
        CAbfluss::SchreibeObjekt(out, modus);
        out.nextline();
    } catch (UxCSVOutput::Failure&) {
        SchreibFehler(out);
    }
}
