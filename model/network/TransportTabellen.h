#pragma once
// Table descriptions and database field lists of the transport elements and the in-sewer
// storages.
void TransportInitTabellen();
