#pragma once
// The bitmap of a class: loaded from its resource at the first call and kept for the run of
// the program, so that every object of the class answers the same one.
#include "base/CDib.h"

#include <memory>

inline CDib* KlassenBild(std::unique_ptr<CDib>& bild, unsigned id)
{
    if (!bild) {
        bild = std::make_unique<CDib>();
        bild->LoadBitmapA(id);
    }
    return bild.get();
}

// The body of a class's bitmap accessor.
#define KLASSEN_BILD(id)                   \
    {                                      \
        static std::unique_ptr<CDib> bild; \
        return KlassenBild(bild, id);      \
    }
