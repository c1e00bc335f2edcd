#pragma once
// The towns written onto the rainfall statistics map, so that a user finds the grid cell of
// a site: name and pixel position on the map at zoom factor 1 (10 pixels per cell).
#include "base/UxString.h"

#include <array>

class CKostraStadt {
public:
    CKostraStadt() : m_strName("Unknown") {}
    CKostraStadt(const char* name, int x, int y) : m_strName(name), m_iX(x), m_iY(y) {}

    UxString m_strName;
    int m_iX = 0;
    int m_iY = 0;
};

inline constexpr int KOSTRA_ANZ_STAEDTE = 153;

// In alphabetical order; where labels overlap the later town is written over the earlier.
extern const std::array<CKostraStadt, KOSTRA_ANZ_STAEDTE> aKostraStaedte_g;
