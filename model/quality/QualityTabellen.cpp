#include "model/quality/QualityTabellen.h"

#include "model/quality/StoffAbsetz.h"
#include "model/quality/StoffG.h"
#include "model/quality/StoffKonz.h"

void QualityInitTabellen()
{
    CStoffG::InitTabellen();
    CStoffSewsysParameterSet::InitTabellen();
    CStoffRW::InitTabellen();
    CStoffTW::InitTabellen();
    CStoffGW::InitTabellen();
    CStoffAbsetz::InitTabellen();
}
