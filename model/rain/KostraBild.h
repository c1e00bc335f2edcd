#pragma once
// A 24-bit uncompressed BMP image in memory: the format the KOSTRA class maps are kept in.
#include <cstddef>
#include <vector>

#include "model/rain/KostraKarten.h"

class CKostraBild {
public:
    // Decodes the bytes of a BMP file. False, with the reason in `fehler` and the image
    // left empty, when the header is broken, the format is another or the data are short.
    bool Lese(const unsigned char* daten, std::size_t groesse, CString& fehler);

    int GetBreite() const { return breite_; }
    int GetHoehe() const { return hoehe_; }
    bool IsLeer() const { return pixel_.empty(); }
    // Colour of (x, y), counted from the top left; white outside the image.
    KostraFarbe GetPixel(int x, int y) const;

private:
    int breite_ = 0;
    int hoehe_ = 0;
    std::vector<KostraFarbe> pixel_; // rows from the top
};
