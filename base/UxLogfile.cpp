#include "base/UxLogfile.h"

#include "base/UxConfiguration.h"

#include <cstdarg>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

struct SettingDeleter {
    void operator()(char* p) const { delete[] p; }
};
using Setting = std::unique_ptr<char[], SettingDeleter>;

} // namespace

UxLogfile::UxLogfile(const char* name)
{
    if (!name)
        return;
    std::string base = name;
    size_t slash = base.rfind('/');
    size_t dot = base.rfind('.');
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash))
        base.erase(dot);

    std::string path;
    if (Setting dir{GetLibrarySetting("DIR")}) {
        slash = base.rfind('/');
        path = std::string(dir.get()) + (slash == std::string::npos ? base : base.substr(slash + 1));
    } else {
        path = base;
    }
    path += ".log";
    file_ = std::fopen(path.c_str(), "wb");
    if (!file_)
        return;
    level_ = 0;
    if (Setting trace{GetLibrarySetting("TRACE")})
        level_ = std::atoi(trace.get());
    headerPending_ = 1;
}

UxLogfile::~UxLogfile()
{
    if (!file_)
        return;
    if (!headerPending_)
        writeLine("Ende des Programmes");
    std::fclose(file_);
}

void UxLogfile::writeLine(const char* text)
{
    std::fputs(text, file_);
    std::fputs("\r\n", file_);
    std::fflush(file_);
}

int UxLogfile::printf(int level, const char* format, ...)
{
    if (!file_ || level_ < 0)
        return 0;
    if (headerPending_) {
        headerPending_ = 0;
        std::string header = "Start mit Level " + std::to_string(level_);
        writeLine(header.c_str());
    }
    if (level <= level_ && format) {
        char buffer[4096];
        va_list args;
        va_start(args, format);
        std::vsnprintf(buffer, sizeof buffer, format, args);
        va_end(args);
        writeLine(buffer);
    }
    return 0;
}

int UxLogfile::setTracelevel(int level)
{
    if (!file_)
        return -1;
    if (level < 0)
        return level_;
    int previous = level_;
    level_ = level;
    printf(5, "UxLogfile::SetTravelevel(%d)", level);
    return previous;
}
