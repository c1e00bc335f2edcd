#include "model/quality/QualityTabellen.h"

#include "model/quality/StoffG.h"

void QualityInitTabellen()
{
    CStoffG::InitTabellen();
}
