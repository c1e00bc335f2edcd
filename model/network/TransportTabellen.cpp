/*
 * Sets up the tables of the transport elements and in-sewer storages in one call.
 */
#include "model/network/TransportTabellen.h"

#include "model/network/Rohrleitung.h"
#include "model/network/Stauraumkanal.h"

void TransportInitTabellen()
{
    CTransportBasis::InitTabellen();
    CRohrleitung::InitTabellen();
    CSKOE::InitTabellen();
    CSKUE::InitTabellen();
}
