#pragma once
// The free drawing functions' forms for a map window.
#include "model/objects/Global.h"

class CMap1;

// The arrow of DrawPfeil for a map window's device context; the map itself is not used.
void DrawPfeil(HDC hdc, CMap1& map, CPoint& von, CPoint& nach, double laenge, double breitenFaktor,
               int stiftStil, COLORREF farbe);
