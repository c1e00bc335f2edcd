#include "platform/DateiDaneben.h"

#include "platform/File.h"
#include "platform/Resources.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <set>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

constexpr unsigned IDS_ORDNER_IM_WEG = 61036; // "An der Stelle der Datei steht ein Ordner."
constexpr unsigned IDS_NUR_LESEN = 61081;     // "Der Datenträger ist schreibgeschützt."

CString text(unsigned id)
{
    const char* s = FindString("platform", id);
    return CString(s ? s : "");
}

} // namespace

CString DateiFehlerGrund(int fehlerNr)
{
    if (fehlerNr == 0) return {};
    if (fehlerNr == EISDIR) return text(IDS_ORDNER_IM_WEG);
    if (fehlerNr == EROFS) return text(IDS_NUR_LESEN);
    const int grund = CFileException::ErrnoToCause(fehlerNr);
    return text(61020 + static_cast<unsigned>(grund == CFileException::none ? CFileException::genericException : grund));
}

CDateiDaneben::CDateiDaneben(std::string_view ziel, std::string_view zusatz) : ziel_(NativePath(ziel))
{
    struct stat st {};
    if (::lstat(ziel_.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
        // The link stays; the file it leads to is replaced.
        if (char* echt = ::realpath(ziel_.c_str(), nullptr)) {
            ziel_ = echt;
            std::free(echt);
        }
    }
    if (::stat(ziel_.c_str(), &st) == 0 && (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode) || S_ISFIFO(st.st_mode)
                                             || S_ISSOCK(st.st_mode))) {
        direkt_ = true;
        neu_ = ziel_;
        return;
    }
    neu_ = ziel_ + ".~" + std::to_string(::getpid()) + std::string(zusatz);
    // A file of that name is one this process id left behind before, in a run that ended
    // before it could take it away.
    ::unlink(neu_.c_str());
}

CDateiDaneben::~CDateiDaneben()
{
    if (!uebernommen_ && !direkt_) ::unlink(neu_.c_str());
}

bool CDateiDaneben::SchreibeGanz(std::string_view inhalt)
{
    const int fd = ::open(neu_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) {
        Verwerfen(errno);
        return false;
    }
    while (!inhalt.empty()) {
        const ssize_t n = ::write(fd, inhalt.data(), inhalt.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            const int fehler = n < 0 ? errno : EIO;
            ::close(fd);
            Verwerfen(fehler);
            return false;
        }
        inhalt.remove_prefix(static_cast<std::size_t>(n));
    }
    if (::close(fd) != 0) {
        Verwerfen(errno);
        return false;
    }
    return true;
}

bool CDateiDaneben::Uebernehmen()
{
    if (uebernommen_) return true;
    if (verworfen_) return false;
    if (direkt_) return uebernommen_ = true;
    // The bytes are on the disk before the name changes: a crash right after the rename
    // leaves the new file whole, not an empty one in the old one's place.
    const int fd = ::open(neu_.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        Verwerfen(errno);
        return false;
    }
    const bool synchron = ::fsync(fd) == 0 || errno == EINVAL || errno == EROFS;
    const int fehler = errno;
    ::close(fd);
    if (!synchron) {
        Verwerfen(fehler);
        return false;
    }
    // The new file keeps the rights the old one had.
    struct stat alt {};
    if (::stat(ziel_.c_str(), &alt) == 0 && S_ISREG(alt.st_mode)) ::chmod(neu_.c_str(), alt.st_mode & 07777);
    if (std::rename(neu_.c_str(), ziel_.c_str()) != 0) {
        Verwerfen(errno);
        return false;
    }
    uebernommen_ = true;
    fehlerNr_ = 0;
    return true;
}

void CDateiDaneben::Verwerfen(int fehlerNr)
{
    if (uebernommen_) return;
    if (fehlerNr != 0) fehlerNr_ = fehlerNr;
    verworfen_ = true;
    if (!direkt_) ::unlink(neu_.c_str());
}

namespace {

constexpr unsigned IDS_ALT_LIEGT_UNTER = 61080; // "Die bisherige Datei %1 ... %2."

std::string OrdnerVon(const std::string& pfad)
{
    const std::string ordner = std::filesystem::path(pfad).parent_path().string();
    return ordner.empty() ? std::string(".") : ordner;
}

// A file system that cannot sync (a pipe's, some network ones) has nothing to bring to a disk.
bool SyncGelungen(int ergebnis) { return ergebnis == 0 || errno == EINVAL || errno == EROFS; }

// The file's bytes on the disk; 0 or the errno that stopped it.
int Synchron(const std::string& pfad, int art = O_RDONLY)
{
    const int fd = ::open(pfad.c_str(), art | O_CLOEXEC);
    if (fd < 0) return errno;
    const bool ok = SyncGelungen(::fsync(fd));
    const int fehler = ok ? 0 : errno;
    ::close(fd);
    return fehler;
}

SUebernahme Misslungen(const std::string& datei, int fehlerNr, std::size_t index)
{
    SUebernahme u;
    u.ok = false;
    u.datei = datei;
    u.fehlerNr = fehlerNr != 0 ? fehlerNr : EIO;
    u.index = index;
    return u;
}

// The new files of the set on the disk: one sync of each file system they lie on, not one per
// file, which costs a commit of the file system's journal each. Only when that fails, each
// file is asked, so that the message names the one that could not be written.
SUebernahme AufDiePlatte(const std::vector<SPlatz>& plaetze)
{
    std::vector<dev_t> erledigt;
    for (std::size_t i = 0; i < plaetze.size(); ++i) {
        const SPlatz& p = plaetze[i];
        if (p.neu.empty()) continue;
        struct stat st {};
        if (::stat(p.neu.c_str(), &st) != 0) return Misslungen(p.ziel, errno, i);
        if (std::find(erledigt.begin(), erledigt.end(), st.st_dev) != erledigt.end()) continue;
        erledigt.push_back(st.st_dev);
        const int fd = ::open(OrdnerVon(p.neu).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0) return Misslungen(p.ziel, errno, i);
        const bool ok = SyncGelungen(::syncfs(fd));
        const int fehler = errno;
        ::close(fd);
        if (ok) continue;
        for (std::size_t k = i; k < plaetze.size(); ++k) {
            struct stat sk {};
            if (plaetze[k].neu.empty() || ::stat(plaetze[k].neu.c_str(), &sk) != 0 || sk.st_dev != st.st_dev)
                continue;
            if (const int f = Synchron(plaetze[k].neu)) return Misslungen(plaetze[k].ziel, f, k);
        }
        return Misslungen(p.ziel, fehler, i);
    }
    return {};
}

} // namespace

CString SUebernahme::Verbleib() const
{
    CString verbleib;
    for (const auto& [ziel, liegt] : liegtUnter) {
        CString zeile = text(IDS_ALT_LIEGT_UNTER);
        zeile.Replace("%1", Utf8ToCp1252(ziel).c_str());
        zeile.Replace("%2", Utf8ToCp1252(liegt).c_str());
        if (!verbleib.IsEmpty()) verbleib += "\n";
        verbleib += zeile;
    }
    return verbleib;
}

SUebernahme SetzeSatzEin(const std::vector<SPlatz>& plaetze)
{
    SUebernahme u = AufDiePlatte(plaetze);
    if (!u.ok) return u;
    // How far each target got: the old file kept beside it (a second name of the old file,
    // so that the target is never without one; moved where the file system has no such
    // names, and for a target that goes), the new file in its place.
    struct Schritt {
        std::string alt;
        bool altDa = false;
        bool verschoben = false;
        bool gesetzt = false;
    };
    std::vector<Schritt> schritte(plaetze.size());
    const std::string zusatz = ".~" + std::to_string(::getpid()) + "-alt";
    std::size_t bis = 0;
    for (; bis < plaetze.size() && u.ok; ++bis) {
        const SPlatz& p = plaetze[bis];
        Schritt& s = schritte[bis];
        s.alt = p.ziel + zusatz;
        ::unlink(s.alt.c_str());
        struct stat st {};
        if (::lstat(p.ziel.c_str(), &st) == 0) {
            if (S_ISDIR(st.st_mode)) {
                u = Misslungen(p.ziel, EISDIR, bis);
                break;
            }
            if (p.neu.empty() || ::link(p.ziel.c_str(), s.alt.c_str()) != 0) {
                if (::rename(p.ziel.c_str(), s.alt.c_str()) != 0) {
                    u = Misslungen(p.ziel, errno, bis);
                    break;
                }
                s.verschoben = true;
            }
            s.altDa = true;
        } else if (errno != ENOENT) {
            u = Misslungen(p.ziel, errno, bis);
            break;
        }
        if (!p.neu.empty()) {
            if (::rename(p.neu.c_str(), p.ziel.c_str()) != 0) {
                u = Misslungen(p.ziel, errno, bis);
                break;
            }
            s.gesetzt = true;
        }
    }
    // The new names on the disk too, one sync per folder.
    if (u.ok) {
        std::vector<std::string> ordner;
        for (std::size_t i = 0; i < plaetze.size() && u.ok; ++i) {
            const std::string o = OrdnerVon(plaetze[i].ziel);
            if (std::find(ordner.begin(), ordner.end(), o) != ordner.end()) continue;
            ordner.push_back(o);
            if (const int f = Synchron(o, O_RDONLY | O_DIRECTORY)) u = Misslungen(plaetze[i].ziel, f, i);
        }
        bis = plaetze.size();
    } else {
        ++bis;
    }
    if (u.ok) {
        for (const Schritt& s : schritte)
            if (s.altDa) ::unlink(s.alt.c_str());
        return u;
    }
    // Every target as it was, the last first. An old file that cannot go back stays where it
    // lies and is named; it is never deleted.
    for (std::size_t i = bis; i-- > 0;) {
        const SPlatz& p = plaetze[i];
        const Schritt& s = schritte[i];
        if (s.altDa && (s.gesetzt || s.verschoben)) {
            if (::rename(s.alt.c_str(), p.ziel.c_str()) != 0) u.liegtUnter.emplace_back(p.ziel, s.alt);
        } else if (s.altDa) {
            ::unlink(s.alt.c_str());
        } else if (s.gesetzt) {
            ::rename(p.ziel.c_str(), p.neu.c_str());
        }
    }
    return u;
}

SUebernahme UebernimmSatz(const std::vector<CDateiDaneben*>& satz)
{
    std::vector<SPlatz> plaetze;
    std::vector<std::size_t> wer;
    SUebernahme u;
    for (std::size_t i = 0; i < satz.size() && u.ok; ++i) {
        CDateiDaneben* d = satz[i];
        if (!d || d->uebernommen_ || d->direkt_) continue;
        if (d->verworfen_) u = Misslungen(d->ziel_, d->fehlerNr_, i);
    }
    // A target written twice takes the later file, as if one had replaced the other.
    for (std::size_t i = satz.size(); i-- > 0 && u.ok;) {
        CDateiDaneben* d = satz[i];
        if (!d || d->uebernommen_ || d->direkt_) continue;
        if (std::find_if(plaetze.begin(), plaetze.end(), [&](const SPlatz& p) { return p.ziel == d->ziel_; }) !=
            plaetze.end()) {
            ::unlink(d->neu_.c_str());
            d->uebernommen_ = true;
            continue;
        }
        // The new file keeps the rights the old one had.
        struct stat alt {};
        if (::stat(d->ziel_.c_str(), &alt) == 0 && S_ISREG(alt.st_mode)) ::chmod(d->neu_.c_str(), alt.st_mode & 07777);
        plaetze.push_back({d->neu_, d->ziel_});
        wer.push_back(i);
    }
    std::reverse(plaetze.begin(), plaetze.end());
    std::reverse(wer.begin(), wer.end());
    if (u.ok) {
        u = SetzeSatzEin(plaetze);
        if (!u.ok) u.index = wer[u.index];
    }
    for (std::size_t i = 0; i < satz.size(); ++i) {
        CDateiDaneben* d = satz[i];
        if (!d || d->uebernommen_) continue;
        if (u.ok) {
            d->uebernommen_ = true;
            d->fehlerNr_ = 0;
        } else {
            d->Verwerfen(i == u.index ? u.fehlerNr : 0);
        }
    }
    return u;
}

SUebernahme UebernimmOrdner(const std::string& ordner, const std::string& entwurf, const std::vector<std::string>& weg)
{
    namespace fs = std::filesystem;
    const fs::path ziel(ordner);
    const fs::path neu(entwurf);
    std::error_code ec;
    std::vector<std::string> namen;
    for (const auto& e : fs::directory_iterator(neu, ec)) namen.push_back(e.path().filename().string());
    if (ec) return Misslungen(entwurf, ec.value(), SUebernahme().index);
    std::sort(namen.begin(), namen.end());
    std::set<std::string> beiseite(weg.begin(), weg.end());
    beiseite.insert(namen.begin(), namen.end());
    // What stands in the way and is no file stops it before anything moved.
    for (const std::string& name : beiseite) {
        const fs::file_status st = fs::symlink_status(ziel / name, ec);
        if (fs::exists(st) && fs::is_directory(st)) return Misslungen((ziel / name).string(), EISDIR, SUebernahme().index);
    }
    std::vector<SPlatz> plaetze;
    for (const std::string& name : namen) plaetze.push_back({(neu / name).string(), (ziel / name).string()});
    for (const std::string& name : beiseite)
        if (!std::binary_search(namen.begin(), namen.end(), name)) plaetze.push_back({std::string(), (ziel / name).string()});
    return SetzeSatzEin(plaetze);
}

// ---- CFehlerSammler

CFehlerSammler::CFehlerSammler() : vorher_(SetUiServices(this)) {}

CFehlerSammler::~CFehlerSammler() { Beenden(); }

void CFehlerSammler::Beenden()
{
    if (aktiv_) SetUiServices(vorher_);
    aktiv_ = false;
}

void CFehlerSammler::Dazu(const CString& text)
{
    MessageBoxRequest r;
    r.text = text;
    r.style = MB_OK | MB_ICONEXCLAMATION;
    gesammelt_.push_back(r);
}

void CFehlerSammler::Melde(UINT kopfId, const char* path) const
{
    CString kopf;
    kopf.LoadString(kopfId);
    kopf += path;
    CString meldung = kopf;
    std::vector<CString> gezeigt{kopf};
    for (const auto& r : gesammelt_) {
        if (r.text.IsEmpty() || std::find(gezeigt.begin(), gezeigt.end(), r.text) != gezeigt.end()) continue;
        gezeigt.push_back(r.text);
        meldung += "\n" + r.text;
    }
    AfxMessageBox(meldung, MB_OK | MB_ICONEXCLAMATION);
}

void CFehlerSammler::ZeigeNach() const
{
    for (const auto& r : gesammelt_) AfxMessageBox(r.text, r.style);
}

int CFehlerSammler::MessageBox(const MessageBoxRequest& request)
{
    const UINT typ = request.style & MB_TYPEMASK;
    const UINT symbol = request.style & MB_ICONMASK;
    if ((typ == MB_OK || typ == MB_OKCANCEL) && (symbol == MB_ICONEXCLAMATION || symbol == MB_ICONSTOP)) {
        gesammelt_.push_back(request);
        return IDOK;
    }
    return vorher_ ? vorher_->MessageBox(request) : (typ == MB_OK ? IDOK : IDCANCEL);
}

HintBoxResult CFehlerSammler::HintBox(const HintBoxRequest& request)
{
    return vorher_ ? vorher_->HintBox(request) : HintBoxResult{IDCANCEL, request.dontShowAgain};
}

CWnd* CFehlerSammler::MainWindow() { return vorher_ ? vorher_->MainWindow() : nullptr; }

void CFehlerSammler::BeginWaitCursor()
{
    if (vorher_) vorher_->BeginWaitCursor();
}

void CFehlerSammler::EndWaitCursor()
{
    if (vorher_) vorher_->EndWaitCursor();
}

bool CFehlerSammler::SetClipboard(const std::vector<ClipboardItem>& items)
{
    return vorher_ && vorher_->SetClipboard(items);
}

bool CFehlerSammler::GetClipboard(const std::string& format, std::string& data)
{
    return vorher_ && vorher_->GetClipboard(format, data);
}

void CFehlerSammler::MessagePosted(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (vorher_) vorher_->MessagePosted(hWnd, message, wParam, lParam);
}

} // namespace platform
