/*
 * Writes a bill of quantities as fixed-width records into a file beside the target, which is
 * handed over only when everything has succeeded. The calls run Open, WriteHeader, then for each
 * title or position PutText for its lines followed by WritePosition, and finally Close. Records
 * pass through one buffer in Data and are numbered there. The first failure ends the export: the
 * file is dropped, the cause is kept for Error, and further calls return false until the next
 * Open.
 */
#include "platform/GaebWriter.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>
#include <utility>

#include "platform/DateiDaneben.h"
#include "platform/File.h"
#include "platform/GaebMessage.h"

namespace platform {

namespace {

enum : unsigned {
    kBadMask = 61407, // shared with the reader
    kCannotCreate = 61420,
    kCannotWrite = 61421,
    kBadItemNumber = 61422,
    kQuantityTooLarge = 61423,
    kNotOpen = 61424,
    kNoHeader = 61425,
    kHeaderTwice = 61426,
    kBadTextKind = 61427,
    kBadPhase = 61428,
};

// Buffered bytes are written out from this size on, so that a full disk shows while the
// export runs and not only at its end.
constexpr std::size_t kFlushSize = 16384;

// The largest field of three implied decimals: 11 digits, or a sign and 10.
constexpr long long kMaxQuantity = 99999999999LL;
constexpr long long kMaxNegativeQuantity = 9999999999LL;

struct Mask {
    bool valid = false;
    std::vector<int> titleEnds; // length of the item number up to each title level
    int position = 0;
    bool index = false;
};

// Same grammar as the reader's: '1'..'9' for the title levels in order, 'P' for the
// position, 'I' for the index, filled up with '0' or blanks.
Mask ParseMask(std::string_view m)
{
    // With "1122PPPPI" this gives titleEnds {2, 4}, position 4 and index true. The early return
    // below leaves valid false.
    Mask r;
    std::size_t i = 0;
    char level = '1';
    int length = 0;
    while (i < m.size() && m[i] >= '1' && m[i] <= '9') {
        // Level digits must follow on from 1 without a gap: "1133PPPP" is refused at the first 3,
        // because level is then '2'.
        if (m[i] != level) return r;
        while (i < m.size() && m[i] == level) {
            ++length;
            ++i;
        }
        r.titleEnds.push_back(length);
        ++level;
    }
    while (i < m.size() && m[i] == 'P') {
        ++r.position;
        ++i;
    }
    if (i < m.size() && m[i] == 'I') {
        r.index = true;
        ++i;
    }
    while (i < m.size() && (m[i] == '0' || m[i] == ' ')) ++i;
    // Nothing may remain after the filler, and a position part is required. The limit of 9 matches
    // the nine-character number field, so Padded never cuts an item number that fits the mask.
    r.valid = i == m.size() && r.position > 0 && length + r.position + (r.index ? 1 : 0) <= 9;
    return r;
}

// Control characters become blanks one for one, so a line break inside a text can't split a record
// and lengths stay the same. The unsigned cast matters where char is signed: without it, code page
// 1252 umlauts would compare below 0x20 and be blanked.
std::string Clean(std::string_view s)
{
    std::string out(s);
    for (char& c : out)
        if (static_cast<unsigned char>(c) < 0x20 || c == '\x7F') c = ' ';
    return out;
}

// The result points into the argument's characters, so the caller must keep them alive while using
// it.
std::string_view TrimRight(std::string_view s)
{
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

// Cuts as well as fills: the result has exactly the given width, which keeps the following columns
// in place.
std::string Padded(std::string_view s, std::size_t width)
{
    std::string out(s.substr(0, width));
    out.resize(width, ' ');
    return out;
}

// The quantity field: eleven characters, three implied decimals, leading zeros.
bool QuantityField(double q, std::string& field)
{
    if (!std::isfinite(q)) return false;
    // 12.5 becomes 12500 and "00000012500"; -1.5 becomes "-0000001500". The range is tested on the
    // rounded value and before the cast, since converting an oversized double to long long is
    // undefined.
    double scaled = std::round(q * 1000.0);
    if (scaled > static_cast<double>(kMaxQuantity) || -scaled > static_cast<double>(kMaxNegativeQuantity)) return false;
    long long n = static_cast<long long>(scaled);
    char buffer[32];
    if (n < 0) std::snprintf(buffer, sizeof buffer, "-%010lld", -n);
    else std::snprintf(buffer, sizeof buffer, "%011lld", n);
    field = buffer;
    return true;
}

} // namespace

struct GaebWriter::Data {
    std::string target;
    std::unique_ptr<CDateiDaneben> datei; // the file written beside the target
    int fd = -1;
    bool failed = false;
    bool header = false;
    Mask mask;
    std::string maskText;
    int record = 0;
    int openTitles = 0; // title levels opened and not yet ended
    std::string buffer;
    std::vector<std::string> shortText;
    std::vector<std::string> longText;
    std::string error;

    // Nothing can come of an export once a part of it failed: its file goes at once.
    bool Fail(std::string message)
    {
        // Only the first cause is kept. Failing closes the file, so a later call would report
        // kNotOpen and hide the real reason.
        if (!failed) error = std::move(message);
        failed = true;
        RemoveTemp();
        buffer.clear();
        return false;
    }

    // write may take only part of the buffer, so the loop goes on from done. An interrupted call
    // is repeated, and a result of 0 counts as an I/O error so that the loop can't spin.
    bool Flush()
    {
        std::size_t done = 0;
        while (done < buffer.size()) {
            ssize_t n = ::write(fd, buffer.data() + done, buffer.size() - done);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return Fail(GaebMessage(kCannotWrite, {target, Grund(n < 0 ? errno : EIO)}));
            done += static_cast<std::size_t>(n);
        }
        buffer.clear();
        return true;
    }

    // One record: its body in columns 1-74, the running record number in 75-80.
    bool Record(std::string_view body)
    {
        if (failed) return false;
        char number[8];
        // Numbering starts at 000001 and wraps to 000000 after 999999, keeping the field at six
        // digits.
        std::snprintf(number, sizeof number, "%06d", ++record % 1000000);
        buffer += Padded(body, 74);
        buffer += number;
        buffer += "\r\n";
        // A record takes 82 bytes with its line end, so from an empty buffer the 200th record
        // (16400 bytes) triggers the write.
        return buffer.size() < kFlushSize || Flush();
    }

    // Writes one "31" for each open level above keep. With two levels open, a new first-level
    // title calls this with 0 and gets two of them.
    bool EndTitles(int keep)
    {
        for (; openTitles > keep; --openTitles)
            if (!Record("31")) return false;
        return true;
    }

    void RemoveTemp()
    {
        if (fd >= 0) ::close(fd);
        fd = -1;
        datei.reset();
    }

    static std::string Grund(int fehlerNr) { return DateiFehlerGrund(fehlerNr).str(); }
};

GaebWriter::GaebWriter() : d_(std::make_unique<Data>()) {}

GaebWriter::~GaebWriter() { Abort(); }

bool GaebWriter::Open(const char* path)
{
    // Must come before Data is replaced: fd is a plain number, and overwriting it would leave the
    // old file open.
    Abort();
    *d_ = Data{};
    d_->datei = std::make_unique<CDateiDaneben>(path ? path : "");
    d_->target = NativePath(path ? path : "");
    d_->fd = ::open(d_->datei->Neu().c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (d_->fd >= 0) return true;
    d_->Fail(GaebMessage(kCannotCreate, {d_->target, Data::Grund(errno)}));
    return false;
}

bool GaebWriter::WriteHeader(const GaebExportHeader& header)
{
    if (!IsOpen()) return d_->Fail(GaebMessage(kNotOpen));
    if (d_->header) return d_->Fail(GaebMessage(kHeaderTwice));
    if (header.phase < 0 || header.phase > 99) return d_->Fail(GaebMessage(kBadPhase, {std::to_string(header.phase)}));
    d_->mask = ParseMask(header.mask);
    d_->maskText = header.mask;
    if (!d_->mask.valid) return d_->Fail(GaebMessage(kBadMask, {header.mask}));
    char phase[4];
    std::snprintf(phase, sizeof phase, "%02d", header.phase);
    std::string body = "00" + std::string(8, ' ') + phase + std::string(1, header.kind == '\0' ? ' ' : header.kind);
    // Columns 1-62 hold the record type, phase and kind, 63-71 the mask and 72-73 the "90".
    body = Padded(Clean(body), 62) + Padded(header.mask, 9) + "90";
    d_->header = true;
    if (!d_->Record(body)) return false;
    // Copied into a string because the view returned by TrimRight points into the temporary from
    // Clean, which is gone after this statement.
    const std::string project(TrimRight(Clean(header.project)));
    return project.empty() || d_->Record("02" + Padded(project, GaebProjectWidth));
}

void GaebWriter::PosInit()
{
    d_->shortText.clear();
    d_->longText.clear();
}

// Lines are only collected here, so they must be put before the WritePosition call they belong to.
// An empty line still yields one empty piece and thus a record of its own.
bool GaebWriter::PutText(std::string_view line, int kind)
{
    if (!IsOpen()) return d_->Fail(GaebMessage(kNotOpen));
    if (d_->failed) return false;
    if (kind == GaebShortText) {
        for (auto& piece : WrapText(line, GaebShortTextWidth)) d_->shortText.push_back(std::move(piece));
    } else if (kind == GaebLongText) {
        for (auto& piece : WrapText(line, GaebLongTextWidth)) d_->longText.push_back(std::move(piece));
    } else {
        return d_->Fail(GaebMessage(kBadTextKind, {std::to_string(kind)}));
    }
    return true;
}

bool GaebWriter::WritePosition(const GaebExportPosition& position)
{
    Data& d = *d_;
    if (!IsOpen()) return d.Fail(GaebMessage(kNotOpen));
    if (d.failed) return false;
    if (!d.header) return d.Fail(GaebMessage(kNoHeader));
    const std::string& oz = position.itemNumber;
    const Mask& m = d.mask;
    const int titleLength = m.titleEnds.empty() ? 0 : m.titleEnds.back();
    int level = 0; // 1.. for a title, 0 for a position
    // The number's length decides what it is. With "1122PPPPI", 2 characters are a first-level
    // title, 4 a second-level one, and 8 or 9 a position without or with index; other lengths are
    // refused.
    for (std::size_t k = 0; k < m.titleEnds.size(); ++k)
        if (oz.size() == static_cast<std::size_t>(m.titleEnds[k])) level = static_cast<int>(k) + 1;
    const std::size_t itemLength = static_cast<std::size_t>(titleLength + m.position);
    const bool item = oz.size() == itemLength || (m.index && oz.size() == itemLength + 1);
    bool printable = !oz.empty();
    for (char c : oz)
        if (static_cast<unsigned char>(c) < 0x20 || c == '\x7F') printable = false;
    if ((!level && !item) || !printable) return d.Fail(GaebMessage(kBadItemNumber, {Clean(oz), d.maskText}));

    if (level) {
        // A title ends the titles of its own and of lower levels.
        if (!d.EndTitles(level - 1)) return false;
        // The flag columns as in the bills the program reads.
        if (!d.Record("11" + Padded(oz, 9) + "  N")) return false;
        d.openTitles = level;
        for (const auto& t : d.shortText)
            if (!d.Record("12" + t)) return false;
    } else {
        std::string quantity;
        if (!QuantityField(position.quantity, quantity)) {
            char shown[40];
            std::snprintf(shown, sizeof shown, "%.3f", position.quantity);
            return d.Fail(GaebMessage(kQuantityTooLarge, {oz, shown}));
        }
        // Quantity lands in columns 24-34 and the unit in 35-38, where longer units are cut.
        std::string body = Padded("21" + Padded(oz, 9) + "NNN", 23) + quantity + Padded(Clean(position.unit), 4);
        if (!d.Record(body)) return false;
        for (const auto& t : d.shortText)
            if (!d.Record("25" + t)) return false;
        for (const auto& t : d.longText)
            if (!d.Record("26   " + t)) return false;
    }
    // Clears the collected texts so they don't reappear under the next item. After a title this
    // also drops long text, which is written for positions only.
    PosInit();
    return true;
}

bool GaebWriter::Close()
{
    Data& d = *d_;
    if (!IsOpen()) return d.Fail(GaebMessage(kNotOpen));
    if (!d.header) return d.Fail(GaebMessage(kNoHeader));
    if (!d.EndTitles(0) || !d.Record("99") || !d.Flush()) return false;
    // fd is cleared before closing so that Fail, through RemoveTemp, can't close the same
    // descriptor again. A write error may show only in close, so its result is checked before the
    // file is taken over.
    const int fd = std::exchange(d.fd, -1);
    if (::close(fd) != 0) return d.Fail(GaebMessage(kCannotWrite, {d.target, Data::Grund(errno)}));
    if (!d.datei->Uebernehmen()) return d.Fail(GaebMessage(kCannotWrite, {d.target, d.datei->Grund().str()}));
    d.datei.reset();
    return true;
}

// Leaves error and failed untouched. After a successful Close there is nothing left to drop, so
// the destructor's call does no harm.
void GaebWriter::Abort()
{
    d_->RemoveTemp();
    d_->buffer.clear();
}

bool GaebWriter::IsOpen() const { return d_->fd >= 0; }

const std::string& GaebWriter::Error() const { return d_->error; }

std::vector<std::string> GaebWriter::WrapText(std::string_view line, std::size_t width)
{
    std::vector<std::string> pieces;
    if (width == 0) width = 1;
    const std::string text = Clean(line);
    std::string_view rest = TrimRight(text);
    while (rest.size() > width) {
        // The last blank that leaves at most `width` characters before it.
        std::size_t blank = rest.substr(0, width + 1).rfind(' ');
        // With width 10, "Beton C25/30 liefern" gives "Beton", "C25/30" and "liefern". Searching
        // width + 1 characters lets a word that ends exactly at the width stay whole.
        std::string_view piece = blank == std::string_view::npos ? std::string_view() : TrimRight(rest.substr(0, blank));
        if (piece.empty()) {
            // A word longer than the record, or blanks before it: cut.
            pieces.emplace_back(rest.substr(0, width));
            rest.remove_prefix(width);
        } else {
            pieces.emplace_back(piece);
            rest.remove_prefix(blank);
        }
        while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
    }
    pieces.emplace_back(rest);
    return pieces;
}

} // namespace platform
