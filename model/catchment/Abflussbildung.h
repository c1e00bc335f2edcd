#pragma once
// The table descriptions and database field lists of the runoff-formation parameter sets
// and the soil classes, built once for the host.
void InitTabellenAbflussbildung();
