#pragma once
// Line reader of the rain and series files: lines end with LF or CR LF; a line longer than
// the limit is cut there and its rest skipped, so a hostile file cannot exhaust memory.
#include <cstdio>
#include <string>

class CZeilenLeser {
public:
    static constexpr std::size_t kMaxZeile = 4096;

    CZeilenLeser() = default;
    ~CZeilenLeser();
    CZeilenLeser(const CZeilenLeser&) = delete;
    CZeilenLeser& operator=(const CZeilenLeser&) = delete;

    bool Oeffnen(const std::string& pfad);
    void Schliessen();
    bool IstOffen() const { return pDatei != nullptr; }
    // The next line without its end; false at the end of the file.
    bool Zeile(std::string& zeile);
    long Position() const;
    bool Gehe(long position);
    // Back to a position whose line number is known.
    bool Gehe(long position, long zeilenNummer);
    long Laenge() const;
    // Lines read since opening or the last Gehe(0).
    long ZeilenNummer() const { return iZeile; }
    bool Ende() const { return bEnde; }
    // Whether the line read last had its line end: a last line without one was cut.
    bool ZeileBeendet() const { return bBeendet; }
    const std::string& Pfad() const { return sPfad; }
    // Counts the openings: a reader opened again reads its file anew.
    unsigned long Oeffnung() const { return iOeffnung; }

private:
    std::FILE* pDatei = nullptr;
    std::string sPfad;
    long iZeile = 0;
    unsigned long iOeffnung = 0;
    bool bEnde = false;
    bool bBeendet = true;
};
