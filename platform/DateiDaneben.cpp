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

SUebernahme UebernimmOrdner(const std::string& ordner, const std::string& entwurf, const std::vector<std::string>& weg)
{
    namespace fs = std::filesystem;
    const fs::path ziel(ordner);
    const fs::path neu(entwurf);
    const fs::path alt = ziel / (".Kalvena-Alt-" + std::to_string(::getpid()));
    std::error_code ec;
    std::vector<std::string> namen;
    for (const auto& e : fs::directory_iterator(neu, ec)) namen.push_back(e.path().filename().string());
    if (ec) return {false, entwurf, ec.value()};
    std::set<std::string> beiseite(weg.begin(), weg.end());
    beiseite.insert(namen.begin(), namen.end());
    // What stands in the way and is no file stops it before anything moved.
    for (const std::string& name : beiseite) {
        const fs::file_status st = fs::symlink_status(ziel / name, ec);
        if (fs::exists(st) && fs::is_directory(st)) return {false, (ziel / name).string(), EISDIR};
    }
    fs::remove_all(alt, ec);
    fs::create_directory(alt, ec);
    if (ec) return {false, ordner, ec.value()};
    std::vector<std::string> verschoben, eingesetzt;
    auto zurueck = [&] {
        std::error_code egal;
        for (const std::string& name : eingesetzt) fs::rename(ziel / name, neu / name, egal);
        for (const std::string& name : verschoben) fs::rename(alt / name, ziel / name, egal);
        fs::remove_all(alt, egal);
    };
    // One file to its new place, noted for the way back; false when it cannot go.
    auto verschiebe = [&](const fs::path& von, const fs::path& nach, const std::string& name, std::vector<std::string>& liste) {
        fs::rename(von / name, nach / name, ec);
        if (!ec) liste.push_back(name);
        return !ec;
    };
    // Everything goes back as it was; the file that could not go says why.
    auto abbruch = [&](const std::string& name) {
        const int fehler = ec.value();
        zurueck();
        return SUebernahme{false, (ziel / name).string(), fehler};
    };
    for (const std::string& name : beiseite)
        if (fs::exists(fs::symlink_status(ziel / name, ec)) && !verschiebe(ziel, alt, name, verschoben))
            return abbruch(name);
    for (const std::string& name : namen)
        if (!verschiebe(neu, ziel, name, eingesetzt)) return abbruch(name);
    fs::remove_all(alt, ec);
    return {};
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
