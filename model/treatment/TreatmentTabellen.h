#pragma once
// The table descriptions of the treatment classes, built by the container's table set-up.
void TreatmentInitTabellen();
