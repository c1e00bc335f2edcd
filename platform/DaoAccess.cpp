// The Access engine of the database layer: reads ".mdb" and ".accdb" files, never writes
// them. mdbtools reads the file in a process of its own (the program kalvena-mdb, with a
// limit on time and memory), which hands back every user table; a fault of the library on a
// hostile file ends that process, and the file is refused. Its output is taken as it comes,
// and what the tables hold here is bounded in proportion to the file's size: a file whose
// tables would take more is refused too.
#include "platform/DaoBackend.h"

#include "platform/Process.h"
#include "platform/mdb/AccessDump.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>

namespace platform::dao {
namespace {

// What the tables of a file may take here: a base, and so many times the file's size, up to
// a limit of all. An Access file stores a value in a few bytes (a boolean in a bit), this
// layer in a variant of its own.
constexpr std::size_t kGrundbetrag = std::size_t(64) << 20;
constexpr std::size_t kJeDateibyte = 16;
constexpr std::size_t kHoechstens = std::size_t(1) << 30;
// What a heap block costs beside its bytes.
constexpr std::size_t kBlock = 16;

AccessReader& Reader()
{
    static AccessReader reader;
    return reader;
}

// The reader program: the one set, the one installed beside the program
// (libexec/kalvena/kalvena-mdb), or the one of the build.
std::string ReaderProgram()
{
    if (!Reader().program.empty())
        return Reader().program;
    const std::string self = ModulePath();
    if (!self.empty()) {
        const std::filesystem::path installed =
            std::filesystem::path(self).parent_path() / ".." / "libexec" / "kalvena" / "kalvena-mdb";
        std::error_code ec;
        if (std::filesystem::is_regular_file(installed, ec))
            return installed.string();
    }
    return KALVENA_MDB_LESER;
}

[[noreturn]] void ReadOnlyFile()
{
    Fail(3027, "Cannot update. The Access file is opened read-only; the program writes SQLite files.");
}

CString Text(std::string_view utf8) { return CString(Utf8ToCp1252(utf8)); }

// Why a reader that failed stopped, in plain words: the memory it may use ran out (its own
// words, the C++ runtime's, glib's or the sanitizer's say so), the signal that ended it, or
// the last line it wrote. A sanitizer's report is not handed on.
CString Reason(const LimitedRun& run)
{
    for (const char* zeichen : {"Speichergrenze erreicht", "failed to allocate", "bad_alloc", "out of memory",
                                "out-of-memory", "rss limit", "allocation-size-too-big",
                                "exceeds maximum supported size", "Cannot allocate memory"})
        if (run.err.find(zeichen) != std::string::npos)
            return "Speichergrenze erreicht.";
    CString t;
    if (run.status > 128) {
        t.Format("its reader was ended by signal %d.", run.status - 128);
        return t;
    }
    // The reader says why last; mdbtools may have warned before.
    std::string reason = run.err;
    while (!reason.empty() && (reason.back() == '\n' || reason.back() == '\r'))
        reason.pop_back();
    reason.erase(0, reason.find_last_of('\n') + 1);
    if (!reason.empty() && reason.rfind("==", 0) != 0 && reason.find("Sanitizer") == std::string::npos)
        return CString(Utf8ToCp1252(reason));
    t.Format("its reader ended with code %d.", run.status);
    return t;
}

// The reader's output as it comes, every count and length held against the bounds of the
// format; a thing longer than its bound is broken output, not a reason to wait for more.
class Dump {
public:
    // Appends at least `need` bytes to the text; false when no more come.
    using Source = std::function<bool(std::string&, std::size_t)>;
    explicit Dump(Source more) : more_(std::move(more)) {}

    // Whether nothing follows.
    bool Ended()
    {
        if (pos_ < d_.size())
            return false;
        d_.clear();
        pos_ = 0;
        return !more_(d_, 1);
    }
    bool Next(std::string_view s)
    {
        Have(s.size());
        if (d_.compare(pos_, s.size(), s) != 0)
            return false;
        pos_ += s.size();
        return true;
    }
    unsigned char Byte() { return static_cast<unsigned char>(Take(1)[0]); }
    std::uint64_t Number(size_t bytes)
    {
        const char* p = Take(bytes);
        std::uint64_t v = 0;
        for (size_t i = 0; i < bytes; ++i)
            v |= std::uint64_t(static_cast<unsigned char>(p[i])) << (8 * i);
        return v;
    }
    double Real()
    {
        const std::uint64_t v = Number(8);
        double d;
        std::memcpy(&d, &v, 8);
        return d;
    }
    // Valid until the next read.
    std::string_view String()
    {
        const std::uint64_t n = Number(4);
        if (n > accessdump::kMaxText)
            throw Broken{};
        return std::string_view(Take(n), n);
    }
    std::uint32_t Count(std::uint32_t max)
    {
        const std::uint64_t n = Number(4);
        if (n > max)
            throw Broken{};
        return static_cast<std::uint32_t>(n);
    }

    struct Broken {};   // not what the reader writes
    struct Cut {};      // the output ended before its end

private:
    void Have(std::uint64_t n)
    {
        if (d_.size() - pos_ >= n)
            return;
        d_.erase(0, pos_);
        pos_ = 0;
        if (!more_(d_, static_cast<std::size_t>(n - d_.size())) || d_.size() < n)
            throw Cut{};
    }
    const char* Take(std::uint64_t n)
    {
        Have(n);
        const char* p = d_.data() + pos_;
        pos_ += n;
        return p;
    }

    Source more_;
    std::string d_;
    size_t pos_ = 0;
};

// A text the model cannot keep as it stands: what it is up to there, and why.
struct NichtLesbar {
    CString bisher;
    Utf8Refusal why;
};

COleVariant Value(Dump& in)
{
    using namespace accessdump;
    switch (in.Byte()) {
    case kNull: return COleVariant::Null();
    case kBool: return COleVariant(in.Byte() != 0 ? 1 : 0, VT_BOOL);
    case kByte: return COleVariant(in.Byte());
    case kInt16: return COleVariant(static_cast<short>(in.Number(2)));
    case kInt32: return COleVariant(static_cast<int>(in.Number(4)));
    case kSingle: {
        const std::uint32_t v = static_cast<std::uint32_t>(in.Number(4));
        float f;
        std::memcpy(&f, &v, 4);
        return COleVariant(f);
    }
    case kDouble: return COleVariant(in.Real());
    case kDatum: return COleVariant(COleDateTime(in.Real()));
    case kText: {
        const std::string_view roh = in.String();
        Utf8Refusal why;
        if (std::optional<std::string> text = Utf8ToCp1252Checked(roh, &why))
            return COleVariant(CString(*text));
        throw NichtLesbar{Text(roh.substr(0, why.at - 1)), why};
    }
    case kZahlText: {
        COleVariant v(Text(in.String()));
        try {
            v.ChangeType(VT_R8);
        } catch (const CDaoException&) {
            return COleVariant::Null();
        }
        return v;
    }
    default: throw Dump::Broken{};
    }
}

class AccessBackend : public Backend {
public:
    explicit AccessBackend(const CString& path)
    {
        const std::string file = Cp1252ToUtf8(path.str());
        const AccessReader limits = Reader();
        const std::string program = ReaderProgram();
        const CString refused = "The Access file '" + path + "' cannot be read: ";
        std::error_code ec;
        const std::uintmax_t size = std::filesystem::file_size(file, ec);
        limit_ = std::min(kHoechstens, kGrundbetrag + kJeDateibyte * static_cast<std::size_t>(ec ? 0 : size));

        LimitedProcess reader({program, file}, limits.seconds, limits.megabytes);
        if (!reader.Started())
            Fail(3343, refused + "its reader " + CString(Utf8ToCp1252(program)) + " cannot be started.");
        enum class Ende { ganz, abgeschnitten, kaputt, zuGross } ende = Ende::ganz;
        try {
            Dump in([&](std::string& into, std::size_t need) { return reader.Read(into, need); });
            Read(in);
        } catch (const Dump::Cut&) {
            ende = Ende::abgeschnitten;
        } catch (const Dump::Broken&) {
            ende = Ende::kaputt;
        } catch (const TooLarge&) {
            ende = Ende::zuGross;
        }
        // A reader whose output was cut is waited for: how it ended says why.
        const LimitedRun run = reader.Finish(ende == Ende::kaputt || ende == Ende::zuGross);
        if (ende != Ende::ganz)
            tables_.clear();
        CString t;
        if (ende == Ende::zuGross) {
            t.Format("Speichergrenze erreicht: its tables take more than %zu MB here, "
                     "the most a file of %ju KB may take.",
                     limit_ >> 20, static_cast<std::uintmax_t>(ec ? 0 : size) >> 10);
            Fail(3343, refused + t);
        }
        if (run.timedOut) {
            t.Format("its reader took longer than %d s.", limits.seconds);
            Fail(3343, refused + t);
        }
        if (run.status != 0)
            Fail(3343, refused + Reason(run));
        if (ende != Ende::ganz)
            Fail(3343, refused + "its reader gave broken output.");
        open_ = true;
    }
    ~AccessBackend() override { Close(); }

    bool ReadOnly() const override { return true; }
    bool IsAccess() const override { return true; }

    std::vector<CString> TableNames() override
    {
        Check();
        std::vector<CString> names;
        for (const Loaded& t : tables_)
            names.push_back(t.def.name);
        return names;
    }

    std::optional<TableDef> Table(const CString& name) override
    {
        const Loaded* t = Find(name);
        if (!t)
            return std::nullopt;
        TableDef def = t->def;
        for (const IndexDef& ix : sessionIndexes_[def.name.str()])
            def.indexes.push_back(ix);
        return def;
    }

    long RowCount(const TableDef& table) override
    {
        const Loaded* t = Find(table.name);
        return t ? static_cast<long>(t->rows.size()) : 0;
    }

    std::vector<Row> Rows(const TableDef& table) override
    {
        const Loaded* t = Find(table.name);
        return t ? t->rows : std::vector<Row>();
    }

    void CreateTable(const TableDef&) override { ReadOnlyFile(); }
    void DropTable(const TableDef&) override { ReadOnlyFile(); }
    void AddField(const TableDef&, const FieldDef&) override { ReadOnlyFile(); }
    void DropField(const TableDef&, const FieldDef&) override { ReadOnlyFile(); }
    // The readers build an index to seek on; on a file that is not written it serves this
    // open database only.
    void CreateIndex(const TableDef& table, const IndexDef& index) override
    {
        IndexDef ix = index;
        ix.sessionOnly = true;
        sessionIndexes_[table.name.str()].push_back(ix);
    }
    void DropIndex(const TableDef& table, const IndexDef& index) override
    {
        auto& list = sessionIndexes_[table.name.str()];
        for (auto it = list.begin(); it != list.end(); ++it) {
            if (CompareNoCase1252(it->name, index.name) == 0) {
                list.erase(it);
                return;
            }
        }
        ReadOnlyFile();
    }
    long long Insert(const TableDef&, const Row&, const std::vector<bool>&) override { ReadOnlyFile(); }
    void Update(const TableDef&, const Row&, const std::vector<bool>&) override { ReadOnlyFile(); }
    void Delete(const TableDef&, long long) override { ReadOnlyFile(); }
    std::vector<RelationDef> Relations() override { return {}; }
    void CreateRelation(const RelationDef&) override { ReadOnlyFile(); }
    void DropRelation(const CString&) override { ReadOnlyFile(); }

    void Close() override
    {
        open_ = false;
        tables_.clear();
    }

private:
    struct Loaded {
        TableDef def;
        std::vector<Row> rows;
    };

    void Check() const
    {
        if (!open_)
            Fail(3420, "Object invalid or no longer set.");
    }

    const Loaded* Find(const CString& name)
    {
        Check();
        for (const Loaded& t : tables_)
            if (CompareNoCase1252(t.def.name, name) == 0)
                return &t;
        return nullptr;
    }

    struct TooLarge {};

    // What the tables hold grows by so many bytes.
    void Hold(std::size_t bytes)
    {
        held_ += bytes;
        if (held_ > limit_)
            throw TooLarge{};
    }
    static std::size_t Bytes(const CString& text) { return static_cast<std::size_t>(text.GetLength()); }

    void Read(Dump& in)
    {
        using namespace accessdump;
        if (!in.Next(kKopf))
            throw Dump::Broken{};
        while (!in.Next(kEnde)) {
            if (in.Byte() != kTabelle)
                throw Dump::Broken{};
            tables_.emplace_back();
            Hold(sizeof(Loaded) + kBlock);
            Loaded& t = tables_.back();
            t.def.name = Text(in.String());
            Hold(Bytes(t.def.name));
            const std::uint32_t columns = in.Count(kMaxSpalten);
            for (std::uint32_t c = 0; c < columns; ++c) {
                FieldDef f;
                f.name = Text(in.String());
                f.type = static_cast<short>(in.Number(2));
                f.size = static_cast<long>(in.Number(4));
                Hold(sizeof(FieldDef) + Bytes(f.name));
                t.def.fields.push_back(f);
            }
            const std::uint32_t indexes = in.Count(kMaxIndizes);
            for (std::uint32_t i = 0; i < indexes; ++i) {
                IndexDef ix;
                ix.name = Text(in.String());
                ix.primary = in.Byte() != 0;
                ix.unique = in.Byte() != 0;
                const std::uint32_t keys = in.Count(kMaxSchluessel);
                for (std::uint32_t k = 0; k < keys; ++k) {
                    CString field = Text(in.String());
                    const bool descending = in.Byte() != 0;
                    Hold(sizeof(std::pair<CString, bool>) + Bytes(field));
                    ix.fields.emplace_back(field, descending);
                }
                Hold(sizeof(IndexDef) + kBlock + Bytes(ix.name));
                t.def.indexes.push_back(ix);
            }
            long long id = 0;
            for (unsigned char satz = in.Byte(); satz != kTabellenEnde; satz = in.Byte()) {
                if (satz != kZeile)
                    throw Dump::Broken{};
                Row row;
                row.id = ++id;
                row.values.reserve(columns);
                std::size_t bytes = columns * sizeof(COleVariant) + kBlock;
                for (std::uint32_t c = 0; c < columns; ++c) {
                    try {
                        row.values.push_back(Value(in));
                    } catch (const NichtLesbar& n) {
                        TextNichtLesbar(t.def.name, row.id, t.def.fields[c].name, n.bisher, n.why);
                    }
                    if (row.values.back().vt == VT_BSTR)
                        bytes += Bytes(row.values.back().strVal);
                }
                const std::size_t before = t.rows.capacity();
                if (t.rows.size() == before)
                    Hold((std::max<std::size_t>(1, 2 * before) - before) * sizeof(Row));
                Hold(bytes);
                t.rows.push_back(std::move(row));
            }
        }
        if (!in.Ended())
            throw Dump::Broken{};
    }

    std::size_t limit_ = 0, held_ = 0;
    bool open_ = false;
    std::vector<Loaded> tables_;
    std::map<std::string, std::vector<IndexDef>> sessionIndexes_;
};

} // namespace

void SetAccessReader(const AccessReader& reader) { Reader() = reader; }
AccessReader GetAccessReader() { return Reader(); }

std::unique_ptr<Backend> OpenAccess(const CString& path) { return std::make_unique<AccessBackend>(path); }

} // namespace platform::dao
