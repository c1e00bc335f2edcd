#pragma once
// The drawing settings handed to every drawing operation of the plan view and the map:
// arrow sizes, the text scale of name labels, the colours of the link kinds and of text and
// selection, and the font and selection pen lent by the container for one drawing.
#include "platform/Dc.h"

class CSysVarGrafik {
public:
    // The arrow head's length and width factor, the first two numbers of the settings.
    double fZahl[2] = {10.0, 0.5};
    // Factor on the size of a name label as the device measures it.
    double fTextFaktor = 1.0;
    COLORREF cFarbeAbfluss = RGB(0, 0, 255);
    COLORREF cFarbeSicker = RGB(0, 160, 0);
    COLORREF cFarbeUeberlauf = RGB(255, 0, 0);
    COLORREF cFarbeText = RGB(0, 0, 0);
    COLORREF cFarbeSelektion = RGB(255, 0, 0);
    // Valid during one drawing of the container only; null otherwise.
    CFont* pFont = nullptr;
    CPen* pSelektionsStift = nullptr;
    // Connected areas draw their icon on the map while it is set.
    int bIcon = 0;
};
