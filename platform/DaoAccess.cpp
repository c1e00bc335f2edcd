// The Access engine of the database layer: reads ".mdb" and ".accdb" files, never writes
// them. mdbtools reads the file in a process of its own (the program kalvena-mdb, with a
// limit on time and memory), which hands back every user table whole; a fault of the library
// on a hostile file ends that process, and the file is refused.
#include "platform/DaoBackend.h"

#include "platform/Process.h"
#include "platform/mdb/AccessDump.h"

#include <cstring>
#include <filesystem>
#include <map>

namespace platform::dao {
namespace {

// What a reader may hand back at most: the tables are held in memory whole.
constexpr std::size_t kMaxAusgabe = std::size_t(1) << 30;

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

// The reader's output, every count and length held against what is left of it.
class Dump {
public:
    explicit Dump(const std::string& bytes) : d_(bytes) {}

    bool Ended() const { return pos_ == d_.size(); }
    bool Next(std::string_view s)
    {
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
    std::string_view String()
    {
        const std::uint64_t n = Number(4);
        return std::string_view(Take(n), n);
    }
    // A count of things of at least `size` bytes each.
    std::uint32_t Count(size_t size)
    {
        const std::uint64_t n = Number(4);
        if (n * size > d_.size() - pos_)
            throw Broken{};
        return static_cast<std::uint32_t>(n);
    }

    struct Broken {};

private:
    const char* Take(std::uint64_t n)
    {
        if (n > d_.size() - pos_)
            throw Broken{};
        const char* p = d_.data() + pos_;
        pos_ += n;
        return p;
    }

    const std::string& d_;
    size_t pos_ = 0;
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
    case kText: return COleVariant(Text(in.String()));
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
        LimitedRun run = RunLimited({program, file}, limits.seconds, limits.megabytes, kMaxAusgabe);
        const CString refused = "The Access file '" + path + "' cannot be read: ";
        if (run.status == -1 && !run.timedOut)
            Fail(3343, refused + "its reader " + CString(Utf8ToCp1252(program)) + " cannot be started.");
        if (run.timedOut) {
            CString t;
            t.Format("its reader took longer than %d s.", limits.seconds);
            Fail(3343, refused + t);
        }
        if (run.outputTooLong)
            Fail(3343, refused + "it holds more than the program can keep.");
        if (run.status != 0) {
            // The reader says why last; mdbtools may have warned before.
            std::string reason = run.err;
            while (!reason.empty() && (reason.back() == '\n' || reason.back() == '\r'))
                reason.pop_back();
            reason.erase(0, reason.find_last_of('\n') + 1);
            CString t;
            if (run.status > 128)
                t.Format("its reader was ended by signal %d.", run.status - 128);
            else if (!reason.empty())
                t = CString(Utf8ToCp1252(reason));
            else
                t.Format("its reader ended with code %d.", run.status);
            Fail(3343, refused + t);
        }
        try {
            Dump in(run.out);
            Read(in);
        } catch (const Dump::Broken&) {
            tables_.clear();
            Fail(3343, refused + "its reader gave broken output.");
        }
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

    void Read(Dump& in)
    {
        using namespace accessdump;
        if (!in.Next(kKopf))
            throw Dump::Broken{};
        while (!in.Next(kEnde)) {
            if (in.Byte() != kTabelle)
                throw Dump::Broken{};
            Loaded t;
            t.def.name = Text(in.String());
            const std::uint32_t columns = in.Count(10);
            for (std::uint32_t c = 0; c < columns; ++c) {
                FieldDef f;
                f.name = Text(in.String());
                f.type = static_cast<short>(in.Number(2));
                f.size = static_cast<long>(in.Number(4));
                t.def.fields.push_back(f);
            }
            const std::uint32_t indexes = in.Count(10);
            for (std::uint32_t i = 0; i < indexes; ++i) {
                IndexDef ix;
                ix.name = Text(in.String());
                ix.primary = in.Byte() != 0;
                ix.unique = in.Byte() != 0;
                const std::uint32_t keys = in.Count(5);
                for (std::uint32_t k = 0; k < keys; ++k) {
                    CString field = Text(in.String());
                    const bool descending = in.Byte() != 0;
                    ix.fields.emplace_back(field, descending);
                }
                t.def.indexes.push_back(ix);
            }
            long long id = 0;
            for (unsigned char satz = in.Byte(); satz != kTabellenEnde; satz = in.Byte()) {
                if (satz != kZeile)
                    throw Dump::Broken{};
                Row row;
                row.id = ++id;
                for (std::uint32_t c = 0; c < columns; ++c)
                    row.values.push_back(Value(in));
                t.rows.push_back(std::move(row));
            }
            tables_.push_back(std::move(t));
        }
        if (!in.Ended())
            throw Dump::Broken{};
    }

    bool open_ = false;
    std::vector<Loaded> tables_;
    std::map<std::string, std::vector<IndexDef>> sessionIndexes_;
};

} // namespace

void SetAccessReader(const AccessReader& reader) { Reader() = reader; }
AccessReader GetAccessReader() { return Reader(); }

std::unique_ptr<Backend> OpenAccess(const CString& path) { return std::make_unique<AccessBackend>(path); }

} // namespace platform::dao
