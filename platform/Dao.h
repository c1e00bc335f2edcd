#pragma once
// The database layer: databases, table definitions, relations, indexes and record sets in
// the manner of the DAO classes the model was written against.
// It writes SQLite files and reads SQLite files and Access files (".mdb", ".accdb",
// read-only). A database named with an Access extension is written under the same base
// name with the extension ".sqlite" (WritablePath), and opening such a name reads the
// Access file when it exists, else the ".sqlite" file.
// Values are always bound, never put into SQL text; table and field names are checked
// against the table's definition and quoted. Every failure is a CDaoException.
#include "platform/CString.h"
#include "platform/DaoVariant.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

using BOOL = int;
using DWORD = unsigned int;

// Values for the named parameters of a query: the name without its ':' and the value.
using QueryParameters = std::vector<std::pair<CString, COleVariant>>;

// Field types.
inline constexpr short dbBoolean = 1;
inline constexpr short dbByte = 2;
inline constexpr short dbInteger = 3;   // 16-bit
inline constexpr short dbLong = 4;      // 32-bit
inline constexpr short dbCurrency = 5;
inline constexpr short dbSingle = 6;
inline constexpr short dbDouble = 7;
inline constexpr short dbDate = 8;
inline constexpr short dbBinary = 9;
inline constexpr short dbText = 10;
inline constexpr short dbLongBinary = 11;
inline constexpr short dbMemo = 12;

// Field attributes (kept for the caller, no effect on storage).
inline constexpr long dbFixedField = 1;
inline constexpr long dbVariableField = 2;
inline constexpr long dbAutoIncrField = 16;
inline constexpr long dbUpdatableField = 32;

// Record-set kinds and options.
inline constexpr int dbOpenTable = 1;
inline constexpr int dbOpenDynaset = 2;
inline constexpr int dbOpenSnapshot = 4;
inline constexpr int AFX_DAO_USE_DEFAULT_TYPE = -1;
inline constexpr int dbReadOnly = 4;
inline constexpr int dbAppendOnly = 8;

// Relation attributes.
inline constexpr long dbRelationUnique = 1;
inline constexpr long dbRelationDontEnforce = 2;

// Edit modes.
inline constexpr short dbEditNone = 0;
inline constexpr short dbEditInProgress = 1;
inline constexpr short dbEditAdd = 2;

inline constexpr DWORD AFX_DAO_PRIMARY_INFO = 1;
inline constexpr DWORD AFX_DAO_SECONDARY_INFO = 2;
inline constexpr DWORD AFX_DAO_ALL_INFO = 3;

inline constexpr const char* dbLangGeneral = ";LANGID=0x0409;CP=1252;COUNTRY=0";

struct CDaoFieldInfo {
    CString m_strName;
    short m_nType = dbText;
    long m_lSize = 0;
    long m_lAttributes = 0;
    short m_nOrdinalPosition = 0;
    BOOL m_bRequired = 0;
    BOOL m_bAllowZeroLength = 1;
    CString m_strDefaultValue;
};

struct CDaoIndexFieldInfo {
    CString m_strName;
    BOOL m_bDescending = 0;
};

// m_pFieldInfos points at m_nFields entries; an info filled by the layer points into its
// own storage (which copies keep).
struct CDaoIndexInfo {
    CDaoIndexInfo() = default;
    CDaoIndexInfo(const CDaoIndexInfo& o);
    CDaoIndexInfo& operator=(const CDaoIndexInfo& o);

    CString m_strName;
    CDaoIndexFieldInfo* m_pFieldInfos = nullptr;
    short m_nFields = 0;
    BOOL m_bPrimary = 0;
    BOOL m_bUnique = 0;
    BOOL m_bIgnoreNulls = 0;
    BOOL m_bRequired = 0;

    std::vector<CDaoIndexFieldInfo> m_fields; // storage for infos the layer fills
};

struct CDaoRelationFieldInfo {
    CString m_strName;        // field of the primary table
    CString m_strForeignName; // field of the foreign table
};

struct CDaoRelationInfo {
    CDaoRelationInfo() = default;
    CDaoRelationInfo(const CDaoRelationInfo& o);
    CDaoRelationInfo& operator=(const CDaoRelationInfo& o);

    CString m_strName;
    CString m_strTable;
    CString m_strForeignTable;
    long m_lAttributes = 0;
    CDaoRelationFieldInfo* m_pFieldInfos = nullptr;
    short m_nFields = 0;

    std::vector<CDaoRelationFieldInfo> m_fields;
};

struct CDaoTableDefInfo {
    CString m_strName;
    BOOL m_bUpdatable = 0;
    long m_lAttributes = 0;
    long m_lRecordCount = 0;
};

namespace platform::dao {
class Backend;
struct TableDef;
struct Row;
} // namespace platform::dao

class CDaoDatabase {
public:
    CDaoDatabase();
    virtual ~CDaoDatabase();
    CDaoDatabase(const CDaoDatabase&) = delete;
    CDaoDatabase& operator=(const CDaoDatabase&) = delete;

    // A new, empty database at WritablePath(path); 3204 when that file exists. The
    // locale and options of the original engine are accepted and have no effect.
    virtual void Create(LPCTSTR path, LPCTSTR locale = dbLangGeneral, int options = 0);
    // Opens a SQLite or Access file (see the top of this header). Access files are always
    // read-only; writing to them gives 3027. 3024 when neither file exists, 3343 when the
    // file is not a database.
    virtual void Open(LPCTSTR path, BOOL exclusive = 0, BOOL readOnly = 0, LPCTSTR connect = "");
    // Stores what was written and releases the file. Safe to call twice.
    virtual void Close();

    BOOL IsOpen() const;
    BOOL CanUpdate() const;
    CString GetName() const; // the path of the file opened
    BOOL IsAccessFile() const;

    // The path the layer writes for a name: ".mdb" and ".accdb" become ".sqlite".
    static CString WritablePath(LPCTSTR path);
    // Whether another program or connection holds the database at WritablePath(path) open
    // with a lock, so that it must not be replaced now.
    static BOOL IsInUse(LPCTSTR path);

    // Runs one read-only SQL statement (a report's query) and gives its column names and
    // rows. The text is the caller's own; values of outside input never go into it. 3027
    // for a statement that would change the database, 3251 on an Access file, the engine's
    // error for a statement it refuses.
    // Values for named parameters (":name") are bound, never put into the text.
    std::vector<std::vector<COleVariant>> Query(LPCTSTR sql, std::vector<CString>* columns = nullptr,
                                                const QueryParameters& parameters = {});

    short GetTableDefCount();
    void GetTableDefInfo(int index, CDaoTableDefInfo& info, DWORD options = AFX_DAO_PRIMARY_INFO);
    void GetTableDefInfo(LPCTSTR name, CDaoTableDefInfo& info, DWORD options = AFX_DAO_PRIMARY_INFO);
    void DeleteTableDef(LPCTSTR name);

    // A relation from table.field to foreignTable.foreignField. Relations are recorded;
    // they are not enforced. 3012 when one of that name exists, 3265 for a missing table
    // or field.
    void CreateRelation(LPCTSTR name, LPCTSTR table, LPCTSTR foreignTable, long attributes, LPCTSTR field,
                        LPCTSTR foreignField);
    void CreateRelation(CDaoRelationInfo& info);
    short GetRelationCount();
    void GetRelationInfo(int index, CDaoRelationInfo& info, DWORD options = AFX_DAO_PRIMARY_INFO);
    void GetRelationInfo(LPCTSTR name, CDaoRelationInfo& info, DWORD options = AFX_DAO_PRIMARY_INFO);
    void DeleteRelation(LPCTSTR name);

    platform::dao::Backend& backend(); // the open engine; 3420 when closed

private:
    std::unique_ptr<platform::dao::Backend> backend_;
    CString path_;
};

class CDaoTableDef {
public:
    explicit CDaoTableDef(CDaoDatabase* database);
    virtual ~CDaoTableDef();
    CDaoTableDef(const CDaoTableDef&) = delete;
    CDaoTableDef& operator=(const CDaoTableDef&) = delete;

    // A new definition; fields and indexes follow, Append stores the table.
    virtual void Create(LPCTSTR name, long attributes = 0, LPCTSTR sourceTable = nullptr, LPCTSTR connect = nullptr);
    virtual void Append();
    // An existing table; 3265 when there is none of that name.
    virtual void Open(LPCTSTR name);
    virtual void Close();

    BOOL IsOpen() const { return state_ != State::closed; }
    CString GetName() const;
    long GetAttributes() const { return attributes_; }
    BOOL CanUpdate() const;
    long GetRecordCount();

    // Before Append the field joins the definition; on an open table it is added to it.
    void CreateField(LPCTSTR name, short type, long size, long attributes = 0);
    void CreateField(CDaoFieldInfo& info);
    void DeleteField(LPCTSTR name);
    short GetFieldCount() const;
    void GetFieldInfo(int index, CDaoFieldInfo& info, DWORD options = AFX_DAO_PRIMARY_INFO) const;
    void GetFieldInfo(LPCTSTR name, CDaoFieldInfo& info, DWORD options = AFX_DAO_PRIMARY_INFO) const;

    // Before Append the index joins the definition; on an open table it is built. On an
    // Access file (read-only) the index lives for this open database only, for Seek.
    void CreateIndex(CDaoIndexInfo& info);
    void DeleteIndex(LPCTSTR name);
    short GetIndexCount() const;
    void GetIndexInfo(int index, CDaoIndexInfo& info, DWORD options = AFX_DAO_PRIMARY_INFO) const;
    void GetIndexInfo(LPCTSTR name, CDaoIndexInfo& info, DWORD options = AFX_DAO_PRIMARY_INFO) const;

    CDaoDatabase* m_pDatabase;

private:
    friend class CDaoRecordset;
    enum class State { closed, created, open };
    void Reload();
    const platform::dao::TableDef& def() const;

    State state_ = State::closed;
    long attributes_ = 0;
    std::unique_ptr<platform::dao::TableDef> def_;
};

class CDaoRecordset {
public:
    explicit CDaoRecordset(CDaoDatabase* database = nullptr);
    virtual ~CDaoRecordset();
    CDaoRecordset(const CDaoRecordset&) = delete;
    CDaoRecordset& operator=(const CDaoRecordset&) = delete;

    // source: a table name (also "[name]"); SQL statements are not accepted (3078 names
    // the source that is no table). type dbOpenTable, dbOpenDynaset or dbOpenSnapshot;
    // options dbAppendOnly (the set shows only the records added through it) and
    // dbReadOnly.
    virtual void Open(int type = AFX_DAO_USE_DEFAULT_TYPE, LPCTSTR source = nullptr, int options = 0);
    virtual void Open(CDaoTableDef* tableDef, int type = dbOpenTable, int options = 0);
    virtual void Close();

    BOOL IsOpen() const { return open_; }
    BOOL IsBOF() const;
    BOOL IsEOF() const;
    BOOL IsDeleted() const { return deleted_; }
    BOOL CanUpdate() const;
    BOOL CanAppend() const;
    CString GetName() const; // the table's name
    short GetType() const { return static_cast<short>(type_); }
    short GetEditMode() const { return editMode_; }
    long GetRecordCount() const;
    long GetAbsolutePosition() const; // -1 without a current record
    void SetAbsolutePosition(long position);

    void MoveFirst();
    void MoveLast();
    void MoveNext();
    void MovePrev();
    void Move(long rows);

    // AddNew/Edit fill a buffer that Update stores; after AddNew and Update the current
    // record is the one that was current before AddNew.
    void AddNew();
    void Edit();
    void Update();
    void CancelUpdate();
    void Delete();

    // Criteria: comparisons field op value joined by AND, OR, NOT and parentheses; op one of
    // = <> < <= > >=, value a text in '...' or "..." (doubled quote inside), a number,
    // a date in #...#, True, False, or field IS [NOT] NULL. Field names are those of the
    // table, optionally in [brackets]. Texts compare without regard to case. 3077 for what
    // does not parse, 3265 for an unknown field. FALSE when no record matches (the current
    // record stays).
    BOOL FindFirst(LPCTSTR criteria);
    BOOL FindNext(LPCTSTR criteria);
    BOOL FindLast(LPCTSTR criteria);
    BOOL FindPrev(LPCTSTR criteria);

    // Table-type sets: the index that orders the records and that Seek searches.
    void SetCurrentIndex(LPCTSTR indexName);
    CString GetCurrentIndex() const { return currentIndex_; }
    // comparison "=", "<", "<=", ">", ">="; keys for the index's fields in order. FALSE and
    // no current record when none matches.
    BOOL Seek(LPCTSTR comparison, COleVariant* key1, COleVariant* key2 = nullptr, COleVariant* key3 = nullptr);
    BOOL Seek(LPCTSTR comparison, COleVariant* keys, unsigned short keyCount);

    short GetFieldCount() const;
    void GetFieldInfo(int index, CDaoFieldInfo& info, DWORD options = AFX_DAO_PRIMARY_INFO) const;
    void GetFieldInfo(LPCTSTR name, CDaoFieldInfo& info, DWORD options = AFX_DAO_PRIMARY_INFO) const;

    // Names are compared without regard to case; 3265 for a name or position the table
    // does not have.
    COleVariant GetFieldValue(LPCTSTR name) const;
    COleVariant GetFieldValue(int index) const;
    void GetFieldValue(LPCTSTR name, COleVariant& value) const { value = GetFieldValue(name); }
    void GetFieldValue(int index, COleVariant& value) const { value = GetFieldValue(index); }

    // The value is converted to the field's type as it is set: 3421 when it has no such
    // form, 3349 when it is out of range, 3163 when a text is longer than the field.
    void SetFieldValue(LPCTSTR name, const COleVariant& value);
    void SetFieldValue(int index, const COleVariant& value);
    void SetFieldValue(LPCTSTR name, LPCTSTR value);
    void SetFieldValue(int index, LPCTSTR value);
    void SetFieldValueNull(LPCTSTR name);
    void SetFieldValueNull(int index);

    CDaoDatabase* m_pDatabase;

private:
    void CheckOpen() const;
    void CheckCurrent() const;
    int FieldIndex(LPCTSTR name) const;
    int CheckedIndex(int index) const;
    void SetValue(int index, const COleVariant& value);
    void Order();
    BOOL Find(LPCTSTR criteria, bool forward, bool fromEnd);
    void Load();

    bool open_ = false;
    int type_ = dbOpenDynaset;
    int options_ = 0;
    std::unique_ptr<platform::dao::TableDef> def_;
    // The position of each field by its folded name, made as the set opens: a reader asks
    // for every field of every record by name.
    std::unordered_map<std::string, int> positions_;
    mutable std::string key_;
    std::vector<platform::dao::Row> rows_;
    long pos_ = 0; // -1 BOF, rows_.size() EOF
    bool deleted_ = false;
    short editMode_ = dbEditNone;
    long editPos_ = 0;
    std::unique_ptr<platform::dao::Row> buffer_;
    std::vector<bool> changed_;
    CString currentIndex_;
};
