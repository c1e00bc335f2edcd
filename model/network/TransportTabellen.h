#pragma once
// Table descriptions and database field lists of the transport elements.
void TransportInitTabellen();
