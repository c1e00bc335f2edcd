#include "model/catchment/AbflBildParamDezRWB.h"
#include "model/catchment/Abflussbildung.h"

#include "model/catchment/Boden.h"
#include "model/catchment/Gebiet.h"
#include "model/catchment/Grundwasser.h"
#include "model/catchment/Landnutzung.h"

#include "model/catchment/AbflBildParamBasis.h"
#include "model/catchment/AbflBildParamDurch.h"
#include "model/catchment/AbflBildParamNatuerlich.h"
#include "model/catchment/AbflBildParamUndurch.h"
#include "model/catchment/BodenKlasse.h"

void InitTabellenAbflussbildung()
{
    CAbflBildParamBasis::InitTabellen();
    CAbflBildParamUndurch::InitTabellen();
    CAbflBildParamDurch::InitTabellen();
    CAbflBildParamNatuerlich::InitTabellen();
    CBodenKlasse::InitTabellen();
    CBoden::InitTabellen();
    CLandnutzung::InitTabellen();
    CGebiet::InitTabellen();
    CGrundwasser::InitTabellen();
    CAbflBildParamDezRWB::InitTabellen();
}
