#include "platform/CString.h"

#include "platform/Resources.h"
#include "platform/Utf8Text.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

// Upper and lower case of code page 1252, including the accented letters.
unsigned char upper1252(unsigned char c)
{
    if (c >= 'a' && c <= 'z') return c - 32;
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 32;
    if (c == 0x9A || c == 0x9C || c == 0x9E) return c - 16; // š œ ž
    if (c == 0xFF) return 0x9F;                               // ÿ
    return c;
}

unsigned char lower1252(unsigned char c)
{
    if (c >= 'A' && c <= 'Z') return c + 32;
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 32;
    if (c == 0x8A || c == 0x8C || c == 0x8E) return c + 16;
    if (c == 0x9F) return 0xFF;
    return c;
}

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

// Unicode code points of the bytes 0x80..0x9F; 0 where 1252 defines none.
const char32_t kHigh[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

} // namespace

CString::CString(const char* s, int length)
{
    if (s && length > 0) s_.assign(s, strnlen(s, static_cast<size_t>(length)));
}

char CString::GetAt(int i) const
{
    return (i >= 0 && i < GetLength()) ? s_[static_cast<size_t>(i)] : '\0';
}

void CString::SetAt(int i, char c)
{
    if (i >= 0 && i < GetLength()) s_[static_cast<size_t>(i)] = c;
}

int CString::Compare(const char* s) const
{
    int r = std::strcmp(s_.c_str(), s ? s : "");
    return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

int CString::CompareNoCase(const char* s) const
{
    const unsigned char* a = reinterpret_cast<const unsigned char*>(s_.c_str());
    const unsigned char* b = reinterpret_cast<const unsigned char*>(s ? s : "");
    for (;; ++a, ++b) {
        unsigned char x = lower1252(*a), y = lower1252(*b);
        if (x != y) return x < y ? -1 : 1;
        if (!x) return 0;
    }
}

CString CString::Left(int count) const
{
    if (count <= 0) return CString();
    return CString(s_.substr(0, static_cast<size_t>(count)));
}

CString CString::Mid(int first) const
{
    return Mid(first, GetLength());
}

CString CString::Mid(int first, int count) const
{
    if (first < 0) first = 0;
    if (count <= 0 || first >= GetLength()) return CString();
    return CString(s_.substr(static_cast<size_t>(first), static_cast<size_t>(count)));
}

CString CString::Right(int count) const
{
    if (count <= 0) return CString();
    if (count >= GetLength()) return *this;
    return CString(s_.substr(s_.size() - static_cast<size_t>(count)));
}

CString CString::SpanIncluding(const char* set) const
{
    size_t n = s_.find_first_not_of(set ? set : "");
    return CString(s_.substr(0, n));
}

CString CString::SpanExcluding(const char* set) const
{
    size_t n = s_.find_first_of(set ? set : "");
    return CString(s_.substr(0, n));
}

void CString::MakeUpper()
{
    for (char& c : s_) c = static_cast<char>(upper1252(static_cast<unsigned char>(c)));
}

void CString::MakeLower()
{
    for (char& c : s_) c = static_cast<char>(lower1252(static_cast<unsigned char>(c)));
}

void CString::MakeReverse()
{
    std::reverse(s_.begin(), s_.end());
}

int CString::Find(char c, int start) const
{
    if (start < 0) start = 0;
    if (start >= GetLength()) return -1;
    size_t p = s_.find(c, static_cast<size_t>(start));
    return p == std::string::npos ? -1 : static_cast<int>(p);
}

int CString::Find(const char* sub, int start) const
{
    if (start < 0) start = 0;
    if (start > GetLength() || !sub) return -1;
    size_t p = s_.find(sub, static_cast<size_t>(start));
    return p == std::string::npos ? -1 : static_cast<int>(p);
}

int CString::ReverseFind(char c) const
{
    size_t p = s_.rfind(c);
    return p == std::string::npos ? -1 : static_cast<int>(p);
}

int CString::FindOneOf(const char* set) const
{
    if (!set || !*set) return -1;
    size_t p = s_.find_first_of(set);
    return p == std::string::npos ? -1 : static_cast<int>(p);
}

CString& CString::TrimLeft()
{
    size_t i = 0;
    while (i < s_.size() && isSpace(s_[i])) ++i;
    s_.erase(0, i);
    return *this;
}

CString& CString::TrimLeft(char c)
{
    size_t i = 0;
    while (i < s_.size() && s_[i] == c) ++i;
    s_.erase(0, i);
    return *this;
}

CString& CString::TrimLeft(const char* set)
{
    size_t i = s_.find_first_not_of(set ? set : "");
    s_.erase(0, i == std::string::npos ? s_.size() : i);
    return *this;
}

CString& CString::TrimRight()
{
    while (!s_.empty() && isSpace(s_.back())) s_.pop_back();
    return *this;
}

CString& CString::TrimRight(char c)
{
    while (!s_.empty() && s_.back() == c) s_.pop_back();
    return *this;
}

CString& CString::TrimRight(const char* set)
{
    size_t i = s_.find_last_not_of(set ? set : "");
    s_.erase(i == std::string::npos ? 0 : i + 1);
    return *this;
}

int CString::Replace(char from, char to)
{
    int n = 0;
    for (char& c : s_)
        if (c == from) { c = to; ++n; }
    return n;
}

int CString::Replace(const char* from, const char* to)
{
    if (!from || !*from) return 0;
    std::string f(from), t(to ? to : "");
    int n = 0;
    size_t p = 0;
    while ((p = s_.find(f, p)) != std::string::npos) {
        s_.replace(p, f.size(), t);
        p += t.size();
        ++n;
    }
    return n;
}

int CString::Remove(char c)
{
    size_t before = s_.size();
    s_.erase(std::remove(s_.begin(), s_.end(), c), s_.end());
    return static_cast<int>(before - s_.size());
}

int CString::Insert(int index, char c)
{
    index = std::clamp(index, 0, GetLength());
    s_.insert(s_.begin() + index, c);
    return GetLength();
}

int CString::Insert(int index, const char* s)
{
    index = std::clamp(index, 0, GetLength());
    if (s) s_.insert(static_cast<size_t>(index), s);
    return GetLength();
}

int CString::Delete(int index, int count)
{
    if (index < 0) index = 0;
    if (count > 0 && index < GetLength()) s_.erase(static_cast<size_t>(index), static_cast<size_t>(count));
    return GetLength();
}

void CString::Format(const char* pattern, ...)
{
    va_list args;
    va_start(args, pattern);
    FormatV(pattern, args);
    va_end(args);
}

void CString::FormatV(const char* pattern, va_list args)
{
    va_list copy;
    va_copy(copy, args);
    int n = std::vsnprintf(nullptr, 0, pattern ? pattern : "", copy);
    va_end(copy);
    if (n < 0) {
        s_.clear();
        return;
    }
    std::vector<char> buf(static_cast<size_t>(n) + 1);
    std::vsnprintf(buf.data(), buf.size(), pattern ? pattern : "", args);
    s_.assign(buf.data(), static_cast<size_t>(n));
}

char* CString::GetBuffer(int minLength)
{
    if (minLength > GetLength()) s_.resize(static_cast<size_t>(minLength), '\0');
    return s_.data();
}

char* CString::GetBufferSetLength(int length)
{
    s_.resize(length > 0 ? static_cast<size_t>(length) : 0, '\0');
    return s_.data();
}

void CString::ReleaseBuffer(int newLength)
{
    if (newLength < 0) s_.resize(std::strlen(s_.c_str()));
    else if (newLength < GetLength()) s_.resize(static_cast<size_t>(newLength));
}

bool CString::LoadString(UINT id)
{
    const char* t = platform::FindString(id);
    s_ = t ? t : "";
    return t != nullptr;
}

std::string CString::ToUtf8() const
{
    return Cp1252ToUtf8(s_);
}

CString CString::FromUtf8(std::string_view utf8)
{
    return CString(Utf8ToCp1252(utf8));
}

std::string Cp1252ToUtf8(std::string_view in)
{
    std::string out;
    out.reserve(in.size());
    for (unsigned char c : in) {
        char32_t u = c;
        if (c >= 0x80 && c < 0xA0) u = kHigh[c - 0x80] ? kHigh[c - 0x80] : U'?';
        if (u < 0x80) out += static_cast<char>(u);
        else if (u < 0x800) {
            out += static_cast<char>(0xC0 | (u >> 6));
            out += static_cast<char>(0x80 | (u & 0x3F));
        } else {
            out += static_cast<char>(0xE0 | (u >> 12));
            out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (u & 0x3F));
        }
    }
    return out;
}

namespace {

// One character of UTF-8 from position i: its code point and length, or the reason it is
// none. Overlong forms, surrogates and code points above U+10FFFF are no characters.
struct Zeichen {
    char32_t u = 0;
    size_t len = 1;
    bool gut = true;
    Utf8Refusal::Kind art = Utf8Refusal::invalid;
};

Zeichen NaechstesZeichen(std::string_view in, size_t i)
{
    Zeichen z;
    const unsigned char c = static_cast<unsigned char>(in[i]);
    char32_t kleinster = 0;
    if (c < 0x80) {
        z.u = c;
        return z;
    }
    if ((c & 0xE0) == 0xC0) { z.u = c & 0x1F; z.len = 2; kleinster = 0x80; }
    else if ((c & 0xF0) == 0xE0) { z.u = c & 0x0F; z.len = 3; kleinster = 0x800; }
    else if ((c & 0xF8) == 0xF0) { z.u = c & 0x07; z.len = 4; kleinster = 0x10000; }
    else {
        z.gut = false;
        return z;
    }
    for (size_t k = 1; k < z.len; ++k) {
        if (i + k >= in.size() || (static_cast<unsigned char>(in[i + k]) & 0xC0) != 0x80) {
            z.gut = false;
            z.len = k;
            return z;
        }
        z.u = (z.u << 6) | (static_cast<unsigned char>(in[i + k]) & 0x3F);
    }
    if (z.u < kleinster) {
        z.gut = false;
        z.art = Utf8Refusal::overlong;
    } else if (z.u >= 0xD800 && z.u <= 0xDFFF) {
        z.gut = false;
        z.art = Utf8Refusal::surrogate;
    } else if (z.u > 0x10FFFF) {
        z.gut = false;
        z.art = Utf8Refusal::beyondUnicode;
    }
    return z;
}

// The byte of code page 1252 for a code point, or none.
std::optional<char> In1252(char32_t u)
{
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return static_cast<char>(u);
    for (int k = 0; k < 32; ++k)
        if (kHigh[k] == u)
            return static_cast<char>(0x80 + k);
    return std::nullopt;
}

std::string Bytes(std::string_view in, size_t i, size_t len)
{
    std::string t;
    char b[4];
    for (size_t k = 0; k < len && i + k < in.size(); ++k) {
        std::snprintf(b, sizeof b, "%02X", static_cast<unsigned char>(in[i + k]));
        if (k)
            t += ' ';
        t += b;
    }
    return t;
}

std::string CodePoint(char32_t u)
{
    char t[16];
    std::snprintf(t, sizeof t, "U+%04X", static_cast<unsigned>(u));
    return t;
}

} // namespace

std::string Utf8ToCp1252(std::string_view in)
{
    std::string out;
    out.reserve(in.size());
    for (size_t i = 0; i < in.size();) {
        const Zeichen z = NaechstesZeichen(in, i);
        if (!z.gut) {
            // Each byte of what is no character stands for itself; the next may begin one.
            out += '?';
            ++i;
            continue;
        }
        i += z.len;
        out += In1252(z.u).value_or('?');
    }
    return out;
}

std::optional<char> Cp1252Char(char32_t character)
{
    return In1252(character);
}

std::optional<std::string> Utf8ToCp1252Checked(std::string_view in, Utf8Refusal* why)
{
    std::string out;
    out.reserve(in.size());
    for (size_t i = 0; i < in.size();) {
        const Zeichen z = NaechstesZeichen(in, i);
        const std::optional<char> c = z.gut && z.u != 0 ? In1252(z.u) : std::nullopt;
        if (!c) {
            if (why) {
                Utf8Refusal r;
                r.kind = !z.gut ? z.art : z.u == 0 ? Utf8Refusal::zero : Utf8Refusal::not1252;
                r.bytes = Bytes(in, i, z.len);
                r.character = z.gut ? z.u : 0;
                r.at = i + 1;
                *why = r;
            }
            return std::nullopt;
        }
        out += *c;
        i += z.len;
    }
    return out;
}

std::optional<Utf8Refusal> Utf8Fault(std::string_view in)
{
    for (size_t i = 0; i < in.size();) {
        const Zeichen z = NaechstesZeichen(in, i);
        if (!z.gut) {
            Utf8Refusal r;
            r.kind = z.art;
            r.bytes = Bytes(in, i, z.len);
            r.at = i + 1;
            return r;
        }
        i += z.len;
    }
    return std::nullopt;
}

std::string Utf8Refusal::English() const
{
    std::string was;
    switch (kind) {
    case invalid: was = bytes.size() > 2 ? "the bytes " + bytes + ", which are no UTF-8," : "the byte " + bytes + ", which is no UTF-8,"; break;
    case overlong: was = "the overlong sequence " + bytes; break;
    case surrogate: was = "the surrogate " + bytes; break;
    case beyondUnicode: was = "the sequence " + bytes + " beyond U+10FFFF"; break;
    case zero: was = "a zero byte"; break;
    case not1252: was = "the character " + CodePoint(character) + ", which code page 1252 has not,"; break;
    }
    return was + " at byte " + std::to_string(at);
}

std::string Utf8Refusal::German() const { return GermanWhat() + " ab Byte " + std::to_string(at); }

std::string Utf8Refusal::GermanWhat() const
{
    std::string was;
    switch (kind) {
    case invalid: was = bytes.size() > 2 ? "die Bytes " + bytes + ", die kein UTF-8 sind," : "das Byte " + bytes + ", das kein UTF-8 ist,"; break;
    case overlong: was = "die überlange Folge " + bytes; break;
    case surrogate: was = "das Ersatzzeichen " + bytes; break;
    case beyondUnicode: was = "die Folge " + bytes + " jenseits von U+10FFFF"; break;
    case zero: was = "ein Nullzeichen"; break;
    case not1252: was = "das Zeichen " + CodePoint(character) + ", das die Codepage 1252 nicht kennt,"; break;
    }
    return was;
}
