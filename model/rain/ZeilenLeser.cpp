/*
 * Splits a file into lines byte by byte and keeps the line number, the end of the file and whether
 * the last line was closed. Position and the two Gehe let a caller note a place and return to it.
 * Without an open file, reading and seeking report failure.
 */
#include "model/rain/ZeilenLeser.h"

CZeilenLeser::~CZeilenLeser()
{
    Schliessen();
}

bool CZeilenLeser::Oeffnen(const std::string& pfad)
{
    Schliessen();
    ++iOeffnung;
    pDatei = std::fopen(pfad.c_str(), "rb");
    sPfad = pfad;
    iZeile = 0;
    bEnde = false;
    return pDatei != nullptr;
}

void CZeilenLeser::Schliessen()
{
    if (pDatei)
        std::fclose(pDatei);
    pDatei = nullptr;
}

bool CZeilenLeser::Zeile(std::string& zeile)
{
    zeile.clear();
    if (!pDatei) {
        bEnde = true;
        return false;
    }
    int c;
    bool gelesen = false;
    bBeendet = false;
    while ((c = getc_unlocked(pDatei)) != EOF) {
        gelesen = true;
        if (c == '\n') {
            bBeendet = true;
            break;
        }
        // Bytes past the limit are still read but dropped, so the next call starts at the
        // following line and not in the rest of this one.
        if (zeile.size() < kMaxZeile)
            zeile.push_back(static_cast<char>(c));
    }
    if (!gelesen) {
        bEnde = true;
        bBeendet = true;
        return false;
    }
    if (!zeile.empty() && zeile.back() == '\r')
        zeile.pop_back();
    ++iZeile;
    return true;
}

long CZeilenLeser::Position() const
{
    return pDatei ? std::ftell(pDatei) : -1;
}

bool CZeilenLeser::Gehe(long position)
{
    if (!pDatei || std::fseek(pDatei, position, SEEK_SET) != 0)
        return false;
    bEnde = false;
    // Only the start has a known number; for other places the caller passes it to the overload
    // below, or the old count goes on.
    if (position == 0)
        iZeile = 0;
    return true;
}

long CZeilenLeser::Laenge() const
{
    if (!pDatei)
        return 0;
    long jetzt = std::ftell(pDatei);
    std::fseek(pDatei, 0, SEEK_END);
    long n = std::ftell(pDatei);
    std::fseek(pDatei, jetzt, SEEK_SET);
    return n;
}

bool CZeilenLeser::Gehe(long position, long zeilenNummer)
{
    if (!Gehe(position))
        return false;
    iZeile = zeilenNummer;
    return true;
}
