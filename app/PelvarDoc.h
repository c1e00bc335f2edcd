#pragma once
// The planning document of the program.
#include "framework/DocumentBasis.h"

class CPelvarDoc : public CDocumentBasis {
public:
    CPelvarDoc() = default;
};
