// The SQLite engine of the database layer. Names are stored as UTF-8 and always quoted;
// values are always bound. DAO field types are kept in the declared column types
// (BIT, BYTE, SHORT, LONG, CURRENCY, SINGLE, DOUBLE, DATETIME, VARCHAR(n), MEMO); dates
// are stored as "YYYY-MM-DD HH:MM:SS" texts. Index names (per table in DAO, per file in
// SQLite) and relations are kept in the hidden tables MSysDaoIndexes and MSysDaoRelations.
// Writes run in one transaction that Close commits, as the original engine wrote lazily; a new
// database is built in memory and Close writes its file.
#include "platform/DaoBackend.h"

#include <sqlite3.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>
#include <fstream>
#include <map>

namespace platform::dao {
namespace {

// A file the engine could not make or write: the system's reason goes with the error.
[[noreturn]] void MitSystemFehler(long code, const CString& text, int systemFehler)
{
    CDaoException e(code, text);
    e.m_pErrorInfo->m_lSystemFehler = systemFehler;
    throw e;
}

// The system's error behind an engine error about the file, so that the message gives the
// reason in the user's words: the errno the engine kept where it fits its code, else the one
// the code stands for. 0 for an error that is not the file's.
int DateiFehler(sqlite3* db, int code)
{
    const int system = db ? sqlite3_system_errno(db) : 0;
    // A write refused to a file that is there: what the system says of writing it.
    auto schreibrecht = [db]() {
        const char* pfad = db ? sqlite3_db_filename(db, "main") : nullptr;
        if (pfad && *pfad && ::access(pfad, F_OK) == 0 && ::access(pfad, W_OK) != 0 && errno != ENOENT)
            return errno;
        return EACCES;
    };
    switch (code & 0xff) {
    case SQLITE_FULL: return system == ENOSPC || system == EDQUOT || system == EFBIG ? system : ENOSPC;
    case SQLITE_IOERR:
        if (code == SQLITE_IOERR_NOMEM)
            return ENOMEM;
        return system != 0 && system != ENOENT ? system : EIO;
    case SQLITE_READONLY: return system == EACCES || system == EPERM || system == EROFS ? system : schreibrecht();
    case SQLITE_PERM: return system == EACCES || system == EPERM || system == EROFS ? system : EPERM;
    case SQLITE_CANTOPEN: return system != 0 && system != ENOENT ? system : schreibrecht();
    default: return 0;
    }
}

std::string Utf8(const CString& s) { return Cp1252ToUtf8(s.str()); }
CString FromUtf8(const unsigned char* s) { return CString(Utf8ToCp1252(s ? reinterpret_cast<const char*>(s) : "")); }

std::string Quote(const CString& name)
{
    std::string q = "\"";
    for (char c : Utf8(name)) {
        if (c == '"')
            q += '"';
        q += c;
    }
    return q + '"';
}

const char* kIndexTable = "MSysDaoIndexes";
const char* kRelationTable = "MSysDaoRelations";

std::string DeclaredType(const FieldDef& f)
{
    switch (f.type) {
    case 1: return "BIT";
    case 2: return "BYTE";
    case 3: return "SHORT";
    case 4: return "LONG";
    case 5: return "CURRENCY";
    case 6: return "SINGLE";
    case 7: return "DOUBLE";
    case 8: return "DATETIME";
    case 10: return "VARCHAR(" + std::to_string(f.size > 0 ? f.size : 255) + ")";
    case 12: return "MEMO";
    default: Fail(3259, "Invalid field data type.");
    }
}

void TypeFromDeclared(std::string decl, FieldDef& f)
{
    std::transform(decl.begin(), decl.end(), decl.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    std::string base = decl.substr(0, decl.find('('));
    while (!base.empty() && base.back() == ' ')
        base.pop_back();
    long size = 0;
    if (auto open = decl.find('('); open != std::string::npos)
        size = std::strtol(decl.c_str() + open + 1, nullptr, 10);
    struct Known {
        const char* name;
        short type;
        long size;
    } static const known[] = {
        {"BIT", 1, 1}, {"BOOLEAN", 1, 1}, {"YESNO", 1, 1}, {"BYTE", 2, 1}, {"SHORT", 3, 2}, {"SMALLINT", 3, 2},
        {"LONG", 4, 4}, {"INTEGER", 4, 4}, {"INT", 4, 4}, {"CURRENCY", 5, 8}, {"MONEY", 5, 8}, {"SINGLE", 6, 4},
        {"DOUBLE", 7, 8}, {"FLOAT", 7, 8}, {"REAL", 7, 8}, {"DATETIME", 8, 8}, {"DATE", 8, 8},
        {"MEMO", 12, 0}, {"TEXT", 12, 0}, {"CLOB", 12, 0},
    };
    for (const Known& k : known) {
        if (base == k.name) {
            f.type = k.type;
            f.size = k.size;
            if (base == "TEXT" && size > 0 && size <= 255) {
                f.type = 10;
                f.size = size;
            }
            return;
        }
    }
    if (base == "VARCHAR" || base == "CHAR" || base == "NVARCHAR" || base == "CHARACTER") {
        f.type = 10;
        f.size = size > 0 && size <= 255 ? size : 255;
        return;
    }
    // A column of another writer: by SQLite's affinity rules.
    if (decl.find("INT") != std::string::npos) {
        f.type = 4;
        f.size = 4;
    } else if (decl.find("REAL") != std::string::npos || decl.find("FLOA") != std::string::npos
               || decl.find("DOUB") != std::string::npos) {
        f.type = 7;
        f.size = 8;
    } else {
        f.type = 12;
        f.size = 0;
    }
}

class Statement {
public:
    Statement(sqlite3* db, const std::string& sql)
    {
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt_, nullptr) != SQLITE_OK) {
            CString text = FromUtf8(reinterpret_cast<const unsigned char*>(sqlite3_errmsg(db)));
            sqlite3_finalize(stmt_);
            stmt_ = nullptr;
            Raise(db, sqlite3_errcode(db), text);
        }
        db_ = db;
    }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    void Bind(int i, const CString& text)
    {
        std::string s = Utf8(text);
        sqlite3_bind_text(stmt_, i, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
    }
    void Bind(int i, long long v) { sqlite3_bind_int64(stmt_, i, v); }
    void Bind(int i, const COleVariant& v)
    {
        switch (v.vt) {
        case VT_EMPTY:
        case VT_NULL: sqlite3_bind_null(stmt_, i); break;
        case VT_BOOL: sqlite3_bind_int(stmt_, i, v.boolVal ? 1 : 0); break;
        case VT_UI1: sqlite3_bind_int(stmt_, i, v.bVal); break;
        case VT_I2: sqlite3_bind_int(stmt_, i, v.iVal); break;
        case VT_I4: sqlite3_bind_int(stmt_, i, v.lVal); break;
        case VT_R4: sqlite3_bind_double(stmt_, i, v.fltVal); break;
        case VT_DATE: Bind(i, COleDateTime(v.date).FormatIso()); break;
        case VT_BSTR: Bind(i, v.strVal); break;
        default: sqlite3_bind_double(stmt_, i, v.dblVal); break;
        }
    }
    bool Step()
    {
        int rc = sqlite3_step(stmt_);
        if (rc == SQLITE_ROW)
            return true;
        if (rc == SQLITE_DONE)
            return false;
        Raise(db_, sqlite3_extended_errcode(db_),
              FromUtf8(reinterpret_cast<const unsigned char*>(sqlite3_errmsg(db_))));
    }
    CString Text(int i) { return FromUtf8(sqlite3_column_text(stmt_, i)); }
    // The value of column i as the model keeps it: a text that does not decode as it stands
    // is refused, naming the table, the record and the field.
    COleVariant Gelesen(int i, const CString& table, long long record, const CString& field)
    {
        if (sqlite3_column_type(stmt_, i) != SQLITE_TEXT)
            return Value(i);
        const char* t = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, i));
        const std::string_view roh(t ? t : "", t ? static_cast<size_t>(sqlite3_column_bytes(stmt_, i)) : 0);
        Utf8Refusal why;
        if (std::optional<std::string> text = Utf8ToCp1252Checked(roh, &why))
            return COleVariant(CString(*text));
        TextNichtLesbar(table, record, field, CString(Utf8ToCp1252(roh.substr(0, why.at - 1))), why);
    }
    bool ReadOnly() const { return sqlite3_stmt_readonly(stmt_) != 0; }
    int ParameterIndex(const std::string& name) const { return sqlite3_bind_parameter_index(stmt_, name.c_str()); }
    int Columns() const { return sqlite3_column_count(stmt_); }
    CString ColumnName(int i) const
    {
        return FromUtf8(reinterpret_cast<const unsigned char*>(sqlite3_column_name(stmt_, i)));
    }
    long long Int(int i) { return sqlite3_column_int64(stmt_, i); }
    COleVariant Value(int i)
    {
        switch (sqlite3_column_type(stmt_, i)) {
        case SQLITE_INTEGER: {
            long long v = sqlite3_column_int64(stmt_, i);
            if (v >= -2147483648LL && v <= 2147483647LL)
                return COleVariant(static_cast<int>(v));
            return COleVariant(static_cast<double>(v));
        }
        case SQLITE_FLOAT: return COleVariant(sqlite3_column_double(stmt_, i));
        case SQLITE_TEXT: return COleVariant(Text(i));
        default: return COleVariant::Null(); // NULL, and blobs of other writers
        }
    }

    [[noreturn]] static void Raise(sqlite3* db, int code, const CString& text)
    {
        int primary = code & 0xff;
        // A file the engine could not write: the system's reason goes with the error.
        if (primary == SQLITE_FULL || primary == SQLITE_IOERR || primary == SQLITE_CANTOPEN || primary == SQLITE_PERM)
            MitSystemFehler(3146, "Database engine error: " + text, DateiFehler(db, code));
        if (code == SQLITE_CONSTRAINT_UNIQUE || code == SQLITE_CONSTRAINT_PRIMARYKEY)
            Fail(3022, "The changes you requested were not successful because they would create duplicate values in the index: "
                           + text);
        if (code == SQLITE_CONSTRAINT_NOTNULL)
            Fail(3314, "A field requires a value: " + text);
        if (primary == SQLITE_READONLY)
            MitSystemFehler(3027, "Cannot update. Database or object is read-only.", DateiFehler(db, code));
        if (primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT)
            Fail(3343, "Unrecognized database format or damaged file: " + text);
        if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED)
            Fail(3260, "The database is locked by another user: " + text);
        Fail(3146, "Database engine error: " + text);
    }

private:
    sqlite3* db_ = nullptr;
    sqlite3_stmt* stmt_ = nullptr;
};

class SqliteBackend : public Backend {
public:
    SqliteBackend(const CString& path, bool create, bool readOnly) : readOnly_(readOnly)
    {
        int flags = readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE;
        std::string name = Utf8(path);
        if (create) {
            flags |= SQLITE_OPEN_CREATE | SQLITE_OPEN_MEMORY;
            // The file is made here, so that a refusal says its own reason. The database itself
            // is built in memory and written by Close with every call checked: the engine
            // passes over a failed close of its file, tries other ways when an open fails and
            // keeps only the last one's reason.
            const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
            if (fd < 0 || ::close(fd) != 0) {
                MitSystemFehler(3051, "Cannot create the file '" + path + "'.", errno);
            }
            datei_ = name;
            name = ":memory:";
        }
        int rc = sqlite3_open_v2(name.c_str(), &db_, flags | SQLITE_OPEN_NOMUTEX, nullptr);
        if (rc != SQLITE_OK) {
            CString text = db_ ? FromUtf8(reinterpret_cast<const unsigned char*>(sqlite3_errmsg(db_))) : CString("out of memory");
            const int systemFehler = db_ ? DateiFehler(db_, sqlite3_extended_errcode(db_)) : ENOMEM;
            sqlite3_close_v2(db_);
            db_ = nullptr;
            MitSystemFehler(3051, "Cannot open the file '" + path + "': " + text, systemFehler);
        }
        sqlite3_extended_result_codes(db_, 1);
        sqlite3_busy_timeout(db_, 2000);
        try {
            Exec("PRAGMA foreign_keys = OFF");
            Statement check(db_, "SELECT count(*) FROM sqlite_master");
            check.Step();
            if (create) {
                Begin();
                EnsureMeta();
            }
        } catch (...) {
            sqlite3_close_v2(db_);
            db_ = nullptr;
            throw;
        }
    }
    ~SqliteBackend() override
    {
        try {
            Close();
        } catch (...) {
            // the file is released in any case
        }
    }

    bool ReadOnly() const override { return readOnly_; }

    std::vector<CString> TableNames() override
    {
        std::vector<CString> names;
        Statement s(Db(), "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY rowid");
        while (s.Step()) {
            CString n = s.Text(0);
            if (n.Left(4).CompareNoCase("MSys") == 0 || n.Left(7).CompareNoCase("sqlite_") == 0)
                continue;
            names.push_back(n);
        }
        return names;
    }

    std::optional<TableDef> Table(const CString& name) override
    {
        CString stored;
        for (const CString& n : TableNames()) {
            if (CompareNoCase1252(n, name) == 0) {
                stored = n;
                break;
            }
        }
        if (stored.IsEmpty())
            return std::nullopt;
        TableDef t;
        t.name = stored;
        {
            Statement s(Db(), "SELECT name, type, \"notnull\" FROM pragma_table_info(?1)");
            s.Bind(1, stored);
            while (s.Step()) {
                FieldDef f;
                f.name = s.Text(0);
                TypeFromDeclared(s.Text(1).str(), f);
                f.required = s.Int(2) != 0;
                t.fields.push_back(f);
            }
        }
        std::map<std::string, std::pair<CString, bool>> daoNames; // sqlite name -> DAO name, primary
        if (HasTable(kIndexTable)) {
            Statement s(Db(), std::string("SELECT SqliteName, IndexName, IsPrimary FROM ") + kIndexTable
                                  + " WHERE TableName = ?1");
            s.Bind(1, stored);
            while (s.Step())
                daoNames[s.Text(0).str()] = {s.Text(1), s.Int(2) != 0};
        }
        Statement s(Db(), "SELECT name, \"unique\" FROM pragma_index_list(?1) ORDER BY seq DESC");
        s.Bind(1, stored);
        while (s.Step()) {
            IndexDef ix;
            CString sqliteName = s.Text(0);
            ix.unique = s.Int(1) != 0;
            ix.name = sqliteName;
            if (auto it = daoNames.find(sqliteName.str()); it != daoNames.end()) {
                ix.name = it->second.first;
                ix.primary = it->second.second;
            }
            Statement cols(Db(), "SELECT name, \"desc\" FROM pragma_index_xinfo(?1) WHERE key = 1 ORDER BY seqno");
            cols.Bind(1, sqliteName);
            while (cols.Step())
                ix.fields.emplace_back(cols.Text(0), cols.Int(1) != 0);
            t.indexes.push_back(ix);
        }
        return t;
    }

    long RowCount(const TableDef& table) override
    {
        Statement s(Db(), "SELECT count(*) FROM " + Quote(table.name));
        s.Step();
        return static_cast<long>(s.Int(0));
    }

    std::vector<Row> Rows(const TableDef& table) override
    {
        std::string sql = "SELECT rowid";
        for (const FieldDef& f : table.fields)
            sql += ", " + Quote(f.name);
        sql += " FROM " + Quote(table.name) + " ORDER BY rowid";
        Statement s(Db(), sql);
        std::vector<Row> rows;
        while (s.Step()) {
            Row r;
            r.id = s.Int(0);
            r.values.reserve(table.fields.size());
            for (size_t i = 0; i < table.fields.size(); ++i) {
                COleVariant v = s.Gelesen(static_cast<int>(i) + 1, table.name, r.id, table.fields[i].name);
                if (!v.IsNull()) {
                    try {
                        v = Coerce(v, table.fields[i]);
                    } catch (const CDaoException&) {
                        // a value of another writer that the declared type cannot hold stays as stored
                    }
                }
                r.values.push_back(v);
            }
            rows.push_back(std::move(r));
        }
        return rows;
    }

    void CreateTable(const TableDef& table) override
    {
        Begin();
        std::string sql = "CREATE TABLE " + Quote(table.name) + " (";
        for (size_t i = 0; i < table.fields.size(); ++i) {
            const FieldDef& f = table.fields[i];
            if (i)
                sql += ", ";
            sql += Quote(f.name) + " " + DeclaredType(f);
            if (f.required)
                sql += " NOT NULL";
        }
        sql += ")";
        Exec(sql);
        for (const IndexDef& ix : table.indexes)
            CreateIndex(table, ix);
    }

    void DropTable(const TableDef& table) override
    {
        Begin();
        Exec("DROP TABLE " + Quote(table.name));
        EnsureMeta();
        Statement a(Db(), std::string("DELETE FROM ") + kIndexTable + " WHERE TableName = ?1");
        a.Bind(1, table.name);
        a.Step();
        Statement b(Db(), std::string("DELETE FROM ") + kRelationTable + " WHERE TableName = ?1 OR ForeignTableName = ?1");
        b.Bind(1, table.name);
        b.Step();
    }

    void AddField(const TableDef& table, const FieldDef& f) override
    {
        Begin();
        Exec("ALTER TABLE " + Quote(table.name) + " ADD COLUMN " + Quote(f.name) + " " + DeclaredType(f));
    }

    void DropField(const TableDef& table, const FieldDef& f) override
    {
        Begin();
        Exec("ALTER TABLE " + Quote(table.name) + " DROP COLUMN " + Quote(f.name));
    }

    void CreateIndex(const TableDef& table, const IndexDef& ix) override
    {
        Begin();
        EnsureMeta();
        // SQLite wants index names unique in the file; DAO only within a table.
        CString base = table.name + "_" + ix.name;
        CString sqliteName = base;
        for (int n = 2; HasObject(sqliteName); ++n)
            sqliteName.Format("%s_%d", base.c_str(), n);
        std::string sql = std::string("CREATE ") + (ix.unique || ix.primary ? "UNIQUE " : "") + "INDEX "
                          + Quote(sqliteName) + " ON " + Quote(table.name) + " (";
        for (size_t i = 0; i < ix.fields.size(); ++i) {
            if (i)
                sql += ", ";
            sql += Quote(ix.fields[i].first) + (ix.fields[i].second ? " DESC" : "");
        }
        Exec(sql + ")");
        Statement s(Db(), std::string("INSERT INTO ") + kIndexTable
                              + " (TableName, IndexName, SqliteName, IsPrimary) VALUES (?1, ?2, ?3, ?4)");
        s.Bind(1, table.name);
        s.Bind(2, ix.name);
        s.Bind(3, sqliteName);
        s.Bind(4, static_cast<long long>(ix.primary));
        s.Step();
    }

    void DropIndex(const TableDef& table, const IndexDef& ix) override
    {
        Begin();
        CString sqliteName = ix.name;
        if (HasTable(kIndexTable)) {
            Statement s(Db(), std::string("SELECT SqliteName FROM ") + kIndexTable
                                  + " WHERE TableName = ?1 AND IndexName = ?2");
            s.Bind(1, table.name);
            s.Bind(2, ix.name);
            if (s.Step())
                sqliteName = s.Text(0);
            Statement d(Db(), std::string("DELETE FROM ") + kIndexTable + " WHERE TableName = ?1 AND IndexName = ?2");
            d.Bind(1, table.name);
            d.Bind(2, ix.name);
            d.Step();
        }
        Exec("DROP INDEX " + Quote(sqliteName));
    }

    long long Insert(const TableDef& table, const Row& row, const std::vector<bool>& set) override
    {
        Begin();
        std::string names, marks;
        int n = 0;
        for (size_t i = 0; i < table.fields.size(); ++i) {
            if (!set[i])
                continue;
            if (n++) {
                names += ", ";
                marks += ", ";
            }
            names += Quote(table.fields[i].name);
            marks += "?" + std::to_string(n);
        }
        std::string sql = "INSERT INTO " + Quote(table.name)
                          + (n ? " (" + names + ") VALUES (" + marks + ")" : std::string(" DEFAULT VALUES"));
        Statement s(Db(), sql);
        n = 0;
        for (size_t i = 0; i < table.fields.size(); ++i)
            if (set[i])
                s.Bind(++n, row.values[i]);
        s.Step();
        return sqlite3_last_insert_rowid(db_);
    }

    void Update(const TableDef& table, const Row& row, const std::vector<bool>& set) override
    {
        std::string assignments;
        int n = 0;
        for (size_t i = 0; i < table.fields.size(); ++i) {
            if (!set[i])
                continue;
            if (n++)
                assignments += ", ";
            assignments += Quote(table.fields[i].name) + " = ?" + std::to_string(n);
        }
        if (!n)
            return;
        Begin();
        Statement s(Db(), "UPDATE " + Quote(table.name) + " SET " + assignments + " WHERE rowid = ?" + std::to_string(n + 1));
        n = 0;
        for (size_t i = 0; i < table.fields.size(); ++i)
            if (set[i])
                s.Bind(++n, row.values[i]);
        s.Bind(n + 1, row.id);
        s.Step();
    }

    void Delete(const TableDef& table, long long id) override
    {
        Begin();
        Statement s(Db(), "DELETE FROM " + Quote(table.name) + " WHERE rowid = ?1");
        s.Bind(1, id);
        s.Step();
    }

    std::vector<RelationDef> Relations() override
    {
        std::vector<RelationDef> result;
        if (!HasTable(kRelationTable))
            return result;
        Statement s(Db(), std::string("SELECT Name, TableName, ForeignTableName, Attributes, FieldName, ForeignFieldName FROM ")
                              + kRelationTable + " ORDER BY rowid");
        while (s.Step()) {
            CString name = s.Text(0);
            auto it = std::find_if(result.begin(), result.end(), [&](const RelationDef& r) { return r.name == name; });
            if (it == result.end()) {
                RelationDef r;
                r.name = name;
                r.table = s.Text(1);
                r.foreignTable = s.Text(2);
                r.attributes = static_cast<long>(s.Int(3));
                result.push_back(r);
                it = result.end() - 1;
            }
            it->fields.emplace_back(s.Text(4), s.Text(5));
        }
        return result;
    }

    void CreateRelation(const RelationDef& r) override
    {
        Begin();
        EnsureMeta();
        for (const auto& [field, foreign] : r.fields) {
            Statement s(Db(), std::string("INSERT INTO ") + kRelationTable
                                  + " (Name, TableName, ForeignTableName, Attributes, FieldName, ForeignFieldName)"
                                    " VALUES (?1, ?2, ?3, ?4, ?5, ?6)");
            s.Bind(1, r.name);
            s.Bind(2, r.table);
            s.Bind(3, r.foreignTable);
            s.Bind(4, static_cast<long long>(r.attributes));
            s.Bind(5, field);
            s.Bind(6, foreign);
            s.Step();
        }
    }

    void DropRelation(const CString& name) override
    {
        Begin();
        EnsureMeta();
        Statement s(Db(), std::string("DELETE FROM ") + kRelationTable + " WHERE Name = ?1");
        s.Bind(1, name);
        s.Step();
    }

    std::vector<Row> Query(const CString& sql, std::vector<CString>& columns, const QueryParameters& parameters) override
    {
        const std::string text = Utf8(sql);
        Statement s(Db(), text);
        for (const auto& [name, value] : parameters)
            if (const int i = s.ParameterIndex(":" + Utf8(name)); i > 0)
                s.Bind(i, value);
        // Only what reads rows: no change, and no ATTACH or DETACH (which write no rows but
        // can create files).
        if (!s.ReadOnly() || s.Columns() == 0)
            Fail(3027, "Cannot update. Database or object is read-only.");
        columns.clear();
        for (int i = 0; i < s.Columns(); ++i)
            columns.push_back(s.ColumnName(i));
        std::vector<Row> rows;
        while (s.Step()) {
            Row r;
            r.id = static_cast<long long>(rows.size());
            for (int i = 0; i < s.Columns(); ++i)
                r.values.push_back(s.Gelesen(i, CString(), r.id, columns[static_cast<size_t>(i)]));
            rows.push_back(std::move(r));
        }
        return rows;
    }

    void Close() override
    {
        if (!db_)
            return;
        sqlite3* db = db_;
        db_ = nullptr;
        int rc = SQLITE_OK;
        CString text;
        int systemFehler = 0;
        if (!sqlite3_get_autocommit(db)) {
            rc = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
            if (rc != SQLITE_OK) {
                text = FromUtf8(reinterpret_cast<const unsigned char*>(sqlite3_errmsg(db)));
                systemFehler = DateiFehler(db, sqlite3_extended_errcode(db));
                sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
            }
        }
        if (rc == SQLITE_OK && !datei_.empty()) {
            const int fehler = SchreibeDatei(db);
            sqlite3_close_v2(db);
            if (fehler != 0) MitSystemFehler(3146, "The changes could not be stored: " + CString(std::strerror(fehler)), fehler);
            return;
        }
        sqlite3_close_v2(db);
        if (rc != SQLITE_OK) {
            MitSystemFehler(3146, "The changes could not be stored: " + text, systemFehler);
        }
    }

private:
    sqlite3* Db()
    {
        if (!db_)
            Fail(3420, "Object invalid or no longer set.");
        return db_;
    }

    void Exec(const std::string& sql)
    {
        Statement s(Db(), sql);
        while (s.Step()) {
        }
    }

    void Begin()
    {
        if (readOnly_)
            Fail(3027, "Cannot update. Database or object is read-only.");
        if (sqlite3_get_autocommit(Db()))
            Exec("BEGIN");
    }

    bool HasObject(const CString& name)
    {
        Statement s(Db(), "SELECT 1 FROM sqlite_master WHERE name = ?1 COLLATE NOCASE");
        s.Bind(1, name);
        return s.Step();
    }
    bool HasTable(const char* name) { return HasObject(name); }

    void EnsureMeta()
    {
        if (readOnly_)
            return;
        Exec(std::string("CREATE TABLE IF NOT EXISTS ") + kIndexTable
             + " (TableName TEXT, IndexName TEXT, SqliteName TEXT, IsPrimary INTEGER)");
        Exec(std::string("CREATE TABLE IF NOT EXISTS ") + kRelationTable
             + " (Name TEXT, TableName TEXT, ForeignTableName TEXT, Attributes INTEGER, FieldName TEXT, ForeignFieldName TEXT)");
    }

    // The database built in memory as the file made for it; 0 or the errno that stopped it.
    int SchreibeDatei(sqlite3* db) const
    {
        sqlite3_int64 groesse = 0;
        unsigned char* bytes = sqlite3_serialize(db, "main", &groesse, 0);
        if (!bytes) return ENOMEM;
        const int fd = ::open(datei_.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
        int fehler = fd < 0 ? errno : 0;
        for (sqlite3_int64 geschrieben = 0; fehler == 0 && geschrieben < groesse;) {
            const ssize_t n = ::write(fd, bytes + geschrieben, static_cast<size_t>(groesse - geschrieben));
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) fehler = n < 0 ? errno : EIO;
            else geschrieben += n;
        }
        sqlite3_free(bytes);
        if (fd >= 0 && ::close(fd) != 0 && fehler == 0) fehler = errno;
        return fehler;
    }

    sqlite3* db_ = nullptr;
    bool readOnly_;
    std::string datei_; // the file a database built in memory becomes
};

bool StartsWith(const CString& path, const char* magic, size_t offset, size_t length)
{
    std::ifstream in(Cp1252ToUtf8(path.str()), std::ios::binary);
    std::string head(offset + length, '\0');
    if (!in.read(head.data(), static_cast<std::streamsize>(head.size())))
        return false;
    return std::memcmp(head.data() + offset, magic, length) == 0;
}

} // namespace

std::unique_ptr<Backend> CreateSqlite(const CString& path)
{
    return std::make_unique<SqliteBackend>(path, true, false);
}

std::unique_ptr<Backend> OpenSqlite(const CString& path, bool readOnly)
{
    return std::make_unique<SqliteBackend>(path, false, readOnly);
}

bool LooksLikeSqlite(const CString& path) { return StartsWith(path, "SQLite format 3", 0, 16); }

bool SqliteInUse(const CString& path)
{
    if (!LooksLikeSqlite(path))
        return false;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(Utf8(path).c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
        sqlite3_close_v2(db);
        return false;
    }
    // An exclusive lock is refused while any other connection reads or writes the file.
    sqlite3_busy_timeout(db, 0);
    const int rc = sqlite3_exec(db, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr);
    const bool busy = (rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED;
    if (rc == SQLITE_OK)
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close_v2(db);
    return busy;
}

bool LooksLikeAccess(const CString& path)
{
    return StartsWith(path, "Standard Jet DB", 4, 15) || StartsWith(path, "Standard ACE DB", 4, 15);
}

} // namespace platform::dao
