#include "model/rain/RainTabellen.h"

#include "model/rain/Bemessungsregen.h"
#include "model/rain/Ganglinie.h"
#include "model/rain/GanglinienBasis.h"
#include "model/rain/Jahresgang.h"
#include "model/rain/Kennlinie.h"
#include "model/rain/Klima.h"
#include "model/rain/RegenMD.h"
#include "model/rain/Wellendatei.h"
#include "model/rain/Zeitreihe.h"

void RainInitTabellen()
{
    CKennlinie::InitTabellen();
    CBemessungsregen::InitTabellen();
    CGanglinie::InitTabellen();
    CJahresgang::InitTabellen();
    CMonatsgang::InitTabellen();
    CTagesgang::InitTabellen();
    CWochengang::InitTabellen();
    CRegenMD::InitTabellen();
    CTemperatur::InitTabellen();
    CVerdunstung::InitTabellen();
    CZeitreihe::InitTabellen();
    CAbflussZeitreihe::InitTabellen();
    CWellendatei::InitTabellen();
}
