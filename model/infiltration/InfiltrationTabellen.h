#pragma once
// Start-up of the infiltration classes' database field lists and bitmaps.
void InfiltrationInitTabellen();
