#include "model/network/TransportTabellen.h"

#include "model/network/Rohrleitung.h"

void TransportInitTabellen()
{
    CTransportBasis::InitTabellen();
    CRohrleitung::InitTabellen();
}
