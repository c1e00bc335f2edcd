#include "base/UxVersion.h"

#include "platform/Process.h"
#include "platform/Version.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>

namespace {

// Our programs and libraries, by the name their file is known by on any platform.
const char* const kOwnModules[] = {"pelvar", "pagrena", "frameko", "hydrenta", "kartavo", "utilon", "platform",
                                   "platform_ui"};

std::string Lower(std::string s)
{
    for (char& c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// "libhydrenta.so.3" / "Hydrenta.dll" / "pelvar" -> "hydrenta" / "pelvar".
std::string ModuleName(const std::string& fileName)
{
    std::string n = Lower(fileName);
    size_t so = n.find(".so");
    if (so != std::string::npos && (so + 3 == n.size() || n[so + 3] == '.'))
        n.erase(so);
    else if (n.size() > 4 && (n.ends_with(".dll") || n.ends_with(".exe")))
        n.erase(n.size() - 4);
    if (n.starts_with("lib") && n.size() > 3)
        n.erase(0, 3);
    return n;
}

bool IsOwnFile(UxFilename& file)
{
    std::string name = ModuleName(std::string(file.GetName().str()));
    for (const char* own : kOwnModules)
        if (name == own)
            return true;
    std::error_code ec;
    std::string self = platform::ModulePath();
    return !self.empty() && std::filesystem::equivalent(UxNativePath(file), self, ec) && !ec;
}

} // namespace

double UxVersionNumber::Decimal() const
{
    auto digit = [](int p) { return static_cast<double>(std::clamp(p, 0, 9)); };
    return part[0] + digit(part[1]) / 10.0 + digit(part[2]) / 100.0 + digit(part[3]) / 1000.0;
}

bool GetVersionParts(UxFilename& file, UxVersionNumber& version)
{
    if (!IsOwnFile(file))
        return false;
    version.part[0] = platform::kVersionMajor;
    version.part[1] = platform::kVersionMinor;
    version.part[2] = platform::kVersionThird;
    version.part[3] = platform::kVersionFourth;
    return true;
}

double GetVersionInfo(UxFilename& file)
{
    UxVersionNumber version;
    if (!GetVersionParts(file, version))
        return 0.0;
    return version.Decimal();
}
