// The file calls of the C library, defined in the test program: the program's code and the
// libraries it loads (the C++ streams, the shapefile library) reach these before the C
// library's own, which they call through dlsym. Without a Stoerung they only pass on.
#include "tests/common/Stoerung.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <unordered_map>

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/uio.h>
#include <unistd.h>

namespace {

// Stands in front of the C library's file calls and decides for each whether it passes on or
// fails. The exported functions turn their arguments into a path, ask Zaehle, and forward to the
// function found by Echt unless Zaehle picked this call. Writes, syncs and closes carry just a
// descriptor, so opening records its path in `dateien` and closing drops it. The shared state is
// one Zustand on the heap behind `aktiv`: the constructor puts it there, the destructor takes it
// away, and a null pointer means plain forwarding.
struct Zustand {
    std::string ordner; // with '/' at the end
    int nummer = 0;
    int fehlerNr = EIO;
    bool auchDanach = false;
    std::vector<std::string> aufrufe;
    std::string gestoert;
    std::unordered_map<int, std::string> dateien; // open descriptors below the folder
};

// Guards the contents of the Zustand, not the pointer to it. Mutex and pointer are both
// constant-initialised, so file calls made before main, by static constructors, find them ready.
std::mutex sperre;
// Atomic, so a call made while no Stoerung lives sees null and leaves without taking the lock.
std::atomic<Zustand*> aktiv{nullptr};

template <class F>
F Echt(const char* name)
{
    // RTLD_NEXT searches behind this object. Calling the function by its plain name would land in
    // the definition below again and recurse without end. Nothing checks that F fits the named
    // function.
    return reinterpret_cast<F>(::dlsym(RTLD_NEXT, name));
}

// The folder itself or a path below it.
bool Darunter(const Zustand& z, const std::string& pfad)
{
    // The '/' at the end of `ordner` keeps neighbours apart: "/tmp/a/" matches "/tmp/a/x" but not
    // "/tmp/ab/x". The second test adds the slash to catch the folder itself.
    return pfad.compare(0, z.ordner.size(), z.ordner) == 0 || pfad + "/" == z.ordner;
}

std::string Pfad(int dirfd, const char* pfad)
{
    // An empty path is never counted, see Zaehle.
    if (!pfad) return {};
    if (pfad[0] == '/') return pfad;
    char ort[4096];
    if (dirfd == AT_FDCWD) return ::getcwd(ort, sizeof ort) ? std::string(ort) + "/" + pfad : std::string(pfad);
    // The link in /proc names the directory behind the descriptor. readlink writes no terminating
    // null, so the string is built from the length n.
    const ssize_t n = ::readlink(("/proc/self/fd/" + std::to_string(dirfd)).c_str(), ort, sizeof ort - 1);
    return n > 0 ? std::string(ort, static_cast<std::size_t>(n)) + "/" + pfad : std::string(pfad);
}

// Counts a call on `pfad` or `pfad2` (when one lies below the folder); true, with errno set,
// when it is the one to fail.
bool Zaehle(const char* art, const std::string& pfad, const std::string& pfad2 = {})
{
    Zustand* z = aktiv.load();
    if (!z) return false;
    std::lock_guard<std::mutex> lock(sperre);
    // Datei gives an empty path for a descriptor that is not tracked, so those calls end here
    // uncounted. For rename and link one side below the folder is enough.
    if (pfad.empty() || (!Darunter(*z, pfad) && (pfad2.empty() || !Darunter(*z, pfad2)))) return false;
    std::string was = std::string(art) + " " + pfad + (pfad2.empty() ? "" : " -> " + pfad2);
    z->aufrufe.push_back(was);
    const int nr = static_cast<int>(z->aufrufe.size());
    // The call is already in the list, so the first one has number 1. With nummer 3 call 3 fails
    // and call 4 passes, or fails too with auchDanach; with nummer 0 calls are listed and none
    // fails.
    if (z->nummer <= 0 || (nr != z->nummer && !(z->auchDanach && nr > z->nummer))) return false;
    if (z->gestoert.empty()) z->gestoert = std::move(was);
    // Set after the string and list work, whose allocations may change errno.
    errno = z->fehlerNr;
    return true;
}

// The path of an open descriptor below the folder, empty for any other.
std::string Datei(int fd)
{
    Zustand* z = aktiv.load();
    if (!z) return {};
    std::lock_guard<std::mutex> lock(sperre);
    auto it = z->dateien.find(fd);
    return it == z->dateien.end() ? std::string() : it->second;
}

void Offen(int fd, const std::string& pfad)
{
    Zustand* z = aktiv.load();
    if (!z || fd < 0) return;
    std::lock_guard<std::mutex> lock(sperre);
    // The system hands out closed numbers again. A descriptor opened outside the folder must
    // therefore drop an old entry under its number, or writes to it would count as writes below
    // the folder.
    if (Darunter(*z, pfad)) z->dateien[fd] = pfad;
    else z->dateien.erase(fd);
}

void Zu(int fd)
{
    Zustand* z = aktiv.load();
    if (!z) return;
    std::lock_guard<std::mutex> lock(sperre);
    z->dateien.erase(fd);
}

int Oeffne(int dirfd, const char* pfad, int flags, mode_t mode)
{
    using F = int (*)(int, const char*, int, ...);
    // openat with AT_FDCWD behaves as open does, so one real function serves the four open
    // variants.
    static const F echt = Echt<F>("openat");
    const std::string voll = Pfad(dirfd, pfad);
    // Asked before the real call, so an open that is made to fail neither creates nor truncates
    // the file.
    if (Zaehle("open", voll)) return -1;
    const int fd = echt(dirfd, pfad, flags, mode);
    Offen(fd, voll);
    return fd;
}

mode_t Modus(int flags, va_list args)
{
    // The caller passes a mode only with these flags, and reading an absent argument is undefined.
    // O_TMPFILE consists of several bits, one shared with O_DIRECTORY, so the whole mask is
    // compared.
    return (flags & O_CREAT) || (flags & O_TMPFILE) == O_TMPFILE ? static_cast<mode_t>(va_arg(args, int)) : 0;
}

std::FILE* OeffneStrom(const char* pfad, const char* art)
{
    using F = std::FILE* (*)(const char*, const char*);
    static const F echt = Echt<F>("fopen");
    const std::string voll = Pfad(AT_FDCWD, pfad);
    if (Zaehle("open", voll)) return nullptr;
    std::FILE* f = echt(pfad, art);
    if (f) Offen(::fileno(f), voll);
    return f;
}

} // namespace

namespace testhilfe {

Stoerung::Stoerung(const std::filesystem::path& ordner, int nummer, int fehlerNr, bool auchDanach)
{
    auto* z = new Zustand;
    // Resolves links in the part of the path that exists and accepts a missing rest, so the folder
    // need not be there yet.
    z->ordner = std::filesystem::weakly_canonical(ordner).string() + "/";
    z->nummer = nummer;
    z->fehlerNr = fehlerNr;
    z->auchDanach = auchDanach;
    // Published once its fields are filled. A Stoerung made while another lives replaces that
    // one's state and frees it, so one is in force at a time.
    delete aktiv.exchange(z);
}

Stoerung::~Stoerung()
{
    // Taking the pointer away first lets later calls pass straight on; the lock then waits for a
    // call that is still counting.
    Zustand* z = aktiv.exchange(nullptr);
    std::lock_guard<std::mutex> lock(sperre);
    delete z;
}

std::vector<std::string> Stoerung::Aufrufe() const
{
    std::lock_guard<std::mutex> lock(sperre);
    // Reads the shared state, as the object has no members of its own.
    Zustand* z = aktiv.load();
    return z ? z->aufrufe : std::vector<std::string>();
}

std::string Stoerung::Gestoert() const
{
    std::lock_guard<std::mutex> lock(sperre);
    Zustand* z = aktiv.load();
    return z ? z->gestoert : std::string();
}

} // namespace testhilfe

extern "C" {

int open(const char* pfad, int flags, ...)
{
    va_list args;
    va_start(args, flags);
    const mode_t mode = Modus(flags, args);
    va_end(args);
    return Oeffne(AT_FDCWD, pfad, flags, mode);
}

// A symbol of its own, called by code built for 64-bit file offsets; without this definition those
// opens would not be counted.
int open64(const char* pfad, int flags, ...)
{
    va_list args;
    va_start(args, flags);
    const mode_t mode = Modus(flags, args);
    va_end(args);
    return Oeffne(AT_FDCWD, pfad, flags, mode);
}

int openat(int dirfd, const char* pfad, int flags, ...)
{
    va_list args;
    va_start(args, flags);
    const mode_t mode = Modus(flags, args);
    va_end(args);
    return Oeffne(dirfd, pfad, flags, mode);
}

int openat64(int dirfd, const char* pfad, int flags, ...)
{
    va_list args;
    va_start(args, flags);
    const mode_t mode = Modus(flags, args);
    va_end(args);
    return Oeffne(dirfd, pfad, flags, mode);
}

FILE* fopen(const char* pfad, const char* art) { return OeffneStrom(pfad, art); }

FILE* fopen64(const char* pfad, const char* art) { return OeffneStrom(pfad, art); }

ssize_t write(int fd, const void* daten, size_t n)
{
    static const auto echt = Echt<ssize_t (*)(int, const void*, size_t)>("write");
    if (Zaehle("write", Datei(fd))) return -1;
    return echt(fd, daten, n);
}

ssize_t writev(int fd, const struct iovec* teile, int anzahl)
{
    static const auto echt = Echt<ssize_t (*)(int, const struct iovec*, int)>("writev");
    // Listed as "write" like the plain call, so a test need not know which of the two a stream
    // buffer chose.
    if (Zaehle("write", Datei(fd))) return -1;
    return echt(fd, teile, anzahl);
}

size_t fwrite(const void* daten, size_t groesse, size_t anzahl, FILE* f)
{
    static const auto echt = Echt<size_t (*)(const void*, size_t, size_t, FILE*)>("fwrite");
    if (Zaehle("write", Datei(::fileno(f)))) return 0;
    return echt(daten, groesse, anzahl, f);
}

int fflush(FILE* f)
{
    static const auto echt = Echt<int (*)(FILE*)>("fflush");
    // fflush(nullptr) flushes all output streams and has no single path, so it is passed on
    // uncounted.
    if (f && Zaehle("write", Datei(::fileno(f)))) return EOF;
    return echt(f);
}

int fsync(int fd)
{
    static const auto echt = Echt<int (*)(int)>("fsync");
    if (Zaehle("fsync", Datei(fd))) return -1;
    return echt(fd);
}

int fdatasync(int fd)
{
    static const auto echt = Echt<int (*)(int)>("fdatasync");
    if (Zaehle("fsync", Datei(fd))) return -1;
    return echt(fd);
}

int syncfs(int fd)
{
    static const auto echt = Echt<int (*)(int)>("syncfs");
    if (Zaehle("fsync", Datei(fd))) return -1;
    return echt(fd);
}

// A close that fails has closed the file all the same.
int close(int fd)
{
    static const auto echt = Echt<int (*)(int)>("close");
    const bool fehler = Zaehle("close", Datei(fd));
    const int e = errno;
    // Forgotten before the real close: afterwards another thread may be given the same number, and
    // erasing then would drop the new file's entry.
    Zu(fd);
    const int r = echt(fd);
    if (!fehler) return r;
    // The real close may have changed errno, so the value Zaehle set is put back.
    errno = e;
    return -1;
}

int fclose(FILE* f)
{
    static const auto echt = Echt<int (*)(FILE*)>("fclose");
    // Fetched first, since the stream must not be touched once it is closed.
    const int fd = ::fileno(f);
    const bool fehler = Zaehle("close", Datei(fd));
    const int e = errno;
    Zu(fd);
    const int r = echt(f);
    if (!fehler) return r;
    errno = e;
    return EOF;
}

int rename(const char* von, const char* nach)
{
    static const auto echt = Echt<int (*)(const char*, const char*)>("rename");
    if (Zaehle("rename", Pfad(AT_FDCWD, von), Pfad(AT_FDCWD, nach))) return -1;
    return echt(von, nach);
}

int renameat(int vonfd, const char* von, int nachfd, const char* nach)
{
    static const auto echt = Echt<int (*)(int, const char*, int, const char*)>("renameat");
    // Each path is resolved against its own directory descriptor, as the two may differ.
    if (Zaehle("rename", Pfad(vonfd, von), Pfad(nachfd, nach))) return -1;
    return echt(vonfd, von, nachfd, nach);
}

int link(const char* von, const char* nach)
{
    static const auto echt = Echt<int (*)(const char*, const char*)>("link");
    if (Zaehle("link", Pfad(AT_FDCWD, von), Pfad(AT_FDCWD, nach))) return -1;
    return echt(von, nach);
}

int linkat(int vonfd, const char* von, int nachfd, const char* nach, int flags)
{
    static const auto echt = Echt<int (*)(int, const char*, int, const char*, int)>("linkat");
    if (Zaehle("link", Pfad(vonfd, von), Pfad(nachfd, nach))) return -1;
    return echt(vonfd, von, nachfd, nach, flags);
}

} // extern "C"
