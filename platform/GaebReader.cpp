#include "platform/GaebReader.h"
#include "platform/Utf8Text.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <initializer_list>
#include <optional>
#include <string_view>
#include <sys/stat.h>

#include "platform/CString.h"
#include "platform/File.h"
#include "platform/GaebMessage.h"
#include "platform/Number.h"

namespace platform {

namespace {

// A bill of quantities is a few megabytes at most; anything far beyond is not one.
constexpr std::uintmax_t kMaxFileSize = 64u << 20;
// Real bills have up to five title levels; the limit only guards the recursion.
constexpr int kMaxLevels = 32;

enum : unsigned {
    kCannotRead = 61400,
    kEmpty = 61401,
    kTooLarge = 61402,
    kNotGaeb = 61403,
    kNoEndRecord = 61404,
    kUnknownRecord = 61405,
    kBadQuantity = 61406,
    kBadMask = 61407,
    kBadXml = 61408,
    kNoBill = 61409,
    kTooDeep = 61410,
    kBadItemQuantity = 61411,
    kBadBreakdown = 61412,
    kNotOpen = 61413,
    kUnreadableText = 61414,
    kReferenceZero = 61415,
    kReferenceSurrogate = 61416,
    kReferenceBeyond = 61417,
    kReferenceNot1252 = 61418,
};

std::string Message(unsigned id, std::initializer_list<std::string_view> args = {})
{
    return GaebMessage(id, args);
}

std::string_view TrimRight(std::string_view s)
{
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

std::string_view Trim(std::string_view s)
{
    s = TrimRight(s);
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    return s;
}

bool AllDigits(std::string_view s)
{
    if (s.empty()) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

bool ReadWholeFile(const std::string& path, std::string& data, std::string& error)
{
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        error = Message(kCannotRead, {path, std::strerror(errno)});
        return false;
    }
    if (S_ISDIR(st.st_mode)) {
        error = Message(kCannotRead, {path, std::strerror(EISDIR)});
        return false;
    }
    if (static_cast<std::uintmax_t>(st.st_size) > kMaxFileSize) {
        error = Message(kTooLarge);
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = Message(kCannotRead, {path, std::strerror(errno ? errno : EIO)});
        return false;
    }
    // The size may have changed since stat: read in pieces and stop past the limit.
    data.clear();
    char buffer[65536];
    while (in) {
        in.read(buffer, sizeof buffer);
        data.append(buffer, static_cast<std::size_t>(in.gcount()));
        if (data.size() > kMaxFileSize) {
            error = Message(kTooLarge);
            return false;
        }
    }
    if (in.bad()) {
        error = Message(kCannotRead, {path, std::strerror(EIO)});
        return false;
    }
    return true;
}

// ---- code pages

// Code page 850 (the DOS code page of GAEB 90 files) in code page 1252; '?' where 1252
// has no such character (box drawing and a few others).
constexpr char kDosTo1252[] =
    "ÇüéâäàåçêëèïîìÄÅ"
    "ÉæÆôöòûùÿÖÜø£Ø×ƒ"
    "áíóúñÑªº¿®¬½¼¡«»"
    "?????ÁÂÀ©????¢¥?"
    "??????ãÃ???????¤"
    "ðÐÊËÈ?ÍÎÏ????¦Ì?"
    "ÓßÔÒõÕµþÞÚÛÙýÝ¯´"
    "\xAD" "±?¾¶§÷¸°¨·¹³²?" "\xA0";
static_assert(sizeof kDosTo1252 == 129, "one character for each byte 0x80-0xFF");

// Read as UTF-8 only when every sequence is well-formed in its shortest form: other bytes
// are those of a code page.
bool IsUtf8WithNonAscii(std::string_view s)
{
    return !Utf8Fault(s) && std::any_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
}

// GAEB 90 files come in the DOS code page or in the Windows one; which one shows in the
// German letters, whose codes differ between the two.
bool LooksLikeDosCodePage(std::string_view s)
{
    int dos = 0, windows = 0;
    for (unsigned char c : s) {
        switch (c) {
        case 0x81: case 0x84: case 0x8E: case 0x94: case 0x99: case 0x9A: case 0xE1: ++dos; break;
        case 0xC4: case 0xD6: case 0xDC: case 0xDF: case 0xE4: case 0xF6: case 0xFC: ++windows; break;
        default: break;
        }
    }
    return dos > windows;
}

std::string To1252(std::string_view s)
{
    if (IsUtf8WithNonAscii(s)) return Utf8ToCp1252(s);
    std::string out(s);
    if (LooksLikeDosCodePage(s))
        for (char& c : out)
            if (static_cast<unsigned char>(c) >= 0x80) c = kDosTo1252[static_cast<unsigned char>(c) - 0x80];
    return out;
}

// ---- item-number mask

struct Mask {
    bool valid = false;
    std::vector<int> levels; // length of each title level
    int position = 0;
};

// Mask of GAEB 90: '1'..'9' for the title levels in order, 'P' for the position, 'I'
// for the index, filled up with '0' or blanks.
Mask ParseMask90(std::string_view m)
{
    Mask r;
    std::size_t i = 0;
    char level = '1';
    while (i < m.size() && m[i] >= '1' && m[i] <= '9') {
        if (m[i] != level) return r;
        int n = 0;
        while (i < m.size() && m[i] == level) { ++n; ++i; }
        r.levels.push_back(n);
        ++level;
    }
    while (i < m.size() && m[i] == 'P') { ++r.position; ++i; }
    if (i < m.size() && m[i] == 'I') ++i;
    while (i < m.size() && (m[i] == '0' || m[i] == ' ')) ++i;
    r.valid = i == m.size() && r.position > 0;
    return r;
}

// A part of an item number in its full length: numbers with leading zeros, anything else
// filled up with blanks, so that the parts can be told apart by their lengths.
std::string PadPart(std::string_view part, int length)
{
    std::string_view t = Trim(part);
    std::size_t n = length > 0 ? static_cast<std::size_t>(length) : 0;
    if (t.size() >= n) return std::string(t);
    if (AllDigits(t)) return std::string(n - t.size(), '0') + std::string(t);
    return std::string(t) + std::string(n - t.size(), ' ');
}

// The parts of an item number up to the last one given.
std::string JoinParts(const std::vector<std::string>& parts)
{
    std::string out;
    for (const auto& p : parts) out += p;
    return std::string(TrimRight(out));
}

// ---- quantities

// A quantity as written: blank is none, a number with a decimal point is taken as it
// stands, plain digits carry three implied decimals (the GAEB 90 fixed field).
bool ParseQuantity(std::string_view text, bool impliedDecimals, double& value)
{
    std::string t(Trim(text));
    value = 0;
    if (t.empty()) return true;
    bool point = t.find_first_of(".,") != std::string::npos;
    for (char& c : t)
        if (c == ',') c = '.';
    std::string_view digits = t;
    if (!digits.empty() && (digits[0] == '-' || digits[0] == '+')) digits.remove_prefix(1);
    for (char c : digits)
        if ((c < '0' || c > '9') && c != '.') return false;
    std::optional<double> v = ParseDouble(t, '.');
    if (!v || !std::isfinite(*v)) return false;
    value = impliedDecimals && !point ? *v / 1000.0 : *v;
    return true;
}

// ---- GAEB 90

struct Parsed {
    bool xml = false;
    Mask mask;
    std::string maskText;
    std::string project;
    std::vector<GaebRecord> records;
};

std::vector<std::string> SplitRecords(std::string_view data)
{
    std::vector<std::string> lines;
    while (!data.empty() && (data.back() == '\x1A' || data.back() == '\0')) data.remove_suffix(1);
    // Some old files are a plain stream of 80-character records.
    if (data.find('\n') == std::string_view::npos && data.find('\r') == std::string_view::npos
        && data.size() % 80 == 0) {
        for (std::size_t i = 0; i < data.size(); i += 80) lines.emplace_back(data.substr(i, 80));
        return lines;
    }
    std::size_t start = 0;
    while (start < data.size()) {
        std::size_t end = data.find('\n', start);
        if (end == std::string_view::npos) end = data.size();
        std::string_view line = data.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.emplace_back(line);
        start = end + 1;
    }
    return lines;
}

// Columns from..to (1-based, inclusive) of an 80-column record; blanks past its end.
std::string_view Cols(const std::string& line, int from, int to)
{
    std::size_t a = static_cast<std::size_t>(from - 1);
    std::size_t b = static_cast<std::size_t>(to);
    if (a >= line.size()) return {};
    return std::string_view(line).substr(a, std::min(b, line.size()) - a);
}

std::string TextCols(const std::string& line)
{
    return std::string(TrimRight(Cols(line, 3, 72)));
}

// Long-text lines are indented by three columns.
std::string LongTextCols(const std::string& line)
{
    if (Trim(Cols(line, 3, 5)).empty()) return std::string(TrimRight(Cols(line, 6, 72)));
    return TextCols(line);
}

// Item number and title level of the ordinal-number field (columns 3-11).
std::string ItemNumber90(std::string_view oz, const Mask& mask, int* level)
{
    if (level) *level = 1;
    if (!mask.valid) return std::string(Trim(oz));
    std::vector<std::string> parts;
    std::size_t pos = 0;
    std::size_t lastGiven = 0;
    auto take = [&](int length) {
        std::string_view part = pos < oz.size() ? oz.substr(pos, static_cast<std::size_t>(length)) : std::string_view();
        pos += static_cast<std::size_t>(length);
        parts.push_back(PadPart(part, length));
        if (!Trim(part).empty()) lastGiven = parts.size();
    };
    for (int length : mask.levels) take(length);
    std::size_t titleGiven = lastGiven;
    take(mask.position);
    if (level) *level = titleGiven > 0 ? static_cast<int>(titleGiven) : 1;
    parts.resize(lastGiven);
    return JoinParts(parts);
}

bool ParseGaeb90(std::string_view raw, Parsed& out, std::string& error)
{
    // The code page is the whole file's, and 1252 keeps every column where it was.
    std::string data = To1252(raw);
    std::vector<std::string> all = SplitRecords(data);
    std::vector<std::string> lines;
    std::vector<int> lineNumbers;
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (Trim(all[i]).empty()) continue;
        lines.push_back(std::move(all[i]));
        lineNumbers.push_back(static_cast<int>(i + 1));
    }
    if (lines.empty()) {
        error = Message(kEmpty);
        return false;
    }
    if (lines.front().compare(0, 2, "00") != 0) {
        error = Message(kNotGaeb);
        return false;
    }
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string& l = lines[i];
        bool known = l.size() >= 2 && ((l[0] >= '0' && l[0] <= '9') || l[0] == 'T') && l[1] >= '0' && l[1] <= '9';
        if (!known) {
            error = Message(kUnknownRecord, {std::to_string(lineNumbers[i]), l.substr(0, 2)});
            return false;
        }
    }
    if (lines.back().compare(0, 2, "99") != 0) {
        error = Message(kNoEndRecord, {std::to_string(lineNumbers.back())});
        return false;
    }

    out.maskText = std::string(Trim(Cols(lines.front(), 63, 71)));
    out.mask = ParseMask90(Cols(lines.front(), 63, 71));

    std::size_t current = SIZE_MAX; // record the text records belong to
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        std::string_view kind = std::string_view(line).substr(0, 2);
        GaebRecord* rec = current < out.records.size() ? &out.records[current] : nullptr;
        if (kind == "02") {
            if (out.project.empty()) out.project = std::string(Trim(Cols(line, 3, 62)));
        } else if (kind == "11") {
            GaebRecord title;
            int level = 1;
            title.itemNumber = ItemNumber90(Cols(line, 3, 11), out.mask, &level);
            title.kind = level == 1 ? GaebTitleRecord : GaebSubTitleRecord;
            out.records.push_back(std::move(title));
            current = out.records.size() - 1;
        } else if (kind == "12") {
            if (rec && rec->kind != GaebPositionRecord) rec->shortText.push_back(TextCols(line));
        } else if (kind == "21") {
            GaebRecord item;
            item.kind = GaebPositionRecord;
            item.itemNumber = ItemNumber90(Cols(line, 3, 11), out.mask, nullptr);
            std::string_view qty = Cols(line, 24, 34);
            if (!ParseQuantity(qty, true, item.quantity)) {
                error = Message(kBadQuantity, {std::to_string(lineNumbers[i]), Trim(qty)});
                return false;
            }
            item.unit = std::string(Trim(Cols(line, 35, 38)));
            out.records.push_back(std::move(item));
            current = out.records.size() - 1;
        } else if (kind == "25") {
            if (rec && rec->kind == GaebPositionRecord) rec->shortText.push_back(TextCols(line));
        } else if (kind == "26") {
            if (rec && rec->kind == GaebPositionRecord) rec->longText.push_back(LongTextCols(line));
        } else if (kind == "20" || kind == "31" || kind == "99") {
            // Remarks and the end of a title belong to no record.
            current = SIZE_MAX;
        }
        if (kind == "99") break;
    }
    return true;
}

// ---- GAEB DA XML

// A record and one of its fields, as a message names them.
struct Field {
    std::string record; // 'Position "01.10"', 'Titel "01"', "Projekt"
    const char* name;   // "Kurztext", "Einheit", ...
};

std::string Hex(unsigned long code)
{
    char t[16];
    std::snprintf(t, sizeof t, "U+%04lX", code);
    return t;
}

// A character reference's code: decimal or, after 'x', hexadecimal digits; a code beyond
// Unicode is kept as 0x110000 whatever its digits. Nothing when the reference is malformed.
std::optional<unsigned long> ReferenceCode(std::string_view name)
{
    if (name.size() < 2 || name[0] != '#') return std::nullopt;
    const bool hex = name[1] == 'x';
    std::string_view digits = name.substr(hex ? 2 : 1);
    if (digits.empty()) return std::nullopt;
    unsigned long code = 0;
    for (char c : digits) {
        unsigned d;
        if (c >= '0' && c <= '9') d = static_cast<unsigned>(c - '0');
        else if (hex && c >= 'a' && c <= 'f') d = static_cast<unsigned>(c - 'a' + 10);
        else if (hex && c >= 'A' && c <= 'F') d = static_cast<unsigned>(c - 'A' + 10);
        else return std::nullopt;
        code = std::min<unsigned long>(code * (hex ? 16 : 10) + d, 0x110000);
    }
    return code;
}

// A text of the file as the bill keeps it, code page 1252: the named entities and character
// references decoded here, since the parser would end the text at a reference to zero and
// spell a surrogate or a code beyond Unicode as bytes that are no character; the rest checked
// as every decoding reader checks its texts. A text that cannot be kept as it stands gives
// nothing, and `error` names the record, the field and what stands where.
std::optional<std::string> XmlText(std::string_view raw, bool references, const Field& field, std::string& error)
{
    std::string text;
    text.reserve(raw.size());
    auto refuse = [&](const std::string& why) {
        error = Message(kUnreadableText, {field.record, field.name, text, why});
        return std::nullopt;
    };
    // The bytes from `from` to `to` as they stand; nothing when they are no text 1252 holds.
    auto literal = [&](std::size_t from, std::size_t to) {
        Utf8Refusal why;
        const std::string_view part = raw.substr(from, to - from);
        if (std::optional<std::string> t = Utf8ToCp1252Checked(part, &why)) {
            text += *t;
            return true;
        }
        text += Utf8ToCp1252(part.substr(0, why.at - 1));
        why.at += from;
        refuse(why.German());
        return false;
    };
    std::size_t from = 0;
    for (std::size_t i = 0; references && i < raw.size(); ++i) {
        if (raw[i] != '&') continue;
        // A reference is letters, digits and '#' up to its ';': each '&' looks no further.
        std::size_t end = i + 1;
        while (end < raw.size() && (std::isalnum(static_cast<unsigned char>(raw[end])) || raw[end] == '#')) ++end;
        if (end >= raw.size() || raw[end] != ';') continue;
        const std::string_view name = raw.substr(i + 1, end - i - 1);
        static constexpr std::pair<std::string_view, char> kNamed[] = {
            {"lt", '<'}, {"gt", '>'}, {"amp", '&'}, {"apos", '\''}, {"quot", '"'}};
        const auto named = std::find_if(std::begin(kNamed), std::end(kNamed), [&](const auto& e) { return e.first == name; });
        const std::optional<unsigned long> code = ReferenceCode(name);
        // Anything else is no reference: the text holds it as it stands, as the parser left it.
        if (named == std::end(kNamed) && !code) continue;
        if (!literal(from, i)) return std::nullopt;
        const std::string reference(raw.substr(i, end - i + 1));
        from = i = end;
        ++from;
        const unsigned long u = code ? *code : static_cast<unsigned char>(named->second);
        if (u == 0) return refuse(Message(kReferenceZero, {reference}));
        if (u >= 0xD800 && u <= 0xDFFF) return refuse(Message(kReferenceSurrogate, {reference, Hex(u)}));
        if (u > 0x10FFFF) return refuse(Message(kReferenceBeyond, {reference}));
        const std::optional<char> c = Cp1252Char(static_cast<char32_t>(u));
        if (!c) return refuse(Message(kReferenceNot1252, {reference, Hex(u)}));
        text += *c;
    }
    if (!literal(from, raw.size())) return std::nullopt;
    return text;
}

std::string_view LocalName(pugi::xml_node n)
{
    std::string_view name = n.name();
    std::size_t colon = name.find(':');
    return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

pugi::xml_node Child(pugi::xml_node parent, std::string_view name)
{
    if (!parent) return {};
    for (pugi::xml_node c = parent.first_child(); c; c = c.next_sibling())
        if (c.type() == pugi::node_element && LocalName(c) == name) return c;
    return {};
}

// The text of a child element, trimmed.
std::optional<std::string> ChildText(pugi::xml_node parent, std::string_view name, const Field& field, std::string& error)
{
    std::optional<std::string> text = XmlText(Child(parent, name).child_value(), true, field, error);
    if (text) *text = std::string(Trim(*text));
    return text;
}

// The text of a formatted-text element, one line per paragraph or line break. Walked
// without recursion: the nesting of the markup is the file's to choose.
std::optional<std::vector<std::string>> TextLines(pugi::xml_node root, const Field& field, std::string& error)
{
    std::vector<std::string> lines;
    if (!root) return lines;
    std::string line;
    auto flush = [&] {
        lines.emplace_back(TrimRight(line));
        line.clear();
    };
    pugi::xml_node n = root.first_child();
    while (n) {
        if (n.type() == pugi::node_pcdata || n.type() == pugi::node_cdata) {
            std::optional<std::string> text = XmlText(n.value(), n.type() == pugi::node_pcdata, field, error);
            if (!text) return std::nullopt;
            for (char c : *text) line += (c == '\r' || c == '\n' || c == '\t') ? ' ' : c;
        } else if (n.type() == pugi::node_element) {
            std::string_view name = LocalName(n);
            if (name == "br") flush();
            else if (name == "p" && !Trim(line).empty()) flush();
        }
        if (n.first_child()) {
            n = n.first_child();
            continue;
        }
        while (n) {
            if (n.type() == pugi::node_element && LocalName(n) == "p") flush();
            if (n.next_sibling()) {
                n = n.next_sibling();
                break;
            }
            n = n.parent();
            if (n == root) n = pugi::xml_node();
        }
    }
    if (!Trim(line).empty()) flush();
    return lines;
}

struct XmlWalk {
    Parsed& out;
    std::string& error;

    // An item number as a message shows it: its parts as the file gives them, with dots.
    static std::string Shown(const std::vector<std::string>& parts)
    {
        std::string s;
        for (const auto& p : parts) s += (s.empty() ? "" : ".") + std::string(Trim(p));
        return s;
    }

    // The part a title or position adds to the item number; `kind` names the record while
    // it has no number of its own.
    std::optional<std::string> Part(pugi::xml_node n, const char* kind, const std::vector<std::string>& shown)
    {
        const std::string where = shown.empty() ? std::string(kind) : std::string(kind) + " in \"" + Shown(shown) + "\"";
        return XmlText(n.attribute("RNoPart").value(), true, Field{where, "Ordnungszahl"}, error);
    }

    bool Body(pugi::xml_node body, int depth, const std::vector<std::string>& parts, const std::vector<std::string>& shown)
    {
        if (depth >= kMaxLevels) {
            error = Message(kTooDeep);
            return false;
        }
        const Mask& mask = out.mask;
        for (pugi::xml_node c = body.first_child(); c; c = c.next_sibling()) {
            if (c.type() != pugi::node_element) continue;
            std::string_view name = LocalName(c);
            if (name == "BoQCtgy") {
                std::optional<std::string> part = Part(c, "Titel", shown);
                if (!part) return false;
                std::vector<std::string> mine = parts, mineShown = shown;
                int length = static_cast<std::size_t>(depth) < mask.levels.size() ? mask.levels[static_cast<std::size_t>(depth)] : 0;
                mine.push_back(PadPart(*part, length));
                mineShown.push_back(*part);
                GaebRecord title;
                title.kind = depth == 0 ? GaebTitleRecord : GaebSubTitleRecord;
                title.itemNumber = JoinParts(mine);
                std::optional<std::vector<std::string>> text =
                    TextLines(Child(c, "LblTx"), Field{"Titel \"" + Shown(mineShown) + "\"", "Bezeichnung"}, error);
                if (!text) return false;
                title.shortText = std::move(*text);
                out.records.push_back(std::move(title));
                if (pugi::xml_node sub = Child(c, "BoQBody"))
                    if (!Body(sub, depth + 1, mine, mineShown)) return false;
            } else if (name == "Itemlist") {
                for (pugi::xml_node item = c.first_child(); item; item = item.next_sibling())
                    if (item.type() == pugi::node_element && LocalName(item) == "Item")
                        if (!Item(item, parts, shown)) return false;
            } else if (name == "BoQBody") {
                if (!Body(c, depth + 1, parts, shown)) return false;
            }
        }
        return true;
    }

    bool Item(pugi::xml_node item, std::vector<std::string> parts, std::vector<std::string> shown)
    {
        GaebRecord rec;
        rec.kind = GaebPositionRecord;
        std::optional<std::string> part = Part(item, "Position", shown);
        if (!part) return false;
        parts.push_back(PadPart(*part, out.mask.position));
        shown.push_back(*part);
        rec.itemNumber = JoinParts(parts);
        const std::string record = "Position \"" + Shown(shown) + "\"";
        std::optional<std::string> qty = ChildText(item, "Qty", Field{record, "Menge"}, error);
        if (!qty) return false;
        if (!ParseQuantity(*qty, false, rec.quantity)) {
            error = Message(kBadItemQuantity, {rec.itemNumber, *qty});
            return false;
        }
        std::optional<std::string> unit = ChildText(item, "QU", Field{record, "Einheit"}, error);
        if (!unit) return false;
        rec.unit = std::move(*unit);
        pugi::xml_node desc = Child(item, "Description");
        pugi::xml_node complete = Child(desc, "CompleteText");
        pugi::xml_node outline = Child(complete, "OutlineText");
        if (!outline) outline = Child(desc, "OutlineText");
        pugi::xml_node outlTxt = Child(outline, "OutlTxt");
        pugi::xml_node shortText = Child(outlTxt, "TextOutlTxt");
        std::optional<std::vector<std::string>> kurz =
            TextLines(shortText ? shortText : outlTxt ? outlTxt : outline, Field{record, "Kurztext"}, error);
        if (!kurz) return false;
        rec.shortText = std::move(*kurz);
        pugi::xml_node detail = Child(complete, "DetailTxt");
        pugi::xml_node longText = Child(detail, "Text");
        std::optional<std::vector<std::string>> lang = TextLines(longText ? longText : detail, Field{record, "Langtext"}, error);
        if (!lang) return false;
        rec.longText = std::move(*lang);
        out.records.push_back(std::move(rec));
        return true;
    }
};

// Breakdown of the item number: "Lot" and "BoQLevel" entries are title levels, "Item"
// the position; "Index" has no part in the item number.
std::optional<Mask> ParseBreakdown(pugi::xml_node boqInfo, std::string& error)
{
    Mask m;
    bool ok = true;
    const Field field{"Gliederung der Ordnungszahl", "BoQBkdn"};
    for (pugi::xml_node b = boqInfo.first_child(); b; b = b.next_sibling()) {
        if (b.type() != pugi::node_element || LocalName(b) != "BoQBkdn") continue;
        std::optional<std::string> type = ChildText(b, "Type", field, error);
        std::optional<std::string> length = type ? ChildText(b, "Length", field, error) : std::nullopt;
        if (!length) return std::nullopt;
        int n = AllDigits(*length) && length->size() <= 2 ? std::stoi(*length) : 0;
        if (*type == "Lot" || *type == "BoQLevel") {
            ok &= n > 0;
            m.levels.push_back(n);
        } else if (*type == "Item") {
            ok &= n > 0 && m.position == 0;
            m.position = n;
        }
    }
    m.valid = ok && m.position > 0;
    return m;
}

bool ParseXml(const std::string& data, Parsed& out, std::string& error)
{
    pugi::xml_document doc;
    // References are decoded with each text (XmlText), where what they stand for is checked.
    const unsigned flags = pugi::parse_default & ~pugi::parse_escapes;
    pugi::xml_parse_result result = doc.load_buffer(data.data(), data.size(), flags, pugi::encoding_auto);
    if (!result) {
        error = Message(kBadXml, {result.description(), std::to_string(result.offset)});
        return false;
    }
    // The parser hands UTF-8 bytes through unchecked: a text would take what they are not.
    if (result.encoding == pugi::encoding_utf8)
        if (const std::optional<Utf8Refusal> fehler = Utf8Fault(data)) {
            std::string was = fehler->GermanWhat();
            if (!was.empty() && was.back() == ',') was.pop_back();
            error = Message(kBadXml, {was, std::to_string(fehler->at - 1)});
            return false;
        }
    pugi::xml_node root = doc.document_element();
    if (!root || LocalName(root) != "GAEB") {
        error = Message(kNotGaeb);
        return false;
    }
    pugi::xml_node boq = Child(Child(root, "Award"), "BoQ");
    pugi::xml_node body = Child(boq, "BoQBody");
    if (!body) {
        error = Message(kNoBill);
        return false;
    }
    out.xml = true;
    pugi::xml_node projekt = Child(root, "PrjInfo");
    std::optional<std::string> label = ChildText(projekt, "LblPrj", Field{"Projekt", "Bezeichnung"}, error);
    if (!label) return false;
    out.project = std::move(*label);
    if (out.project.empty()) {
        std::optional<std::string> name = ChildText(projekt, "NamePrj", Field{"Projekt", "Name"}, error);
        if (!name) return false;
        out.project = std::move(*name);
    }
    std::optional<Mask> mask = ParseBreakdown(Child(boq, "BoQInfo"), error);
    if (!mask) return false;
    out.mask = std::move(*mask);
    XmlWalk walk{out, error};
    return walk.Body(body, 0, {}, {});
}

bool IsXml(std::string_view data)
{
    if (data.size() >= 2 && ((data[0] == '\xFF' && data[1] == '\xFE') || (data[0] == '\xFE' && data[1] == '\xFF')))
        return true;
    if (data.substr(0, 3) == "\xEF\xBB\xBF") data.remove_prefix(3);
    std::size_t first = data.find_first_not_of(" \t\r\n");
    return first != std::string_view::npos && data[first] == '<';
}

} // namespace

struct GaebReader::Data {
    bool open = false;
    Parsed parsed;
    std::size_t next = 0;
    std::string error;
};

GaebReader::GaebReader() : d_(std::make_unique<Data>()) {}
GaebReader::~GaebReader() = default;

bool GaebReader::Open(const char* path)
{
    Close();
    std::string data;
    if (!ReadWholeFile(NativePath(path ? path : ""), data, d_->error)) return false;
    std::string_view body = data;
    if (body.substr(0, 3) == "\xEF\xBB\xBF") body.remove_prefix(3);
    if (body.find_first_not_of(" \t\r\n\x1A") == std::string_view::npos) {
        d_->error = Message(kEmpty);
        return false;
    }
    Parsed parsed;
    bool ok = IsXml(data) ? ParseXml(data, parsed, d_->error) : ParseGaeb90(body, parsed, d_->error);
    if (!ok) return false;
    d_->parsed = std::move(parsed);
    d_->open = true;
    d_->error.clear();
    return true;
}

bool GaebReader::ReadHeader(GaebHeader& header)
{
    if (!d_->open) {
        d_->error = Message(kNotOpen);
        return false;
    }
    const Mask& mask = d_->parsed.mask;
    if (!mask.valid) {
        d_->error = d_->parsed.xml ? Message(kBadBreakdown) : Message(kBadMask, {d_->parsed.maskText});
        return false;
    }
    header = GaebHeader{};
    for (int n : mask.levels) header.titleLength += n;
    header.positionLength = mask.position;
    header.project = d_->parsed.project;
    d_->error.clear();
    return true;
}

bool GaebReader::NextRecord(GaebRecord& record)
{
    if (!d_->open || d_->next >= d_->parsed.records.size()) return false;
    record = d_->parsed.records[d_->next++];
    return true;
}

void GaebReader::Close()
{
    d_->open = false;
    d_->parsed = Parsed{};
    d_->next = 0;
    d_->error.clear();
}

bool GaebReader::IsOpen() const
{
    return d_->open;
}

const std::string& GaebReader::Error() const
{
    return d_->error;
}

} // namespace platform
