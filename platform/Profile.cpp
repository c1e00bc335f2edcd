#include "platform/Profile.h"

#include "platform/DateiDaneben.h"
#include "platform/File.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <system_error>
#include <unistd.h>

namespace platform {

namespace {

// A profile larger than this is not ours; it is ignored rather than read into memory.
constexpr std::uintmax_t kMaxFileSize = 16u * 1024 * 1024;

bool sameName(const std::string& a, const char* b)
{
    return CString(a.c_str()).CompareNoCase(b ? b : "") == 0;
}

// Bytes that would not survive the trip to UTF-8 and back, or would break the line layout,
// are written as \xHH; the backslash itself as \\.
bool needsEscape(unsigned char c, char special, bool first)
{
    if (c < 0x20 || c == 0x7F || c == '\\') return true;
    if (c == 0x81 || c == 0x8D || c == 0x8F || c == 0x90 || c == 0x9D) return true;
    if (special && c == static_cast<unsigned char>(special)) return true;
    if (first && (c == '[' || c == ';' || c == '#')) return true;
    return false;
}

std::string escape(const std::string& s, char special, bool guardFirst)
{
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        if (c == '\\') out += "\\\\";
        else if (needsEscape(c, special, guardFirst && i == 0)) {
            out += "\\x";
            out += hex[c >> 4];
            out += hex[c & 15];
        } else out += static_cast<char>(c);
    }
    return Cp1252ToUtf8(out);
}

int hexDigit(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Inverse of escape on a line already turned into code page 1252; a broken escape stays as it is.
std::string unescape(const std::string& s)
{
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\\' && i + 1 < s.size()) {
            if (s[i + 1] == '\\') { out += '\\'; ++i; continue; }
            if (s[i + 1] == 'x' && i + 3 < s.size()) {
                int h = hexDigit(s[i + 2]), l = hexDigit(s[i + 3]);
                if (h >= 0 && l >= 0) { out += static_cast<char>(h * 16 + l); i += 3; continue; }
            }
        }
        out += s[i];
    }
    return out;
}

// Escapes never contain '=', so the first one separates key and value.
size_t separator(const std::string& line)
{
    return line.find('=');
}

} // namespace

CProfile::CProfile(std::filesystem::path file)
{
    SetPath(file.empty() ? DefaultPath("RNQ", "Kalvena") : std::move(file));
}

void CProfile::SetPath(std::filesystem::path file)
{
    path_ = std::move(file);
    Reload();
}

void CProfile::Reload()
{
    sections_.clear();
    unsaved_ = false;
    std::error_code ec;
    auto size = std::filesystem::file_size(path_, ec);
    if (ec) return; // no profile yet
    if (size > kMaxFileSize) {
        std::cerr << "Profile " << path_.string() << " is too large; ignored\n";
        return;
    }
    std::ifstream in(path_, std::ios::binary);
    if (!in) return;
    std::string line;
    Section* current = nullptr;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::string text = Utf8ToCp1252(line);
        if (text.empty() || text[0] == ';' || text[0] == '#') continue;
        if (text[0] == '[') {
            size_t close = text.find(']');
            if (close == std::string::npos) { current = nullptr; continue; }
            std::string name = unescape(text.substr(1, close - 1));
            current = nullptr;
            for (auto& s : sections_)
                if (sameName(s.name, name.c_str())) current = &s;
            if (!current) {
                sections_.push_back({name, {}});
                current = &sections_.back();
            }
            continue;
        }
        size_t eq = separator(text);
        if (!current || eq == std::string::npos) continue; // not a line of ours
        std::string key = unescape(text.substr(0, eq));
        std::string value = unescape(text.substr(eq + 1));
        bool replaced = false;
        for (auto& e : current->entries)
            if (sameName(e.key, key.c_str())) { e.value = value; replaced = true; }
        if (!replaced) current->entries.push_back({key, value});
    }
}

const CProfile::Entry* CProfile::find(const char* section, const char* entry) const
{
    for (const auto& s : sections_) {
        if (!sameName(s.name, section)) continue;
        for (const auto& e : s.entries)
            if (sameName(e.key, entry)) return &e;
    }
    return nullptr;
}

CString CProfile::GetProfileString(const char* section, const char* entry, const char* defaultValue) const
{
    const Entry* e = find(section, entry);
    return e ? CString(e->value) : CString(defaultValue ? defaultValue : "");
}

int CProfile::GetProfileInt(const char* section, const char* entry, int defaultValue) const
{
    const Entry* e = find(section, entry);
    if (!e || e->value.empty()) return defaultValue;
    errno = 0;
    char* end = nullptr;
    long long v = std::strtoll(e->value.c_str(), &end, 10);
    if (errno || *end || end == e->value.c_str()) return defaultValue;
    // Stored as a registry DWORD would be: values above INT_MAX come back as negative ints.
    if (v < INT_MIN || v > static_cast<long long>(UINT_MAX)) return defaultValue;
    return static_cast<int>(static_cast<unsigned>(v));
}

bool CProfile::GetProfileBinary(const char* section, const char* entry, std::vector<unsigned char>& data) const
{
    data.clear();
    const Entry* e = find(section, entry);
    if (!e || e->value.size() % 2) return false;
    std::vector<unsigned char> out;
    out.reserve(e->value.size() / 2);
    for (size_t i = 0; i < e->value.size(); i += 2) {
        int h = hexDigit(e->value[i]), l = hexDigit(e->value[i + 1]);
        if (h < 0 || l < 0) return false;
        out.push_back(static_cast<unsigned char>(h * 16 + l));
    }
    data = std::move(out);
    return true;
}

bool CProfile::WriteProfileString(const char* section, const char* entry, const char* value)
{
    if (!section) return false;
    Section* s = nullptr;
    for (auto& x : sections_)
        if (sameName(x.name, section)) s = &x;
    if (!entry) {
        if (s) sections_.erase(sections_.begin() + (s - sections_.data()));
        return saveNow();
    }
    if (!s) {
        if (!value) return true;
        sections_.push_back({section, {}});
        s = &sections_.back();
    }
    for (auto it = s->entries.begin(); it != s->entries.end(); ++it) {
        if (!sameName(it->key, entry)) continue;
        // Every model writes its settings when it goes: the same value again leaves the
        // file alone, unless an earlier write of it failed.
        if (value && it->value == value && !unsaved_) return true;
        if (value) it->value = value;
        else s->entries.erase(it);
        return saveNow();
    }
    if (value) s->entries.push_back({entry, value});
    return saveNow();
}

bool CProfile::saveNow()
{
    unsaved_ = !save();
    return !unsaved_;
}

bool CProfile::WriteProfileInt(const char* section, const char* entry, int value)
{
    return WriteProfileString(section, entry, std::to_string(value).c_str());
}

bool CProfile::WriteProfileBinary(const char* section, const char* entry, const void* data, std::size_t size)
{
    static const char hex[] = "0123456789ABCDEF";
    std::string text;
    text.reserve(size * 2);
    const unsigned char* p = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) {
        text += hex[p[i] >> 4];
        text += hex[p[i] & 15];
    }
    return WriteProfileString(section, entry, text.c_str());
}

bool CProfile::save() const
{
    std::error_code ec;
    if (path_.has_parent_path()) std::filesystem::create_directories(path_.parent_path(), ec);
    std::ostringstream out;
    for (const auto& s : sections_) {
        out << '[' << escape(s.name, ']', false) << "]\r\n";
        for (const auto& e : s.entries)
            out << escape(e.key, '=', true) << '=' << escape(e.value, 0, false) << "\r\n";
        out << "\r\n";
    }
    CDateiDaneben datei(path_.string());
    if (!datei.SchreibeGanz(out.str()) || !datei.Uebernehmen()) {
        std::cerr << "Profile " << path_.string() << " could not be written: " << Cp1252ToUtf8(datei.Grund().str()) << "\n";
        return false;
    }
    return true;
}

std::filesystem::path CProfile::DefaultPath(const char* firm, const char* product)
{
    std::filesystem::path base;
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg == '/') base = xdg;
    else if (const char* home = std::getenv("HOME"); home && *home) base = std::filesystem::path(home) / ".config";
    else base = std::filesystem::temp_directory_path();
    return base / (firm && *firm ? firm : "RNQ") / (std::string(product && *product ? product : "Kalvena") + ".ini");
}

namespace {

struct AppState {
    std::string firm = "RNQ";
    std::string product = "Kalvena";
    std::filesystem::path chosen;
    CProfile* profile = nullptr;
};

AppState& state()
{
    static AppState s;
    return s;
}

} // namespace

void SetRegistryKey(const char* firm, const char* product)
{
    AppState& s = state();
    s.firm = firm && *firm ? firm : "RNQ";
    s.product = product && *product ? product : "Kalvena";
    if (s.profile && s.chosen.empty()) s.profile->SetPath(CProfile::DefaultPath(s.firm.c_str(), s.product.c_str()));
}

CProfile& AppProfile()
{
    AppState& s = state();
    // Never destroyed: destructors of other statics still write to it at exit.
    if (!s.profile)
        s.profile = new CProfile(s.chosen.empty() ? CProfile::DefaultPath(s.firm.c_str(), s.product.c_str()) : s.chosen);
    return *s.profile;
}

void SetProfilePath(const std::filesystem::path& file)
{
    AppState& s = state();
    s.chosen = file;
    AppProfile().SetPath(file.empty() ? CProfile::DefaultPath(s.firm.c_str(), s.product.c_str()) : file);
}

} // namespace platform
