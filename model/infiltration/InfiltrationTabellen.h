#pragma once
// Start-up of the infiltration classes' database field lists and bitmaps, and the layouts of
// the other hosts that name their tables and leave the columns to those hosts.
#include "platform/Types.h"

#include <vector>

class CListenInfo;

void InfiltrationInitTabellen();

// One table of such a layout: its title, its number of columns and its kind (3 the water
// balance, 4 and 5 loads and concentrations of three columns a pollutant, 7 the events with
// the basin balance's columns, others plain).
struct SBenannteTabelle {
    UINT titel;
    int spalten;
    int art;
};
CListenInfo* BenannteTabellen(const std::vector<SBenannteTabelle>& tabellen, UINT schluessel, UINT gruppe,
                              UINT plural, int typ);
// The facilities' layout of the simulation hosts: dimensions, infiltration, overflow,
// design, long-time simulation, water balance (5) and events (6); the hosts 4, 7 and 8 add
// loads (7) and concentrations (8) when `frachten` says so.
std::vector<SBenannteTabelle> AnlagenTabellenSimulation(int host, bool frachten);
