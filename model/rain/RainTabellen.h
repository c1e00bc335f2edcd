#pragma once
// Table descriptions and database field lists of the curve, design rain and pattern classes.
void RainInitTabellen();
