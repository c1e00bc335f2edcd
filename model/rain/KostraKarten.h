#pragma once
// The KOSTRA class maps of the design rain: twelve maps of Germany on the 77 x 103 cell
// grid of the heavy-rain statistics, one per duration and return period, each cell
// coloured by its depth class. The lookup reads one cell on all twelve maps.
#include <array>
#include <optional>

#include "platform/CString.h"

inline constexpr int KOSTRA_BREITE = 77;  // columns of a map
inline constexpr int KOSTRA_HOEHE = 103;  // rows of a map
inline constexpr int KOSTRA_ANZ_KARTEN = 12;
inline constexpr int KOSTRA_ANZ_FARBEN = 17;

// String ids of resources/hydrenta/kostra.txt.
inline constexpr unsigned IDS_KOSTRA_FARBZUORDNUNG = 5056;
inline constexpr unsigned IDS_KOSTRA_AUSSERHALB = 5940;
inline constexpr unsigned IDS_KOSTRA_OHNE_WERT = 5941;
inline constexpr unsigned IDS_KOSTRA_KARTE_FEHLT = 5942;
inline constexpr unsigned IDS_KOSTRA_QUELLE = 5948; // source line the design-rain display shows

struct KostraFarbe {
    unsigned char r = 0, g = 0, b = 0;
    bool operator==(const KostraFarbe&) const = default;
};

struct KostraKarte {
    unsigned id;      // image resource id of the library
    const char* name; // name in messages
    int dauer;        // duration, min
    int jaehrlichkeit; // return period, a
};

// The twelve maps in the order of the design rain's depths.
inline constexpr std::array<KostraKarte, KOSTRA_ANZ_KARTEN> KostraKarten_g = {{
    {9073, "Bmp15_1", 15, 1},      {9074, "Bmp15_100", 15, 100},
    {9079, "Bmp60_1", 60, 1},      {9080, "Bmp60_100", 60, 100},
    {9071, "Bmp12_1", 720, 1},     {9072, "Bmp12_100", 720, 100},
    {9075, "Bmp24_1", 1440, 1},    {9076, "Bmp24_100", 1440, 100},
    {9077, "Bmp48_1", 2880, 1},    {9078, "Bmp48_100", 2880, 100},
    {9081, "Bmp72_1", 4320, 1},    {9082, "Bmp72_100", 4320, 100},
}};

// A colour that is not a class of a map.
inline constexpr double KOSTRA_KEINE_KLASSE = -1.0;

struct KostraKlasse {
    KostraFarbe farbe;
    std::array<double, KOSTRA_ANZ_KARTEN> wert; // mm, per map; KOSTRA_KEINE_KLASSE where none
};

inline constexpr KostraFarbe KOSTRA_WEISS{255, 255, 255};

// Class values of each colour on each map (white: no data, outside Germany).
#define KK_ KOSTRA_KEINE_KLASSE
inline constexpr std::array<KostraKlasse, KOSTRA_ANZ_FARBEN> KostraFarbtabelle_g = {{
    {{255, 255, 255}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    {{224, 224, 64}, {8.5, 19, KK_, 30, KK_, KK_, 30, KK_, 35, KK_, KK_, KK_}},
    {{224, 192, 0}, {8.75, 19.5, 14.5, 32, 27, 55, KK_, KK_, 37.5, 80, KK_, KK_}},
    {{255, 255, 0}, {KK_, KK_, 14, KK_, 26, 50, KK_, 60, KK_, 70, 35, 80}},
    {{224, 160, 0}, {KK_, KK_, KK_, KK_, KK_, KK_, 32.5, 65, KK_, KK_, 37.5, 90}},
    {{192, 224, 128}, {9.25, 20.5, 15.5, 36, 29, 65, 37.5, 75, 45, 100, 45, 110}},
    {{160, 160, 64}, {KK_, 21.5, KK_, 40, KK_, KK_, KK_, KK_, KK_, KK_, KK_, KK_}},
    {{0, 128, 0}, {9.75, 23, 16.5, 44, 32, 75, 45, 90, 55, 120, 55, 130}},
    {{166, 202, 240}, {10.25, 25, KK_, 48, KK_, KK_, KK_, KK_, KK_, KK_, KK_, KK_}},
    {{0, 128, 192}, {10.75, 26, 17.5, 50, 36, 85, 55, 110, 65, 140, 65, 155}},
    {{224, 128, 0}, {11.25, 29, 18.5, 56, 40, 95, KK_, 130, KK_, 165, 75, 185}},
    {{255, 0, 0}, {11.75, 31, 19, 60, 44, 110, 65, 150, 80, 195, 90, 215}},
    {{224, 128, 192}, {12.5, 33, KK_, 64, 48, KK_, KK_, 175, KK_, 230, 110, 250}},
    {{160, 0, 192}, {13.5, 38, KK_, 72, KK_, KK_, 75, KK_, KK_, KK_, KK_, KK_}},
    {{224, 0, 128}, {KK_, 35, KK_, 68, KK_, KK_, KK_, KK_, KK_, KK_, KK_, KK_}},
    {{128, 0, 128}, {KK_, KK_, 21, KK_, 55, 130, KK_, 200, 100, 270, 130, 290}},
    {{0, 0, 0}, {14, 40, 22, 74, 60, 140, 85, 210, 110, 290, 140, 310}},
}};
#undef KK_

// The class value of `farbe` on map `karte` (0..11); none when the colour is not a class
// of that map. White gives 0.
std::optional<double> KostraKlassenwert(int karte, KostraFarbe farbe);

// Where the lookup takes the colours of the maps from.
class CKostraKartenQuelle {
public:
    virtual ~CKostraKartenQuelle() = default;
    // The colour of cell (x, y), inside the map, of map `karte` (0..11). False, with the
    // reason in `fehler`, when that map cannot be had.
    virtual bool GetFarbe(int karte, int x, int y, KostraFarbe& farbe, CString& fehler) = 0;
};

// The twelve maps embedded in the library, each decoded once, on first use.
CKostraKartenQuelle& KostraEingebetteteKarten();

// The twelve class values of cell (x, y), in the order of KostraKarten_g. True with all
// twelve in `werte`; false with the message in `fehler` and `werte` untouched when the cell
// lies outside the maps or in their white area, a colour is not a class of its map, or a
// map is missing.
bool KostraKlassenwerte(int x, int y, std::array<double, KOSTRA_ANZ_KARTEN>& werte, CString& fehler,
                        CKostraKartenQuelle& quelle);
bool KostraKlassenwerte(int x, int y, std::array<double, KOSTRA_ANZ_KARTEN>& werte, CString& fehler);
