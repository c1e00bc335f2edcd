#pragma once
// Table descriptions and database field lists of the pollutant classes.
void QualityInitTabellen();
