#pragma once
// Where an element's water goes and what the figures built on it leave out: the link the
// user sets on an element's target page, what the yearly water balance says of a throttle no
// share carries on, and why a facility's design has nothing to store.
#include "base/UxString.h"

class CAbfluss;
class CBecken;

// The water balance's shares leave a throttle out: the page's note and the row's marker.
inline constexpr unsigned IDS_BILANZ_OHNE_DROSSEL = 8693;
inline constexpr unsigned IDS_BILANZ_OHNE_DROSSEL_KURZ = 8694;
// A design with nothing to store; a retention basin fed by throttles alone.
inline constexpr unsigned IDS_NICHTS_ZU_SPEICHERN = 8692;
inline constexpr unsigned IDS_RHB_NUR_DROSSELN = 8690;
inline constexpr unsigned IDS_RHB_DROSSELN_UEBER = 8691;

// Links `element` to the named element as its target page does: its target-name field, which
// the flow order and the balance's outflow follow, and for the trench family in the design
// hosts also its throttle and with it its overflow. What the user links is where it drains.
void Verknuepfe(CAbfluss* element, const UxString& ziel);

// The yearly water balance passes on only the outflow share. An element with a throttle and
// no outflow share drains through it where the balance passes nothing on: its balance row
// and page say so.
bool BilanzOhneDrossel(CAbfluss* element);
UxString DrosselBilanzHinweis(CAbfluss* element);
UxString BilanzAbflussKurz(CAbfluss* element);

// Why a facility's current design has no governing rain: at no duration is anything left to
// store. A retention basin fed by throttles alone names them.
UxString NichtsZuSpeichern(CBecken* becken);
