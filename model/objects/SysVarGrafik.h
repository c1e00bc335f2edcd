#pragma once
// The drawing settings handed to every drawing operation of the plan view: arrow sizes and
// the colours of the link kinds.
#include "platform/Dc.h"

class CSysVarGrafik {
public:
    // The arrow head's length and width factor, the first two numbers of the settings.
    double fZahl[2] = {10.0, 0.5};
    COLORREF cFarbeAbfluss = RGB(0, 0, 255);
    COLORREF cFarbeSicker = RGB(0, 160, 0);
    COLORREF cFarbeUeberlauf = RGB(255, 0, 0);
};
