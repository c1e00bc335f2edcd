/*
 * Provides DAO-style database, table-definition and record-set objects on top of an exchangeable
 * backend, either SQLite or Access. The database object owns the backend; table definitions and
 * record sets keep a plain pointer to the database and reach the backend through it, so the
 * database must outlive them. A record set copies the table's rows into memory on Open, moves,
 * searches and sorts within that copy, and sends a change to the backend before it touches the
 * copy. Writing goes through AddNew or Edit, then the field values, then Update; moving to another
 * record in between drops the pending values. Errors leave through Fail with an error number and a
 * text.
 */
#include "platform/Dao.h"

#include "platform/DaoBackend.h"
#include "platform/DaoCriteria.h"

#include <algorithm>
#include <filesystem>

using namespace platform::dao;

namespace {

// Paths are held as code page 1252 bytes and have to become UTF-8 before the file system sees
// them; otherwise a name with an umlaut would address a different file.
std::filesystem::path FsPath(const CString& path) { return std::filesystem::path(Cp1252ToUtf8(path.str())); }

// A directory of that name does not count as existing, since the test is for a regular file.
bool Exists(const CString& path)
{
    // The overload with an error code gives false for a path that cannot be examined, where the
    // other overload would throw a filesystem_error past the callers, who expect CDaoException.
    std::error_code ec;
    return std::filesystem::is_regular_file(FsPath(path), ec);
}

// File names stored in models may use backslashes.
CString Slashes(LPCTSTR path)
{
    // A null path becomes the empty string, so callers can pass their argument on unchecked.
    CString p(path ? path : "");
    p.Replace('\\', '/');
    return p;
}

// Expects '/' as separator, so the path has to go through Slashes first.
bool HasAccessExtension(const CString& path)
{
    // A dot in a directory name is no extension: in "old.mdb/data" the last dot is followed by a
    // slash, so the result is false.
    int dot = path.ReverseFind('.');
    if (dot < 0 || path.Find('/', dot) >= 0)
        return false;
    CString ext = path.Mid(dot);
    return ext.CompareNoCase(".mdb") == 0 || ext.CompareNoCase(".accdb") == 0;
}

// Accepts 1 to 12 without 9 and 11. MakeField relies on this check before it uses the type as an
// index into its size table.
void CheckFieldType(short type)
{
    if (type < 1 || type > 12 || type == 9 || type == 11)
        Fail(3259, "Invalid field data type.");
}

// Turns " [My Table] " into "My Table". One pair of brackets is removed, and blanks inside the
// brackets stay.
CString StripBrackets(CString name)
{
    name.Trim();
    if (name.GetLength() >= 2 && name[0] == '[' && name[name.GetLength() - 1] == ']')
        name = name.Mid(1, name.GetLength() - 2);
    return name;
}

// The position handed in is the index in the table's field list, counted from 0, and is reported
// as the ordinal position.
void FillFieldInfo(const FieldDef& f, int position, CDaoFieldInfo& info)
{
    // Starts from a default object so that nothing from an earlier use of the caller's info
    // survives in members not set below.
    info = CDaoFieldInfo();
    info.m_strName = f.name;
    info.m_nType = f.type;
    info.m_lSize = f.size;
    info.m_lAttributes = f.attributes;
    info.m_nOrdinalPosition = static_cast<short>(position);
    info.m_bRequired = f.required;
    info.m_bAllowZeroLength = f.allowZeroLength;
}

// Reports a primary index as unique and required too, whatever the stored unique flag says, so
// callers need not combine the flags themselves.
void FillIndexInfo(const IndexDef& ix, CDaoIndexInfo& info)
{
    info = CDaoIndexInfo();
    info.m_strName = ix.name;
    info.m_bPrimary = ix.primary;
    info.m_bUnique = ix.unique || ix.primary;
    info.m_bIgnoreNulls = ix.ignoreNulls;
    info.m_bRequired = ix.primary;
    for (const auto& [name, descending] : ix.fields)
        info.m_fields.push_back(CDaoIndexFieldInfo{name, descending});
    info.m_nFields = static_cast<short>(info.m_fields.size());
    // The pointer leads into the info's own vector, so it holds as long as m_fields is not
    // changed. It is taken after the last push_back because growing the vector would move the
    // elements.
    info.m_pFieldInfos = info.m_fields.empty() ? nullptr : info.m_fields.data();
}

// Checks a caller's field description and turns it into the form the backend takes. The size
// follows from the type; the caller's size counts for text fields alone.
FieldDef MakeField(const CDaoFieldInfo& info)
{
    CheckName(info.m_strName);
    CheckFieldType(info.m_nType);
    FieldDef f;
    f.name = info.m_strName;
    f.type = info.m_nType;
    // Indexed by the field type. The entries for 0, 9 and 11 are fillers that keep the positions
    // right, as CheckFieldType has refused those types already.
    static const long sizes[] = {0, 1, 1, 2, 4, 8, 4, 8, 8, 0, 255, 0, 0};
    f.size = sizes[f.type];
    if (f.type == dbText) {
        // Size 0 passes this test and means that none was given: 0 becomes 255, 40 stays 40, while
        // 256 and -1 fail.
        if (info.m_lSize < 0 || info.m_lSize > 255)
            Fail(3259, "The size of the text field '" + info.m_strName + "' must be 1 to 255.");
        f.size = info.m_lSize > 0 ? info.m_lSize : 255;
    }
    f.attributes = info.m_lAttributes;
    f.required = info.m_bRequired != 0;
    f.allowZeroLength = info.m_bAllowZeroLength != 0;
    return f;
}

// Builds an index definition against the table as it stands, so the fields must be defined before
// an index that names them. Nothing is stored here; the caller decides whether the result goes
// into memory or to the backend.
IndexDef MakeIndex(const CDaoIndexInfo& info, const TableDef& table)
{
    CheckName(info.m_strName);
    if (info.m_nFields < 1 || !info.m_pFieldInfos)
        Fail(3413, "The index '" + info.m_strName + "' has no field.");
    if (table.FindIndex(info.m_strName) >= 0)
        Fail(3284, "Index '" + info.m_strName + "' already exists.");
    IndexDef ix;
    ix.name = info.m_strName;
    ix.primary = info.m_bPrimary != 0;
    ix.unique = info.m_bUnique != 0 || ix.primary;
    ix.ignoreNulls = info.m_bIgnoreNulls != 0;
    for (int i = 0; i < info.m_nFields; ++i) {
        int f = table.Find(info.m_pFieldInfos[i].m_strName);
        if (f < 0)
            Fail(3265, "Item '" + info.m_pFieldInfos[i].m_strName + "' not found in this collection.");
        // Takes the name as the table spells it, not as the caller wrote it, so later look-ups and
        // the backend work with one spelling.
        ix.fields.emplace_back(table.fields[static_cast<size_t>(f)].name, info.m_pFieldInfos[i].m_bDescending != 0);
    }
    return ix;
}

} // namespace

// ---------------------------------------------------------------- infos

CDaoIndexInfo::CDaoIndexInfo(const CDaoIndexInfo& o) { *this = o; }

// A memberwise copy would leave m_pFieldInfos pointing into the vector of the source, which
// dangles once the source is gone. The pointer is therefore redirected when the source points at
// its own vector.
CDaoIndexInfo& CDaoIndexInfo::operator=(const CDaoIndexInfo& o)
{
    if (this == &o)
        return *this;
    m_strName = o.m_strName;
    m_nFields = o.m_nFields;
    m_bPrimary = o.m_bPrimary;
    m_bUnique = o.m_bUnique;
    m_bIgnoreNulls = o.m_bIgnoreNulls;
    m_bRequired = o.m_bRequired;
    m_fields = o.m_fields;
    // Any other pointer belongs to an array supplied by the caller and is copied as it is; that
    // array must then outlive both objects.
    if (o.m_pFieldInfos && o.m_pFieldInfos == o.m_fields.data())
        m_pFieldInfos = m_fields.data();
    else
        m_pFieldInfos = o.m_pFieldInfos;
    return *this;
}

CDaoRelationInfo::CDaoRelationInfo(const CDaoRelationInfo& o) { *this = o; }

// Follows the same rule as the index info: a pointer into the source's own m_fields is redirected
// to the copy's vector, a pointer to a caller's array is shared.
CDaoRelationInfo& CDaoRelationInfo::operator=(const CDaoRelationInfo& o)
{
    if (this == &o)
        return *this;
    m_strName = o.m_strName;
    m_strTable = o.m_strTable;
    m_strForeignTable = o.m_strForeignTable;
    m_lAttributes = o.m_lAttributes;
    m_nFields = o.m_nFields;
    m_fields = o.m_fields;
    if (o.m_pFieldInfos && o.m_pFieldInfos == o.m_fields.data())
        m_pFieldInfos = m_fields.data();
    else
        m_pFieldInfos = o.m_pFieldInfos;
    return *this;
}

// ---------------------------------------------------------------- database

CDaoDatabase::CDaoDatabase() = default;

// An exception leaving a destructor would end the program, so a failed close goes unreported here.
// Code that needs to know about it has to call Close itself beforehand.
CDaoDatabase::~CDaoDatabase()
{
    try {
        Close();
    } catch (const CDaoException&) {
        // nothing more can be done for the file here
    }
}

// Gives the path under which a writable database is kept: "C:\data\plan.mdb" becomes
// "C:/data/plan.sqlite". Names with another extension, or with none, change in their slashes
// alone.
CString CDaoDatabase::WritablePath(LPCTSTR path)
{
    CString p = Slashes(path);
    if (HasAccessExtension(p))
        p = p.Left(p.ReverseFind('.')) + ".sqlite";
    return p;
}

// Asks about the writable file, so for an .mdb name it is the .sqlite file beside it that gets
// tested.
BOOL CDaoDatabase::IsInUse(LPCTSTR path) { return SqliteInUse(WritablePath(path)) ? 1 : 0; }

// Runs a statement in the backend and returns the bare values; the ids that come with the rows are
// dropped. The column names are delivered if the caller passes a vector, whose former content is
// replaced.
std::vector<std::vector<COleVariant>> CDaoDatabase::Query(LPCTSTR sql, std::vector<CString>* columns,
                                                          const QueryParameters& parameters)
{
    std::vector<CString> names;
    std::vector<Row> rows = backend().Query(CString(sql), names, parameters);
    if (columns)
        *columns = names;
    std::vector<std::vector<COleVariant>> result;
    result.reserve(rows.size());
    // The values are moved out because the backend's rows are not used again, which saves a second
    // copy of a large result.
    for (Row& r : rows)
        result.push_back(std::move(r.values));
    return result;
}

// Makes a new SQLite database, also when the name given ends in .mdb or .accdb. An existing file
// is never replaced but gives error 3204.
void CDaoDatabase::Create(LPCTSTR path, LPCTSTR, int)
{
    // The database open so far is closed before the new path is checked, so after a failure this
    // object has no database at all.
    Close();
    CString target = WritablePath(path);
    if (Exists(target))
        Fail(3204, "Database '" + target + "' already exists.");
    // The path is set after the backend exists; if creating it throws, the object stays closed
    // with an empty name.
    backend_ = CreateSqlite(target);
    path_ = target;
}

// Looks for the file under the name given and, failing that, under its writable name. An existing
// plan.mdb therefore wins over a plan.sqlite beside it, and plan.sqlite is opened when plan.mdb is
// missing.
void CDaoDatabase::Open(LPCTSTR path, BOOL, BOOL readOnly, LPCTSTR)
{
    Close();
    CString named = Slashes(path);
    CString file = named;
    if (!Exists(file)) {
        file = WritablePath(named);
        // Names the path the caller asked for, not the .sqlite name tried last, so that the user
        // recognises it.
        if (!Exists(file))
            Fail(3024, "Could not find file '" + named + "'.");
    }
    // The two probes choose the backend, SQLite first. The read-only wish is handed to the SQLite
    // backend; OpenAccess takes no such argument.
    if (LooksLikeSqlite(file))
        backend_ = OpenSqlite(file, readOnly != 0);
    else if (LooksLikeAccess(file))
        backend_ = OpenAccess(file);
    else
        Fail(3343, "Unrecognized database format '" + file + "'.");
    path_ = file;
}

// May be called repeatedly; without a backend it does nothing.
void CDaoDatabase::Close()
{
    if (!backend_)
        return;
    // The backend is taken out of the object before it is closed. If its Close throws, the object
    // already counts as closed, and the local pointer still destroys the backend.
    std::unique_ptr<Backend> b = std::move(backend_);
    path_.Empty();
    b->Close();
}

BOOL CDaoDatabase::IsOpen() const { return backend_ != nullptr; }
BOOL CDaoDatabase::CanUpdate() const { return backend_ && !backend_->ReadOnly(); }
CString CDaoDatabase::GetName() const { return path_; }
BOOL CDaoDatabase::IsAccessFile() const { return backend_ && backend_->IsAccess(); }

// The way to the backend for everything that needs an open database: it gives error 3420 instead
// of a null reference. The reference holds until the database is closed or opened anew.
Backend& CDaoDatabase::backend()
{
    if (!backend_)
        Fail(3420, "Object invalid or no longer set: the database is not open.");
    return *backend_;
}

short CDaoDatabase::GetTableDefCount() { return static_cast<short>(backend().TableNames().size()); }

// The index counts from 0 in the order of the backend's name list. The list is fetched anew on
// every call, so creating or deleting a table between two calls can shift the positions.
void CDaoDatabase::GetTableDefInfo(int index, CDaoTableDefInfo& info, DWORD options)
{
    std::vector<CString> names = backend().TableNames();
    if (index < 0 || index >= static_cast<int>(names.size()))
        Fail(3265, "Item not found in this collection.");
    GetTableDefInfo(names[static_cast<size_t>(index)], info, options);
}

void CDaoDatabase::GetTableDefInfo(LPCTSTR name, CDaoTableDefInfo& info, DWORD options)
{
    auto t = backend().Table(name);
    if (!t)
        Fail(3265, "Item '" + CString(name) + "' not found in this collection.");
    info = CDaoTableDefInfo();
    info.m_strName = t->name;
    info.m_bUpdatable = !backend().ReadOnly();
    // Counting the rows is extra work for the backend, so it is done on request; without the
    // option m_lRecordCount keeps its default.
    if (options & AFX_DAO_SECONDARY_INFO)
        info.m_lRecordCount = backend().RowCount(*t);
}

void CDaoDatabase::DeleteTableDef(LPCTSTR name)
{
    auto t = backend().Table(name);
    if (!t)
        Fail(3265, "Item '" + CString(name) + "' not found in this collection.");
    backend().DropTable(*t);
}

// Short form for a relation over a single pair of fields; it builds the info and leaves the checks
// to the other overload.
void CDaoDatabase::CreateRelation(LPCTSTR name, LPCTSTR table, LPCTSTR foreignTable, long attributes, LPCTSTR field,
                                  LPCTSTR foreignField)
{
    CDaoRelationInfo info;
    info.m_strName = name;
    info.m_strTable = table;
    info.m_strForeignTable = foreignTable;
    info.m_lAttributes = attributes;
    // Lives on the stack, which is enough because info does not outlast this call either.
    CDaoRelationFieldInfo f{field, foreignField};
    info.m_pFieldInfos = &f;
    info.m_nFields = 1;
    CreateRelation(info);
}

// Checks everything first and calls the backend last, so a refused relation leaves the database as
// it was. Each entry pairs a field of the table with a field of the foreign table, and both have
// to exist.
void CDaoDatabase::CreateRelation(CDaoRelationInfo& info)
{
    Backend& b = backend();
    if (b.ReadOnly())
        Fail(3027, "Cannot update. Database or object is read-only.");
    CheckName(info.m_strName);
    // Relation names are compared without regard to case, so "Orders" and "ORDERS" are the same
    // name.
    for (const RelationDef& r : b.Relations())
        if (CompareNoCase1252(r.name, info.m_strName) == 0)
            Fail(3012, "Object '" + info.m_strName + "' already exists.");
    auto table = b.Table(info.m_strTable);
    auto foreign = b.Table(info.m_strForeignTable);
    if (!table)
        Fail(3265, "Item '" + info.m_strTable + "' not found in this collection.");
    if (!foreign)
        Fail(3265, "Item '" + info.m_strForeignTable + "' not found in this collection.");
    if (info.m_nFields < 1 || !info.m_pFieldInfos)
        Fail(3368, "Relationship must be on the same number of fields.");
    RelationDef r;
    r.name = info.m_strName;
    r.table = table->name;
    r.foreignTable = foreign->name;
    r.attributes = info.m_lAttributes;
    for (int i = 0; i < info.m_nFields; ++i) {
        int f = table->Find(info.m_pFieldInfos[i].m_strName);
        int g = foreign->Find(info.m_pFieldInfos[i].m_strForeignName);
        if (f < 0)
            Fail(3265, "Item '" + info.m_pFieldInfos[i].m_strName + "' not found in this collection.");
        if (g < 0)
            Fail(3265, "Item '" + info.m_pFieldInfos[i].m_strForeignName + "' not found in this collection.");
        // Both names are stored as the tables spell them, like the table names above.
        r.fields.emplace_back(table->fields[static_cast<size_t>(f)].name, foreign->fields[static_cast<size_t>(g)].name);
    }
    b.CreateRelation(r);
}

short CDaoDatabase::GetRelationCount() { return static_cast<short>(backend().Relations().size()); }

namespace {

// The field pointer leads into info's own vector, under the same rule as in FillIndexInfo.
void FillRelation(const RelationDef& r, CDaoRelationInfo& info)
{
    info = CDaoRelationInfo();
    info.m_strName = r.name;
    info.m_strTable = r.table;
    info.m_strForeignTable = r.foreignTable;
    info.m_lAttributes = r.attributes;
    for (const auto& [field, foreign] : r.fields)
        info.m_fields.push_back(CDaoRelationFieldInfo{field, foreign});
    info.m_nFields = static_cast<short>(info.m_fields.size());
    info.m_pFieldInfos = info.m_fields.empty() ? nullptr : info.m_fields.data();
}

} // namespace

void CDaoDatabase::GetRelationInfo(int index, CDaoRelationInfo& info, DWORD)
{
    std::vector<RelationDef> all = backend().Relations();
    if (index < 0 || index >= static_cast<int>(all.size()))
        Fail(3265, "Item not found in this collection.");
    FillRelation(all[static_cast<size_t>(index)], info);
}

// The first relation whose name matches without regard to case is taken; when the loop ends
// without one, the call fails.
void CDaoDatabase::GetRelationInfo(LPCTSTR name, CDaoRelationInfo& info, DWORD)
{
    for (const RelationDef& r : backend().Relations()) {
        if (CompareNoCase1252(r.name, name) == 0) {
            FillRelation(r, info);
            return;
        }
    }
    Fail(3265, "Item '" + CString(name) + "' not found in this collection.");
}

// Passes the stored spelling of the name to the backend rather than the caller's, and leaves the
// loop at once because the list read before is out of date after the drop.
void CDaoDatabase::DeleteRelation(LPCTSTR name)
{
    for (const RelationDef& r : backend().Relations()) {
        if (CompareNoCase1252(r.name, name) == 0) {
            backend().DropRelation(r.name);
            return;
        }
    }
    Fail(3265, "Item '" + CString(name) + "' not found in this collection.");
}

// ---------------------------------------------------------------- table definition

CDaoTableDef::CDaoTableDef(CDaoDatabase* database) : m_pDatabase(database) {}
CDaoTableDef::~CDaoTableDef() = default;

// Gives the definition in both usable states, created and open, and fails when closed. The
// reference holds until the next Create, Open or Close; Reload overwrites the same object and so
// keeps it valid.
const TableDef& CDaoTableDef::def() const
{
    if (state_ == State::closed || !def_)
        Fail(3420, "Object invalid or no longer set: the table definition is not open.");
    return *def_;
}

// Starts a definition that exists in memory alone. Fields and indexes collect in it until Append
// writes the table; calling Create again discards what was collected.
void CDaoTableDef::Create(LPCTSTR name, long attributes, LPCTSTR, LPCTSTR)
{
    if (!m_pDatabase)
        Fail(3420, "Object invalid or no longer set: no database.");
    CString n(name ? name : "");
    CheckName(n);
    def_ = std::make_unique<TableDef>();
    def_->name = n;
    attributes_ = attributes;
    state_ = State::created;
}

// Writes the collected definition to the database and switches from created to open. From then on
// changes to fields and indexes go straight to the backend.
void CDaoTableDef::Append()
{
    if (state_ != State::created)
        Fail(3219, "Invalid operation: the table definition was not created.");
    Backend& b = m_pDatabase->backend();
    if (b.Table(def_->name))
        Fail(3010, "Table '" + def_->name + "' already exists.");
    if (def_->fields.empty())
        Fail(3264, "No field defined - cannot append the table '" + def_->name + "'.");
    // If this throws, the state is still created and the collected fields are kept, so the caller
    // can correct the definition and append it again.
    b.CreateTable(*def_);
    state_ = State::open;
    // Reads the definition back so that def_ shows what the database holds, not what was asked
    // for.
    Reload();
}

// Takes a private copy of the definition. A change made through another object does not show here
// until this one reloads.
void CDaoTableDef::Open(LPCTSTR name)
{
    if (!m_pDatabase)
        Fail(3420, "Object invalid or no longer set: no database.");
    auto t = m_pDatabase->backend().Table(name ? name : "");
    if (!t)
        Fail(3265, "Item '" + CString(name) + "' not found in this collection.");
    def_ = std::make_unique<TableDef>(*t);
    attributes_ = 0;
    state_ = State::open;
}

// Touches no database: a definition that was created but not appended is simply lost.
void CDaoTableDef::Close()
{
    state_ = State::closed;
    def_.reset();
}

// Brings def_ in line with the database after a change of structure. It assigns into the existing
// object, but references to single fields or indexes do not survive, since the vectors are
// overwritten.
void CDaoTableDef::Reload()
{
    auto t = m_pDatabase->backend().Table(def_->name);
    if (!t)
        Fail(3265, "Item '" + def_->name + "' not found in this collection.");
    *def_ = *t;
}

CString CDaoTableDef::GetName() const { return def_ ? def_->name : CString(); }

BOOL CDaoTableDef::CanUpdate() const { return state_ != State::closed && m_pDatabase && m_pDatabase->CanUpdate(); }

// A table that is merely created has no rows to count, so the answer is 0 and the backend is not
// asked.
long CDaoTableDef::GetRecordCount()
{
    if (state_ != State::open)
        return 0;
    return m_pDatabase->backend().RowCount(def());
}

void CDaoTableDef::CreateField(LPCTSTR name, short type, long size, long attributes)
{
    CDaoFieldInfo info;
    info.m_strName = name;
    info.m_nType = type;
    info.m_lSize = size;
    info.m_lAttributes = attributes;
    CreateField(info);
}

// Works in two ways: before Append the field joins the definition in memory, afterwards the
// backend adds it to the existing table. A name already present is refused in both cases.
void CDaoTableDef::CreateField(CDaoFieldInfo& info)
{
    const TableDef& t = def();
    FieldDef f = MakeField(info);
    if (t.Find(f.name) >= 0)
        Fail(3191, "Cannot define field '" + f.name + "' more than once.");
    if (state_ == State::created) {
        def_->fields.push_back(f);
        return;
    }
    m_pDatabase->backend().AddField(t, f);
    Reload();
}

// Before Append the field is taken out of the memory list; on an open table the backend drops it
// and the definition is read again.
void CDaoTableDef::DeleteField(LPCTSTR name)
{
    const TableDef& t = def();
    int i = t.Find(name ? name : "");
    if (i < 0)
        Fail(3265, "Item '" + CString(name) + "' not found in this collection.");
    if (state_ == State::created) {
        def_->fields.erase(def_->fields.begin() + i);
        return;
    }
    m_pDatabase->backend().DropField(t, t.fields[static_cast<size_t>(i)]);
    Reload();
}

short CDaoTableDef::GetFieldCount() const { return static_cast<short>(def().fields.size()); }

// Positions count from 0 and can shift when a field is deleted.
void CDaoTableDef::GetFieldInfo(int index, CDaoFieldInfo& info, DWORD) const
{
    const TableDef& t = def();
    if (index < 0 || index >= static_cast<int>(t.fields.size()))
        Fail(3265, "Item not found in this collection.");
    FillFieldInfo(t.fields[static_cast<size_t>(index)], index, info);
}

void CDaoTableDef::GetFieldInfo(LPCTSTR name, CDaoFieldInfo& info, DWORD options) const
{
    int i = def().Find(name ? name : "");
    if (i < 0)
        Fail(3265, "Item '" + CString(name) + "' not found in this collection.");
    GetFieldInfo(i, info, options);
}

// MakeIndex has checked the name and the fields by the time the index is stored, so both ways
// below get an index whose fields exist in the table.
void CDaoTableDef::CreateIndex(CDaoIndexInfo& info)
{
    const TableDef& t = def();
    IndexDef ix = MakeIndex(info, t);
    if (state_ == State::created) {
        def_->indexes.push_back(ix);
        return;
    }
    m_pDatabase->backend().CreateIndex(t, ix);
    Reload();
}

// Follows the two ways of DeleteField, by memory or by backend depending on the state.
void CDaoTableDef::DeleteIndex(LPCTSTR name)
{
    const TableDef& t = def();
    int i = t.FindIndex(name ? name : "");
    if (i < 0)
        Fail(3265, "Item '" + CString(name) + "' not found in this collection.");
    if (state_ == State::created) {
        def_->indexes.erase(def_->indexes.begin() + i);
        return;
    }
    m_pDatabase->backend().DropIndex(t, t.indexes[static_cast<size_t>(i)]);
    Reload();
}

short CDaoTableDef::GetIndexCount() const { return static_cast<short>(def().indexes.size()); }

void CDaoTableDef::GetIndexInfo(int index, CDaoIndexInfo& info, DWORD) const
{
    const TableDef& t = def();
    if (index < 0 || index >= static_cast<int>(t.indexes.size()))
        Fail(3265, "Item not found in this collection.");
    FillIndexInfo(t.indexes[static_cast<size_t>(index)], info);
}

// Finds the position and leaves the filling to the overload above, so both give the same result.
void CDaoTableDef::GetIndexInfo(LPCTSTR name, CDaoIndexInfo& info, DWORD options) const
{
    int i = def().FindIndex(name ? name : "");
    if (i < 0)
        Fail(3265, "Item '" + CString(name) + "' not found in this collection.");
    GetIndexInfo(i, info, options);
}

// ---------------------------------------------------------------- record set

CDaoRecordset::CDaoRecordset(CDaoDatabase* database) : m_pDatabase(database) {}
CDaoRecordset::~CDaoRecordset() = default;

// Opens a table by name and loads it. Brackets around the name are accepted, a SELECT statement is
// refused; Query of the database is the way to run one.
void CDaoRecordset::Open(int type, LPCTSTR source, int options)
{
    Close();
    if (!m_pDatabase)
        Fail(3420, "Object invalid or no longer set: no database.");
    CString name = StripBrackets(source ? source : "");
    // Seven characters are "SELECT" and the blank or tab behind it, so a table called "Selection"
    // is not mistaken for a statement.
    CString head = name.Left(7);
    if (head.CompareNoCase("SELECT ") == 0 || head.CompareNoCase("SELECT\t") == 0)
        Fail(3078, "Record sets open tables by name; the statement \"" + name + "\" is not accepted.");
    auto t = m_pDatabase->backend().Table(name);
    if (!t)
        Fail(3078, "The database cannot find the input table or query '" + name + "'.");
    // The record set keeps its own copy of the definition. The order of its fields is the order of
    // the values in each row, which is why one index serves both.
    def_ = std::make_unique<TableDef>(*t);
    // Maps the case-folded field name to its position, so access by name does not walk through the
    // field list for every value.
    positions_.clear();
    for (size_t i = 0; i < def_->fields.size(); ++i) {
        std::string key = def_->fields[i].name.str();
        FoldNoCase1252(key);
        positions_.emplace(std::move(key), static_cast<int>(i)); // the first of a name, as Find
    }
    type_ = type == AFX_DAO_USE_DEFAULT_TYPE ? dbOpenDynaset : type;
    if (type_ != dbOpenTable && type_ != dbOpenDynaset && type_ != dbOpenSnapshot)
        Fail(3001, "Invalid argument: record-set type.");
    options_ = options;
    Load();
}

// Needs a table that exists in the database; a definition still waiting for Append is refused. The
// database of the table definition is adopted if the record set has none, otherwise its own is
// used.
void CDaoRecordset::Open(CDaoTableDef* tableDef, int type, int options)
{
    if (!tableDef || tableDef->state_ != CDaoTableDef::State::open)
        Fail(3420, "Object invalid or no longer set: the table definition is not open.");
    if (!m_pDatabase)
        m_pDatabase = tableDef->m_pDatabase;
    Open(type, tableDef->GetName(), options);
}

// Fills the copy and stands on the first record. With an empty table pos_ is 0 as well, and IsBOF
// and IsEOF are both true.
void CDaoRecordset::Load()
{
    rows_.clear();
    // An append-only record set starts empty whatever the table holds; it will contain just the
    // records added through it.
    if (!(options_ & dbAppendOnly))
        rows_ = m_pDatabase->backend().Rows(*def_);
    open_ = true;
    pos_ = 0;
    deleted_ = false;
    editMode_ = dbEditNone;
    currentIndex_.Empty();
}

// Drops the copy and any pending edit without writing. The database pointer stays, so the same
// object can be opened again.
void CDaoRecordset::Close()
{
    open_ = false;
    rows_.clear();
    def_.reset();
    positions_.clear();
    buffer_.reset();
    editMode_ = dbEditNone;
    deleted_ = false;
    currentIndex_.Empty();
}

void CDaoRecordset::CheckOpen() const
{
    if (!open_)
        Fail(3420, "Object invalid or no longer set: the record set is not open.");
}

// Guards every access to the current record. The positions run from -1, before the first record,
// to rows_.size(), behind the last; both ends have no current record.
void CDaoRecordset::CheckCurrent() const
{
    CheckOpen();
    // Has to come before the range check: after Delete pos_ is usually a valid index, but of the
    // following record, which must not pass for the deleted one.
    if (deleted_)
        Fail(3167, "Record is deleted.");
    if (pos_ < 0 || pos_ >= static_cast<long>(rows_.size()))
        Fail(3021, "No current record.");
}

// False while standing on a deleted record, as IsEOF is; the next move decides where the record
// set stands.
BOOL CDaoRecordset::IsBOF() const
{
    CheckOpen();
    return !deleted_ && (rows_.empty() || pos_ < 0);
}

BOOL CDaoRecordset::IsEOF() const
{
    CheckOpen();
    return !deleted_ && (rows_.empty() || pos_ >= static_cast<long>(rows_.size()));
}

// Answers false on a closed record set rather than failing. The test of open_ comes first because
// it ensures that m_pDatabase is set.
BOOL CDaoRecordset::CanUpdate() const
{
    return open_ && type_ != dbOpenSnapshot && !(options_ & dbReadOnly) && m_pDatabase->CanUpdate();
}

BOOL CDaoRecordset::CanAppend() const { return CanUpdate(); }

CString CDaoRecordset::GetName() const { return def_ ? def_->name : CString(); }

// Counts the rows in memory, so records that others add to the table later are not included.
long CDaoRecordset::GetRecordCount() const
{
    CheckOpen();
    return static_cast<long>(rows_.size());
}

// Gives -1 for every state without a current record: deleted, before the first or behind the last.
long CDaoRecordset::GetAbsolutePosition() const
{
    CheckOpen();
    if (deleted_ || pos_ < 0 || pos_ >= static_cast<long>(rows_.size()))
        return -1;
    return pos_;
}

void CDaoRecordset::SetAbsolutePosition(long position)
{
    CheckOpen();
    if (position < 0 || position >= static_cast<long>(rows_.size()))
        Fail(3001, "Invalid argument: position.");
    editMode_ = dbEditNone;
    deleted_ = false;
    pos_ = position;
}

void CDaoRecordset::MoveFirst()
{
    CheckOpen();
    if (rows_.empty())
        Fail(3021, "No current record.");
    editMode_ = dbEditNone;
    deleted_ = false;
    pos_ = 0;
}

void CDaoRecordset::MoveLast()
{
    CheckOpen();
    if (rows_.empty())
        Fail(3021, "No current record.");
    editMode_ = dbEditNone;
    deleted_ = false;
    pos_ = static_cast<long>(rows_.size()) - 1;
}

// May step from the last record to the position behind it, where IsEOF becomes true; a further
// call fails with 3021.
void CDaoRecordset::MoveNext()
{
    CheckOpen();
    editMode_ = dbEditNone;
    // With A, B, C and B deleted, pos_ stays 1 and C now has that index. Clearing the flag is the
    // whole move; counting up as well would skip C.
    if (deleted_) { // the record behind the deleted one has moved into its place
        deleted_ = false;
        return;
    }
    if (rows_.empty() || pos_ >= static_cast<long>(rows_.size()))
        Fail(3021, "No current record.");
    ++pos_;
}

void CDaoRecordset::MovePrev()
{
    CheckOpen();
    editMode_ = dbEditNone;
    // The record before the deleted one has kept its index, so here the step is needed: with B of
    // A, B, C deleted, pos_ goes from 1 to 0, which is A.
    if (deleted_) {
        deleted_ = false;
        --pos_;
        return;
    }
    if (rows_.empty() || pos_ < 0)
        Fail(3021, "No current record.");
    --pos_;
}

// Moves relative to the current position. Overshooting is no error, unlike in MoveNext and
// MovePrev: the target stops at the position before the first or behind the last record.
void CDaoRecordset::Move(long rows)
{
    CheckOpen();
    // A move by nothing just checks that there is a current record, and keeps a pending edit.
    if (rows == 0) {
        CheckCurrent();
        return;
    }
    if (deleted_) {
        deleted_ = false;
        // The follower already sits at pos_, so one step forward is used up. With B of A, B, C, D
        // deleted, pos_ is 1; Move(2) becomes 1 and lands on index 2, which is D. Backward steps
        // need no correction.
        rows += rows > 0 ? -1 : 0;
    }
    editMode_ = dbEditNone;
    long target = pos_ + rows;
    pos_ = std::clamp(target, -1L, static_cast<long>(rows_.size()));
}

// Needs no current record and does not move. The new record exists only in the buffer until
// Update.
void CDaoRecordset::AddNew()
{
    CheckOpen();
    if (!CanUpdate())
        Fail(3027, "Cannot update. Database or object is read-only.");
    buffer_ = std::make_unique<Row>();
    buffer_->values.assign(def_->fields.size(), COleVariant::Null());
    // Marks which fields the caller sets, so the backend can tell a field set to Null from one
    // never given.
    changed_.assign(def_->fields.size(), false);
    editMode_ = dbEditAdd;
}

// Works on a copy of the current row, so CancelUpdate or a move leaves rows_ untouched.
void CDaoRecordset::Edit()
{
    CheckCurrent();
    if (!CanUpdate())
        Fail(3027, "Cannot update. Database or object is read-only.");
    buffer_ = std::make_unique<Row>(rows_[static_cast<size_t>(pos_)]);
    changed_.assign(def_->fields.size(), false);
    editPos_ = pos_;
    editMode_ = dbEditInProgress;
}

// Writes the buffer. The backend goes first: if it throws, rows_, the buffer and the edit mode are
// unchanged, and the caller can correct the values or cancel.
void CDaoRecordset::Update()
{
    CheckOpen();
    // Both are tested because a move resets the edit mode but leaves the old buffer in place.
    if (editMode_ == dbEditNone || !buffer_)
        Fail(3020, "Update or CancelUpdate without AddNew or Edit.");
    Backend& b = m_pDatabase->backend();
    if (editMode_ == dbEditAdd) {
        const long oldSize = static_cast<long>(rows_.size());
        // Sorting below can shift every row, so the current record is remembered by its id, with
        // -1 standing for none.
        long long currentId = pos_ >= 0 && pos_ < oldSize ? rows_[static_cast<size_t>(pos_)].id : -1;
        buffer_->id = b.Insert(*def_, *buffer_, changed_);
        rows_.push_back(*buffer_);
        // With 3 rows and pos_ 3 the added row takes index 3, and pos_ becomes 4, again behind the
        // last. Otherwise the new record would silently become current.
        if (pos_ >= oldSize)
            pos_ = oldSize + 1; // was behind the last record: stays there
        // An added record is sorted into the current index at once; afterwards pos_ follows the
        // record that was current before, not the new one.
        if (!currentIndex_.IsEmpty()) {
            Order();
            for (size_t i = 0; i < rows_.size(); ++i)
                if (rows_[i].id == currentId)
                    pos_ = static_cast<long>(i);
        }
    } else {
        b.Update(*def_, *buffer_, changed_);
        rows_[static_cast<size_t>(editPos_)] = *buffer_;
    }
    editMode_ = dbEditNone;
    buffer_.reset();
}

void CDaoRecordset::CancelUpdate()
{
    CheckOpen();
    if (editMode_ == dbEditNone)
        Fail(3020, "Update or CancelUpdate without AddNew or Edit.");
    editMode_ = dbEditNone;
    buffer_.reset();
}

// Deletes in the database first and then in the copy, so a failure leaves both as they were. pos_
// is not changed; deleted_ tells the moves that it now belongs to the following record.
void CDaoRecordset::Delete()
{
    CheckCurrent();
    if (!CanUpdate())
        Fail(3027, "Cannot update. Database or object is read-only.");
    m_pDatabase->backend().Delete(*def_, rows_[static_cast<size_t>(pos_)].id);
    rows_.erase(rows_.begin() + pos_);
    editMode_ = dbEditNone;
    deleted_ = true;
}

// Searches row by row from the current position or, with fromEnd, from the end that lies opposite
// to the direction. Without a match the position, the deletion flag and a pending edit all stay as
// they were.
BOOL CDaoRecordset::Find(LPCTSTR criteria, bool forward, bool fromEnd)
{
    CheckOpen();
    // Built before anything changes, so criteria that cannot be read leave the record set where it
    // stands.
    Criteria c(CString(criteria ? criteria : ""), *def_);
    long n = static_cast<long>(rows_.size());
    long start;
    if (fromEnd)
        start = forward ? 0 : n - 1;
    else if (forward)
        start = deleted_ ? pos_ : pos_ + 1;
    else
        start = pos_ - 1;
    for (long i = start; i >= 0 && i < n; i += forward ? 1 : -1) {
        if (c.Matches(rows_[static_cast<size_t>(i)])) {
            pos_ = i;
            deleted_ = false;
            editMode_ = dbEditNone;
            return 1;
        }
    }
    return 0;
}

BOOL CDaoRecordset::FindFirst(LPCTSTR criteria) { return Find(criteria, true, true); }
BOOL CDaoRecordset::FindLast(LPCTSTR criteria) { return Find(criteria, false, true); }
BOOL CDaoRecordset::FindNext(LPCTSTR criteria) { return Find(criteria, true, false); }
BOOL CDaoRecordset::FindPrev(LPCTSTR criteria) { return Find(criteria, false, false); }

// Sorts the rows in memory by the index and stands on the first one. Seek needs this call before
// it, and opening the record set again clears the choice.
void CDaoRecordset::SetCurrentIndex(LPCTSTR indexName)
{
    CheckOpen();
    if (type_ != dbOpenTable)
        Fail(3251, "Operation is not supported for this type of object: an index needs a table-type record set.");
    int i = def_->FindIndex(indexName ? indexName : "");
    if (i < 0)
        Fail(3015, "'" + CString(indexName) + "' isn't an index in this table.");
    currentIndex_ = def_->indexes[static_cast<size_t>(i)].name;
    Order();
    pos_ = 0;
    deleted_ = false;
    editMode_ = dbEditNone;
}

// Sorts rows_ by the fields of the current index, which must be set. It leaves pos_ alone, so
// callers have to place it afterwards.
void CDaoRecordset::Order()
{
    const IndexDef& ix = def_->indexes[static_cast<size_t>(def_->FindIndex(currentIndex_))];
    // The field positions are looked up once here instead of by name in every comparison.
    std::vector<std::pair<size_t, bool>> keys;
    for (const auto& [name, descending] : ix.fields)
        keys.emplace_back(static_cast<size_t>(def_->Find(name)), descending);
    // Rows with equal keys keep their previous order. For keys (1, 5) and (1, 9) with the second
    // field descending, the first field ties and (1, 9) comes first.
    std::stable_sort(rows_.begin(), rows_.end(), [&](const Row& a, const Row& b) {
        for (const auto& [f, descending] : keys) {
            int c = CompareValues(a.values[f], b.values[f]);
            if (c)
                return descending ? c > 0 : c < 0;
        }
        return false;
    });
}

// The first null pointer ends the list: with key1 and key3 given but not key2, one key is used.
BOOL CDaoRecordset::Seek(LPCTSTR comparison, COleVariant* key1, COleVariant* key2, COleVariant* key3)
{
    COleVariant keys[3];
    unsigned short n = 0;
    for (COleVariant* k : {key1, key2, key3}) {
        if (!k)
            break;
        keys[n++] = *k;
    }
    return Seek(comparison, keys, n);
}

// Finds a record through the current index, by as many leading index fields as there are keys.
// When nothing matches, the record set stands behind the last record.
BOOL CDaoRecordset::Seek(LPCTSTR comparison, COleVariant* keys, unsigned short keyCount)
{
    CheckOpen();
    if (type_ != dbOpenTable)
        Fail(3251, "Operation is not supported for this type of object: Seek needs a table-type record set.");
    if (currentIndex_.IsEmpty())
        Fail(3019, "Operation invalid without a current index.");
    const IndexDef& ix = def_->indexes[static_cast<size_t>(def_->FindIndex(currentIndex_))];
    // Fewer keys than index fields are allowed; the comparison then ignores the remaining fields.
    if (keyCount < 1 || !keys || keyCount > ix.fields.size())
        Fail(3001, "Invalid argument: the number of keys does not fit the index.");
    CString op(comparison ? comparison : "");
    op.Trim();
    if (op != "=" && op != "<" && op != "<=" && op != ">" && op != ">=")
        Fail(3001, "Invalid argument: comparison \"" + op + "\".");
    std::vector<std::pair<size_t, bool>> fields;
    std::vector<COleVariant> values;
    for (unsigned short k = 0; k < keyCount; ++k) {
        size_t f = static_cast<size_t>(def_->Find(ix.fields[k].first));
        fields.emplace_back(f, ix.fields[k].second);
        try {
            // The key takes the type of its field so that like is compared with like. A failed
            // conversion is reported as an error of Seek rather than of the field.
            values.push_back(Coerce(keys[k], def_->fields[f]));
        } catch (const CDaoException&) {
            Fail(3464, "Data type mismatch in the key of Seek.");
        }
    }
    // Tells where a row lies relative to the key in index order: negative before, positive behind.
    // For a descending field the sign turns, so value 5 against key 3 gives -1, because 5 is
    // sorted ahead of 3.
    auto compare = [&](const Row& r) {
        for (size_t k = 0; k < fields.size(); ++k) {
            int c = CompareValues(r.values[fields[k].first], values[k]);
            if (c)
                return fields[k].second ? -c : c;
        }
        return 0;
    };
    long n = static_cast<long>(rows_.size());
    editMode_ = dbEditNone;
    deleted_ = false;
    // With the values 10, 20, 20, 30 and key 20, "=" and ">=" stop at index 1 and ">" at index 3.
    // Going up from the start gives the first match.
    if (op == "=" || op == ">=" || op == ">") {
        for (long i = 0; i < n; ++i) {
            int c = compare(rows_[static_cast<size_t>(i)]);
            if ((op == "=" && c == 0) || (op == ">=" && c >= 0) || (op == ">" && c > 0)) {
                pos_ = i;
                return 1;
            }
        }
    } else {
        // Going down from the end gives the match nearest to the key: in 10, 20, 20, 30 with key
        // 20, "<=" stops at index 2 and "<" at index 0.
        for (long i = n - 1; i >= 0; --i) {
            int c = compare(rows_[static_cast<size_t>(i)]);
            if ((op == "<" && c < 0) || (op == "<=" && c <= 0)) {
                pos_ = i;
                return 1;
            }
        }
    }
    pos_ = n; // no current record
    return 0;
}

short CDaoRecordset::GetFieldCount() const
{
    CheckOpen();
    return static_cast<short>(def_->fields.size());
}

void CDaoRecordset::GetFieldInfo(int index, CDaoFieldInfo& info, DWORD) const
{
    int i = CheckedIndex(index);
    FillFieldInfo(def_->fields[static_cast<size_t>(i)], i, info);
}

void CDaoRecordset::GetFieldInfo(LPCTSTR name, CDaoFieldInfo& info, DWORD options) const
{
    GetFieldInfo(FieldIndex(name), info, options);
}

// Finds the field's position by its case-folded name. It writes to key_ although it is const, so
// one record set must not be read by name from two threads at once.
int CDaoRecordset::FieldIndex(LPCTSTR name) const
{
    CheckOpen();
    // The member string keeps its memory between calls, which spares an allocation on repeated
    // access by name.
    key_.assign(name ? name : "");
    FoldNoCase1252(key_);
    auto it = positions_.find(key_);
    if (it == positions_.end())
        Fail(3265, "Item '" + CString(name) + "' not found in this collection.");
    return it->second;
}

// Checks for an open record set before it touches def_, which is null when closed.
int CDaoRecordset::CheckedIndex(int index) const
{
    CheckOpen();
    if (index < 0 || index >= static_cast<int>(def_->fields.size())) {
        CString text;
        text.Format("Item %d not found in this collection.", index);
        Fail(3265, text);
    }
    return index;
}

COleVariant CDaoRecordset::GetFieldValue(LPCTSTR name) const { return GetFieldValue(FieldIndex(name)); }

// During AddNew or Edit the pending values are returned, so a caller reads back what was just set.
// That also works without a current record, as after AddNew on an empty table.
COleVariant CDaoRecordset::GetFieldValue(int index) const
{
    int i = CheckedIndex(index);
    if (editMode_ != dbEditNone && buffer_)
        return buffer_->values[static_cast<size_t>(i)];
    CheckCurrent();
    return rows_[static_cast<size_t>(pos_)].values[static_cast<size_t>(i)];
}

// The gate for all field setters; it needs AddNew or Edit first.
void CDaoRecordset::SetValue(int index, const COleVariant& value)
{
    int i = CheckedIndex(index);
    if (editMode_ == dbEditNone || !buffer_)
        Fail(3020, "Update or CancelUpdate without AddNew or Edit.");
    // If the value does not convert to the field's type this throws, and the field keeps its old
    // value and is not marked as changed.
    buffer_->values[static_cast<size_t>(i)] = Coerce(value, def_->fields[static_cast<size_t>(i)]);
    changed_[static_cast<size_t>(i)] = true;
}

void CDaoRecordset::SetFieldValue(LPCTSTR name, const COleVariant& value) { SetValue(FieldIndex(name), value); }
void CDaoRecordset::SetFieldValue(int index, const COleVariant& value) { SetValue(index, value); }
// A null pointer stores an empty text, not Null; SetFieldValueNull is there for Null.
void CDaoRecordset::SetFieldValue(LPCTSTR name, LPCTSTR value) { SetValue(FieldIndex(name), COleVariant(value ? value : "")); }
void CDaoRecordset::SetFieldValue(int index, LPCTSTR value) { SetValue(index, COleVariant(value ? value : "")); }
void CDaoRecordset::SetFieldValueNull(LPCTSTR name) { SetValue(FieldIndex(name), COleVariant::Null()); }
void CDaoRecordset::SetFieldValueNull(int index) { SetValue(index, COleVariant::Null()); }
