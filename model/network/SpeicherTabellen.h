#pragma once
// Builds the display tables and field lists of the storage tanks and the rainwater
// settling tank.
void SpeicherInitTabellen();
