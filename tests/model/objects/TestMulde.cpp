#include "TestMulde.h"

IMPLEMENT_SERIAL(CTestMulde, CObjekt, 1)
IMPLEMENT_OBJEKT_STATICS(CTestMulde)
