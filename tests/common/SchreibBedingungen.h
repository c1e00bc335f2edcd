#pragma once
// Real conditions under which a file cannot be written, for tests that run as root as well:
// an immutable file or folder (which stops root too), a file-size limit as a full disk, and a
// look at a folder before and after, to see that a failed write left it as it was.
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <system_error>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <fcntl.h>
#include <linux/fs.h>
#include <unistd.h>

namespace testhilfe {

// The immutable flag on a file or folder for its lifetime: nothing can replace, change or
// remove the file, and nothing can be created in the folder, whoever asks. `gesetzt` is false
// where the file system or the process's rights do not allow it.
class Unveraenderlich {
public:
    explicit Unveraenderlich(const std::filesystem::path& pfad) : pfad_(pfad) { gesetzt = Setze(true); }
    ~Unveraenderlich()
    {
        if (gesetzt) Setze(false);
    }
    Unveraenderlich(const Unveraenderlich&) = delete;
    Unveraenderlich& operator=(const Unveraenderlich&) = delete;
    bool gesetzt = false;

private:
    bool Setze(bool an) const
    {
        const int fd = ::open(pfad_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) return false;
        int flags = 0;
        bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        if (ok) {
            flags = an ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
            ok = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        }
        ::close(fd);
        return ok;
    }
    std::filesystem::path pfad_;
};

// Whether this file system and the process's rights allow an immutable file at all.
inline bool UnveraenderlichMoeglich()
{
    const std::filesystem::path probe =
        std::filesystem::temp_directory_path() / ("kalvena-unveraenderlich-" + std::to_string(::getpid()));
    std::ofstream(probe) << "x";
    const bool moeglich = Unveraenderlich(probe).gesetzt;
    std::error_code ec;
    std::filesystem::remove(probe, ec);
    return moeglich;
}

// Files of the process may grow to `bytes` only, as on a disk that is full; the signal the
// system sends on the limit is ignored, so a write fails with EFBIG instead.
class Dateigrenze {
public:
    explicit Dateigrenze(rlim_t bytes)
    {
        ::getrlimit(RLIMIT_FSIZE, &alt_);
        signal_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit neu = alt_;
        neu.rlim_cur = bytes;
        gesetzt = ::setrlimit(RLIMIT_FSIZE, &neu) == 0;
    }
    ~Dateigrenze()
    {
        ::setrlimit(RLIMIT_FSIZE, &alt_);
        std::signal(SIGXFSZ, signal_);
    }
    Dateigrenze(const Dateigrenze&) = delete;
    Dateigrenze& operator=(const Dateigrenze&) = delete;
    bool gesetzt = false;

private:
    rlimit alt_{};
    void (*signal_)(int) = SIG_DFL;
};

inline std::string Inhalt(const std::filesystem::path& datei)
{
    std::ifstream in(datei, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Every entry below a folder with its bytes ("<Ordner>" for a folder), to compare a folder
// before and after a write.
inline std::map<std::string, std::string> Stand(const std::filesystem::path& ordner)
{
    std::map<std::string, std::string> stand;
    std::error_code ec;
    for (auto it = std::filesystem::recursive_directory_iterator(ordner, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        const std::string name = std::filesystem::relative(it->path(), ordner).string();
        stand[name] = it->is_directory() ? std::string("<Ordner>") : Inhalt(it->path());
    }
    return stand;
}

} // namespace testhilfe
