#pragma once
// The application profile: sections of keyed values under the firm's key, kept in an INI
// file of the user's configuration folder (<config>/<firm>/<product>.ini). Sections and keys
// match without regard to case, as the registry does. Values are code page 1252 inside and
// UTF-8 in the file; every write that changes a value goes to disk at once through a new file
// renamed over the old.
#include "platform/CString.h"

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace platform {

class CProfile {
public:
    // A store over the given file; an empty path means the default file of the firm's key.
    explicit CProfile(std::filesystem::path file = {});

    const std::filesystem::path& Path() const { return path_; }
    // Switches to another file and loads it (tests point the store at a temporary file).
    void SetPath(std::filesystem::path file);
    // Reads the file again; a missing file is an empty profile.
    void Reload();

    CString GetProfileString(const char* section, const char* entry, const char* defaultValue = nullptr) const;
    // The stored value as a decimal number; defaultValue when missing or not a number.
    int GetProfileInt(const char* section, const char* entry, int defaultValue) const;
    // False (and data empty) when missing or not hex.
    bool GetProfileBinary(const char* section, const char* entry, std::vector<unsigned char>& data) const;

    // A null value removes the entry; a null entry removes the whole section.
    // False when the file could not be written (the value is kept in memory).
    bool WriteProfileString(const char* section, const char* entry, const char* value);
    bool WriteProfileInt(const char* section, const char* entry, int value);
    bool WriteProfileBinary(const char* section, const char* entry, const void* data, std::size_t size);

    // The default file: $XDG_CONFIG_HOME (or ~/.config) / firm / product ".ini".
    static std::filesystem::path DefaultPath(const char* firm, const char* product);

private:
    struct Entry {
        std::string key;   // as first written
        std::string value; // code page 1252
    };
    struct Section {
        std::string name;
        std::vector<Entry> entries;
    };

    const Entry* find(const char* section, const char* entry) const;
    bool save() const;
    bool saveNow();

    std::filesystem::path path_;
    std::vector<Section> sections_;
    bool unsaved_ = false; // the last write did not reach the file
};

// The firm's key and product name the program sets at start-up ("RNQ", "Kalvena").
void SetRegistryKey(const char* firm, const char* product = "Kalvena");
// The program's profile; its file follows the registry key unless SetProfilePath chose one.
CProfile& AppProfile();
// Points the program's profile at another file (empty: back to the default) and loads it.
void SetProfilePath(const std::filesystem::path& file);

} // namespace platform
