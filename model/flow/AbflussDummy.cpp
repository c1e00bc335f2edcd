#include "model/flow/AbflussDummy.h"

IMPLEMENT_SERIAL(CAbflussDummy, CAbfluss, 1)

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
