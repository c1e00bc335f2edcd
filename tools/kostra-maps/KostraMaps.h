#pragma once
// Makes the twelve KOSTRA class maps from the DWD's KOSTRA-DWD-2010R depth files. Kept in
// a header so that the tool and the test that checks the committed maps share one code.
#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "model/rain/KostraKarten.h"

namespace kostramaps {

// The DWD grid: rows from the north, columns from the west. A map covers it without its
// first column and first two rows: map cell (x, y) is grid cell (row y + 2, column x + 1).
inline constexpr int GITTER_SPALTEN = 79;
inline constexpr int GITTER_ZEILEN = 107;
inline constexpr int ZEILE_VERSATZ = 2;
inline constexpr int SPALTE_VERSATZ = 1;
inline constexpr double OHNE_WERT = -99.9;

using Karte = std::array<KostraFarbe, KOSTRA_BREITE * KOSTRA_HOEHE>; // rows from the top

// Depths of one duration file for 1 a and 100 a, per grid cell (row * 79 + column).
struct Tiefen {
    std::vector<double> hn1, hn100;
};

inline std::string DateiName(int dauer)
{
    char name[64];
    std::snprintf(name, sizeof name, "StatRR_KOSTRA-DWD-2010R_D%04d.csv", dauer);
    return name;
}

inline std::vector<std::string> Felder(const std::string& zeile)
{
    std::vector<std::string> felder;
    std::string feld;
    std::istringstream in(zeile);
    while (std::getline(in, feld, ';')) felder.push_back(feld);
    if (!zeile.empty() && zeile.back() == ';') felder.emplace_back();
    return felder;
}

inline bool Zahl(const std::string& text, double& wert)
{
    const char* ende = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), ende, wert);
    return ec == std::errc() && p == ende && !text.empty();
}

// Reads one duration file. Every cell that a map covers must be in it once.
inline bool LeseTiefen(const std::filesystem::path& datei, Tiefen& tiefen, std::string& fehler)
{
    std::ifstream in(datei, std::ios::binary);
    if (!in) {
        fehler = datei.string() + ": cannot be read";
        return false;
    }
    const std::size_t zellen = GITTER_SPALTEN * GITTER_ZEILEN;
    tiefen.hn1.assign(zellen, OHNE_WERT);
    tiefen.hn100.assign(zellen, OHNE_WERT);
    std::vector<bool> gelesen(zellen, false);
    std::string zeile;
    int nr = 0;
    int spIndex = -1, sp1 = -1, sp100 = -1;
    while (std::getline(in, zeile)) {
        ++nr;
        if (!zeile.empty() && zeile.back() == '\r') zeile.pop_back();
        if (zeile.empty()) continue;
        std::vector<std::string> f = Felder(zeile);
        std::string wo = datei.string() + ":" + std::to_string(nr);
        if (spIndex < 0) {
            for (int i = 0; i < static_cast<int>(f.size()); ++i) {
                if (f[i] == "INDEX_RC") spIndex = i;
                else if (f[i] == "HN_001A") sp1 = i;
                else if (f[i] == "HN_100A") sp100 = i;
            }
            if (spIndex < 0 || sp1 < 0 || sp100 < 0) {
                fehler = wo + ": the header lacks INDEX_RC, HN_001A or HN_100A";
                return false;
            }
            continue;
        }
        double index, h1, h100;
        if (static_cast<int>(f.size()) <= std::max({spIndex, sp1, sp100})
            || !Zahl(f[spIndex], index) || !Zahl(f[sp1], h1) || !Zahl(f[sp100], h100)) {
            fehler = wo + ": not a row of numbers";
            return false;
        }
        if (index < 0 || index >= 1e6 || index != static_cast<double>(static_cast<long>(index))) {
            fehler = wo + ": bad INDEX_RC";
            return false;
        }
        long rc = static_cast<long>(index);
        long r = rc / 1000, c = rc % 1000;
        if (r >= GITTER_ZEILEN || c >= GITTER_SPALTEN) {
            fehler = wo + ": INDEX_RC outside the grid";
            return false;
        }
        std::size_t i = static_cast<std::size_t>(r * GITTER_SPALTEN + c);
        if (gelesen[i]) {
            fehler = wo + ": cell given twice";
            return false;
        }
        gelesen[i] = true;
        tiefen.hn1[i] = h1;
        tiefen.hn100[i] = h100;
    }
    if (spIndex < 0) {
        fehler = datei.string() + ": empty";
        return false;
    }
    for (int y = 0; y < KOSTRA_HOEHE; ++y)
        for (int x = 0; x < KOSTRA_BREITE; ++x)
            if (!gelesen[(y + ZEILE_VERSATZ) * GITTER_SPALTEN + x + SPALTE_VERSATZ]) {
                fehler = datei.string() + ": cell of row " + std::to_string(y + ZEILE_VERSATZ) + ", column "
                    + std::to_string(x + SPALTE_VERSATZ) + " is missing";
                return false;
            }
    return true;
}

// The colour of the smallest class of map `karte` not below `tiefe` nor below `mindestens`;
// the largest class above the top; white where the data hold no depth.
inline KostraFarbe KlassenFarbe(int karte, double tiefe, double mindestens = 0.0)
{
    if (tiefe < 0) return KOSTRA_WEISS;
    const double grenze = std::max(tiefe, mindestens);
    const KostraKlasse* passend = nullptr;
    const KostraKlasse* groesste = nullptr;
    for (const KostraKlasse& k : KostraFarbtabelle_g) {
        double w = k.wert[karte];
        if (w == KOSTRA_KEINE_KLASSE || k.farbe == KOSTRA_WEISS) continue;
        if (!groesste || w > groesste->wert[karte]) groesste = &k;
        if (w >= grenze && (!passend || w < passend->wert[karte])) passend = &k;
    }
    return passend ? passend->farbe : groesste->farbe;
}

// The class value of a colour on map `karte`; 0 for white.
inline double KlassenWert(int karte, KostraFarbe farbe)
{
    for (const KostraKlasse& k : KostraFarbtabelle_g)
        if (k.farbe == farbe && k.wert[karte] != KOSTRA_KEINE_KLASSE) return k.wert[karte];
    return 0.0;
}

// The maps of one return period follow each other by growing duration.
constexpr bool DauernSteigen()
{
    for (int k = 2; k < KOSTRA_ANZ_KARTEN; ++k)
        if (KostraKarten_g[k].dauer <= KostraKarten_g[k - 2].dauer
            || KostraKarten_g[k].jaehrlichkeit != KostraKarten_g[k - 2].jaehrlichkeit)
            return false;
    return true;
}
static_assert(DauernSteigen());

inline void Schreibe16(std::string& s, std::uint16_t v)
{
    s += static_cast<char>(v & 0xFF);
    s += static_cast<char>(v >> 8);
}

inline void Schreibe32(std::string& s, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i) s += static_cast<char>((v >> (8 * i)) & 0xFF);
}

// A 24-bit uncompressed BMP file: rows from the bottom, each padded to 4 bytes.
inline std::string BmpDatei(const Karte& karte)
{
    const std::uint32_t zeile = (KOSTRA_BREITE * 3 + 3) / 4 * 4;
    const std::uint32_t daten = zeile * KOSTRA_HOEHE;
    std::string s;
    s += "BM";
    Schreibe32(s, 54 + daten);
    Schreibe32(s, 0);
    Schreibe32(s, 54);
    Schreibe32(s, 40);
    Schreibe32(s, KOSTRA_BREITE);
    Schreibe32(s, KOSTRA_HOEHE);
    Schreibe16(s, 1);
    Schreibe16(s, 24);
    Schreibe32(s, 0);
    Schreibe32(s, daten);
    Schreibe32(s, 2835); // 72 dpi
    Schreibe32(s, 2835);
    Schreibe32(s, 0);
    Schreibe32(s, 0);
    for (int y = KOSTRA_HOEHE - 1; y >= 0; --y) {
        for (int x = 0; x < KOSTRA_BREITE; ++x) {
            const KostraFarbe& f = karte[y * KOSTRA_BREITE + x];
            s += static_cast<char>(f.b);
            s += static_cast<char>(f.g);
            s += static_cast<char>(f.r);
        }
        s.append(zeile - KOSTRA_BREITE * 3, '\0');
    }
    return s;
}

inline std::string BmpName(int karte)
{
    return std::to_string(KostraKarten_g[karte].id) + "_" + KostraKarten_g[karte].name + ".bmp";
}

// Writes the twelve maps made from the files of `daten` into `ziel` as <id>_<name>.bmp.
// Each map has classes of its own, so a depth rounded up to its class on one map may stand
// above the next longer duration's on its map (103.6 mm in 48 h gives 120, 109.2 mm in 72 h
// gives 110): a cell's class is therefore never below the class of the shorter duration at
// the same return period, and no depth of a cell falls as the duration grows.
inline bool ErzeugeKarten(const std::filesystem::path& daten, const std::filesystem::path& ziel,
                          std::string& fehler)
{
    std::error_code ec;
    std::filesystem::create_directories(ziel, ec);
    constexpr std::size_t zellen = KOSTRA_BREITE * KOSTRA_HOEHE;
    std::vector<double> kuerzer1(zellen, 0.0), kuerzer100(zellen, 0.0);
    for (int k = 0; k < KOSTRA_ANZ_KARTEN; k += 2) {
        Tiefen tiefen;
        if (!LeseTiefen(daten / DateiName(KostraKarten_g[k].dauer), tiefen, fehler)) return false;
        for (int j = k; j < k + 2; ++j) {
            const bool einJahr = KostraKarten_g[j].jaehrlichkeit == 1;
            const std::vector<double>& h = einJahr ? tiefen.hn1 : tiefen.hn100;
            std::vector<double>& kuerzer = einJahr ? kuerzer1 : kuerzer100;
            Karte karte;
            for (int y = 0; y < KOSTRA_HOEHE; ++y)
                for (int x = 0; x < KOSTRA_BREITE; ++x) {
                    const std::size_t i = static_cast<std::size_t>(y * KOSTRA_BREITE + x);
                    karte[i] = KlassenFarbe(j, h[(y + ZEILE_VERSATZ) * GITTER_SPALTEN + x + SPALTE_VERSATZ], kuerzer[i]);
                    kuerzer[i] = KlassenWert(j, karte[i]);
                }
            std::filesystem::path datei = ziel / BmpName(j);
            std::ofstream out(datei, std::ios::binary | std::ios::trunc);
            std::string bytes = BmpDatei(karte);
            out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
            if (!out.flush()) {
                fehler = datei.string() + ": cannot be written";
                return false;
            }
        }
    }
    return true;
}

} // namespace kostramaps
