#pragma once
// Inside the database layer: table definitions, rows and the engines that store them.
#include "platform/CString.h"
#include "platform/DaoVariant.h"
#include "platform/Utf8Text.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace platform::dao {

// Values for the named parameters of a query, as CDaoDatabase::Query takes them.
using QueryParameters = std::vector<std::pair<CString, COleVariant>>;

struct FieldDef {
    CString name;
    short type = 10;
    long size = 0;
    long attributes = 0;
    bool required = false;
    bool allowZeroLength = true;
};

struct IndexDef {
    CString name;
    std::vector<std::pair<CString, bool>> fields; // name, descending
    bool primary = false;
    bool unique = false;
    bool ignoreNulls = false;
    bool sessionOnly = false; // built on a read-only file for this open database only
};

struct TableDef {
    CString name;
    std::vector<FieldDef> fields;
    std::vector<IndexDef> indexes;

    // Position of a field by name (without regard to case), -1 when none.
    int Find(const CString& field) const;
    int FindIndex(const CString& index) const;
};

struct RelationDef {
    CString name;
    CString table;
    CString foreignTable;
    long attributes = 0;
    std::vector<std::pair<CString, CString>> fields; // field, foreign field
};

struct Row {
    long long id = 0; // the engine's row identity
    std::vector<COleVariant> values;
};

class Backend {
public:
    virtual ~Backend() = default;
    virtual bool ReadOnly() const = 0;
    virtual bool IsAccess() const { return false; }
    virtual std::vector<CString> TableNames() = 0;             // user tables, in creation order
    virtual std::optional<TableDef> Table(const CString& name) = 0;
    virtual long RowCount(const TableDef& table) = 0;
    virtual std::vector<Row> Rows(const TableDef& table) = 0;   // in storage order

    virtual void CreateTable(const TableDef& table) = 0;
    virtual void DropTable(const TableDef& table) = 0;
    virtual void AddField(const TableDef& table, const FieldDef& field) = 0;
    virtual void DropField(const TableDef& table, const FieldDef& field) = 0;
    virtual void CreateIndex(const TableDef& table, const IndexDef& index) = 0;
    virtual void DropIndex(const TableDef& table, const IndexDef& index) = 0;
    // values in field order; only those marked set are stored, the others take defaults.
    virtual long long Insert(const TableDef& table, const Row& row, const std::vector<bool>& set) = 0;
    virtual void Update(const TableDef& table, const Row& row, const std::vector<bool>& set) = 0;
    virtual void Delete(const TableDef& table, long long id) = 0;

    virtual std::vector<RelationDef> Relations() = 0;
    virtual void CreateRelation(const RelationDef& relation) = 0;
    virtual void DropRelation(const CString& name) = 0;

    // A read-only statement (a report's query): column names and rows in the order the
    // statement gives; 3251 where the engine has no SQL, 3027 for a statement that would write.
    // Named parameters (":name") take the values given; a name the statement does not use
    // is passed over.
    virtual std::vector<Row> Query(const CString& sql, std::vector<CString>& columns, const QueryParameters& parameters);

    virtual void Close() = 0;
};

// Whether another connection holds a lock on the SQLite file at path (it is being written or
// read); false for a file that is no SQLite database or does not exist.
bool SqliteInUse(const CString& path);

std::unique_ptr<Backend> CreateSqlite(const CString& path);           // new file
std::unique_ptr<Backend> OpenSqlite(const CString& path, bool readOnly);
std::unique_ptr<Backend> OpenAccess(const CString& path);

// The program that reads Access files for OpenAccess, and its limits. An empty program is
// the one installed beside the program or, in the build tree, the one built there.
struct AccessReader {
    std::string program;
    int seconds = 120;
    int megabytes = 1024;
};
void SetAccessReader(const AccessReader& reader);
AccessReader GetAccessReader();

// Kinds of file by their first bytes.
bool LooksLikeSqlite(const CString& path);
bool LooksLikeAccess(const CString& path);

// Compares names and texts without regard to case (code page 1252 letters included).
int CompareNoCase1252(const CString& a, const CString& b);
// The text in the form CompareNoCase1252 compares: two texts it finds equal fold alike.
void FoldNoCase1252(std::string& text);

// Converts a value to what a field of this definition stores (see SetFieldValue).
COleVariant Coerce(const COleVariant& value, const FieldDef& field);

// Checks a table, field, index or relation name; 3125 when it is not a valid name.
void CheckName(const CString& name);

[[noreturn]] void Fail(long code, const CString& text);

// Refuses a table's record whose field holds a text the model cannot keep as it stands:
// bytes that are no UTF-8 or an overlong form of a character, a zero (every text ends there
// further on) or a character code page 1252 has not. `bisher` is the text up to it; an empty
// table names the result of a query.
[[noreturn]] void TextNichtLesbar(const CString& table, long long record, const CString& field, const CString& bisher,
                                  const Utf8Refusal& why);

} // namespace platform::dao
