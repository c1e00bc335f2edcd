#include "model/rain/RainTabellen.h"

#include "model/rain/Bemessungsregen.h"
#include "model/rain/Ganglinie.h"
#include "model/rain/GanglinienBasis.h"
#include "model/rain/Jahresgang.h"
#include "model/rain/Kennlinie.h"

void RainInitTabellen()
{
    CKennlinie::InitTabellen();
    CBemessungsregen::InitTabellen();
    CGanglinie::InitTabellen();
    CJahresgang::InitTabellen();
    CMonatsgang::InitTabellen();
    CTagesgang::InitTabellen();
    CWochengang::InitTabellen();
}
