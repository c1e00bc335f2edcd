#include "model/rain/KostraBild.h"

#include <cstdint>

#include "platform/Resources.h"

namespace {

constexpr std::size_t DATEIKOPF = 14;
constexpr std::size_t INFOKOPF = 40;

std::uint32_t U32(const unsigned char* p)
{
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

std::uint16_t U16(const unsigned char* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }

CString Text(unsigned id)
{
    const char* s = platform::FindString("hydrenta", id);
    return s ? CString(s) : CString();
}

} // namespace

bool CKostraBild::Lese(const unsigned char* daten, std::size_t groesse, CString& fehler)
{
    breite_ = hoehe_ = 0;
    pixel_.clear();
    if (!daten || groesse < DATEIKOPF + INFOKOPF || daten[0] != 'B' || daten[1] != 'M') {
        fehler = Text(5943);
        return false;
    }
    const unsigned char* info = daten + DATEIKOPF;
    std::uint64_t datenBeginn = U32(daten + 10);
    std::uint64_t infoGroesse = U32(info);
    std::int64_t breite = static_cast<std::int32_t>(U32(info + 4));
    std::int64_t hoehe = static_cast<std::int32_t>(U32(info + 8));
    if (infoGroesse < INFOKOPF || DATEIKOPF + infoGroesse > groesse || breite <= 0 || hoehe == 0) {
        fehler = Text(5943);
        return false;
    }
    if (U16(info + 12) != 1 || U16(info + 14) != 24 || U32(info + 16) != 0) {
        fehler = Text(5944);
        return false;
    }
    bool vonOben = hoehe < 0; // a negative height stores the rows from the top
    if (vonOben) hoehe = -hoehe;
    std::uint64_t zeile = (static_cast<std::uint64_t>(breite) * 3 + 3) / 4 * 4;
    if (datenBeginn < DATEIKOPF + infoGroesse || datenBeginn > groesse
        || zeile * static_cast<std::uint64_t>(hoehe) > groesse - datenBeginn) {
        fehler = Text(5945);
        return false;
    }
    breite_ = static_cast<int>(breite);
    hoehe_ = static_cast<int>(hoehe);
    pixel_.resize(static_cast<std::size_t>(breite_) * hoehe_);
    for (int y = 0; y < hoehe_; ++y) {
        std::uint64_t quelle = vonOben ? y : hoehe_ - 1 - y;
        const unsigned char* p = daten + datenBeginn + quelle * zeile;
        for (int x = 0; x < breite_; ++x, p += 3)
            pixel_[static_cast<std::size_t>(y) * breite_ + x] = KostraFarbe{p[2], p[1], p[0]};
    }
    return true;
}

KostraFarbe CKostraBild::GetPixel(int x, int y) const
{
    if (x < 0 || y < 0 || x >= breite_ || y >= hoehe_) return KOSTRA_WEISS;
    return pixel_[static_cast<std::size_t>(y) * breite_ + x];
}
