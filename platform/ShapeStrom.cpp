#include "platform/ShapeStrom.h"

#include <cerrno>
#include <cstdio>
#include <string>

namespace {

thread_local int lastErrno = 0;
thread_local std::string lastDatei;

// The file with the position it stands at. The library seeks before every record it
// reads, also to where the last one ended; a seek of the stream drops its buffer and asks the
// system, which cost more than the record. A seek to where the file stands is left out; a
// read after a write and a write after a read still seek, as the stream requires.
struct Strom {
    std::FILE* datei = nullptr;
    SAOffset stelle = 0;
    bool bekannt = true;
    int zuletzt = 0; // 1 read, 2 written
    int fehler = 0;  // errno of the first write, flush, seek or close that failed
    std::string pfad;
};

Strom* Von(SAFile f) { return reinterpret_cast<Strom*>(f); }

// Keeps what the system said of a failed operation on the stream, as the library does not.
void Misslungen(Strom* s)
{
    const int fehlerNr = errno != 0 ? errno : EIO;
    if (s->fehler == 0) s->fehler = fehlerNr;
    if (lastErrno == 0) {
        lastErrno = fehlerNr;
        lastDatei = s->pfad;
    }
}

bool Wechsel(Strom* s, int art)
{
    bool ok = true;
    if (s->zuletzt != 0 && s->zuletzt != art) {
        errno = 0;
        ok = s->bekannt ? ::fseeko(s->datei, static_cast<off_t>(s->stelle), SEEK_SET) == 0
                        : ::fseeko(s->datei, 0, SEEK_CUR) == 0;
        if (!ok) Misslungen(s);
    }
    s->zuletzt = art;
    return ok;
}

SAFile Oeffne(const char* name, const char* art)
{
    errno = 0;
    std::FILE* f = std::fopen(name, art);
    if (!f && lastErrno == 0) {
        lastErrno = errno != 0 ? errno : EIO;
        lastDatei = name;
    }
    return f ? reinterpret_cast<SAFile>(new Strom{f, 0, true, 0, 0, name}) : nullptr;
}

// Reads (1) or writes (2) items, keeping the position. A short transfer may have moved part
// of an item: the position is then no longer known.
template <int Art>
SAOffset Uebertrage(void* p, SAOffset groesse, SAOffset anzahl, SAFile f)
{
    Strom* s = Von(f);
    // the library hands over nothing, and no buffer, for a table without columns
    if (groesse == 0 || anzahl == 0)
        return 0;
    if (!Wechsel(s, Art))
        return 0;
    errno = 0;
    const SAOffset n = Art == 1 ? std::fread(p, groesse, anzahl, s->datei) : std::fwrite(p, groesse, anzahl, s->datei);
    if (Art == 2 && n != anzahl) Misslungen(s);
    s->stelle += n * groesse;
    s->bekannt = s->bekannt && n == anzahl;
    return n;
}

SAOffset Suche(SAFile f, SAOffset stelle, int woher)
{
    Strom* s = Von(f);
    if (woher == SEEK_SET && s->bekannt && stelle == s->stelle)
        return 0;
    errno = 0;
    if (::fseeko(s->datei, static_cast<off_t>(stelle), woher) != 0) {
        // a seek writes what the stream still holds
        if (s->zuletzt == 2) Misslungen(s);
        s->bekannt = false;
        return static_cast<SAOffset>(-1);
    }
    const off_t jetzt = ::ftello(s->datei);
    s->bekannt = jetzt >= 0;
    s->stelle = s->bekannt ? static_cast<SAOffset>(jetzt) : 0;
    s->zuletzt = 0;
    return 0;
}

SAOffset Stelle(SAFile f)
{
    Strom* s = Von(f);
    return s->bekannt ? s->stelle : static_cast<SAOffset>(::ftello(s->datei));
}

int Leere(SAFile f)
{
    Strom* s = Von(f);
    errno = 0;
    const int r = std::fflush(s->datei);
    if (r != 0) Misslungen(s);
    return r;
}

// What failed in the file's life comes out here at the latest, as the library does not look.
int Schliesse(SAFile f)
{
    Strom* s = Von(f);
    errno = 0;
    const int r = std::fclose(s->datei);
    if (r != 0) Misslungen(s);
    const int fehler = s->fehler;
    if (lastErrno == 0 && fehler != 0) {
        lastErrno = fehler;
        lastDatei = s->pfad;
    }
    delete s;
    return fehler != 0 ? -1 : 0;
}

} // namespace

namespace platform {

SAHooks ShapeHaken()
{
    SAHooks hooks;
    SASetupDefaultHooks(&hooks);
    hooks.FOpen = Oeffne;
    hooks.FRead = Uebertrage<1>;
    hooks.FWrite = Uebertrage<2>;
    hooks.FSeek = Suche;
    hooks.FTell = Stelle;
    hooks.FFlush = Leere;
    hooks.FClose = Schliesse;
    return hooks;
}

int ShapeFehlerNr() { return lastErrno; }

const std::string& ShapeFehlerDatei() { return lastDatei; }

void VergissShapeFehler()
{
    lastErrno = 0;
    lastDatei.clear();
}

int ShapeFehlerNr(SAFile datei) { return datei ? Von(datei)->fehler : 0; }

} // namespace platform
