// The Access engine of the database layer: reads ".mdb" and ".accdb" files through
// mdbtools, never writes them. A table is read whole when it is first asked for.
#include "platform/DaoBackend.h"

#include <mdbtools.h>

#include <cstring>
#include <map>

namespace platform::dao {
namespace {

constexpr size_t kBindSize = 256 * 1024;

[[noreturn]] void ReadOnlyFile()
{
    Fail(3027, "Cannot update. The Access file is opened read-only; the program writes SQLite files.");
}

CString Text(const char* utf8, size_t length) { return CString(Utf8ToCp1252(std::string_view(utf8, length))); }

short DaoType(int mdbType)
{
    switch (mdbType) {
    case MDB_BOOL: return 1;
    case MDB_BYTE: return 2;
    case MDB_INT: return 3;
    case MDB_LONGINT: return 4;
    case MDB_MONEY: return 5;
    case MDB_FLOAT: return 6;
    case MDB_DOUBLE:
    case MDB_NUMERIC: return 7;
    case MDB_DATETIME: return 8;
    case MDB_BINARY: return 9;
    case MDB_TEXT:
    case MDB_REPID: return 10;
    case MDB_OLE: return 11;
    default: return 12;
    }
}

class AccessBackend : public Backend {
public:
    explicit AccessBackend(const CString& path)
    {
        std::string file = Cp1252ToUtf8(path.str());
        mdb_ = mdb_open(file.c_str(), MDB_NOFLAGS);
        if (!mdb_)
            Fail(3343, "Unrecognized database format '" + path + "'.");
        mdb_set_bind_size(mdb_, kBindSize);
        mdb_set_boolean_fmt_numbers(mdb_);
        if (!mdb_read_catalog(mdb_, MDB_TABLE)) {
            mdb_close(mdb_);
            mdb_ = nullptr;
            Fail(3343, "The catalogue of '" + path + "' cannot be read.");
        }
    }
    ~AccessBackend() override { Close(); }

    bool ReadOnly() const override { return true; }
    bool IsAccess() const override { return true; }

    std::vector<CString> TableNames() override
    {
        std::vector<CString> names;
        for (MdbCatalogEntry* e : UserTables())
            names.push_back(Text(e->object_name, std::strlen(e->object_name)));
        return names;
    }

    std::optional<TableDef> Table(const CString& name) override
    {
        Loaded* t = Load(name);
        if (!t)
            return std::nullopt;
        TableDef def = t->def;
        for (const IndexDef& ix : sessionIndexes_[def.name.str()])
            def.indexes.push_back(ix);
        return def;
    }

    long RowCount(const TableDef& table) override
    {
        Loaded* t = Load(table.name);
        return t ? static_cast<long>(t->rows.size()) : 0;
    }

    std::vector<Row> Rows(const TableDef& table) override
    {
        Loaded* t = Load(table.name);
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
        if (mdb_) {
            mdb_close(mdb_);
            mdb_ = nullptr;
        }
        tables_.clear();
    }

private:
    struct Loaded {
        TableDef def;
        std::vector<Row> rows;
    };

    std::vector<MdbCatalogEntry*> UserTables()
    {
        std::vector<MdbCatalogEntry*> result;
        if (!mdb_)
            Fail(3420, "Object invalid or no longer set.");
        for (unsigned i = 0; i < mdb_->num_catalog; ++i) {
            auto* e = static_cast<MdbCatalogEntry*>(g_ptr_array_index(mdb_->catalog, i));
            if (e->object_type == MDB_TABLE && mdb_is_user_table(e))
                result.push_back(e);
        }
        return result;
    }

    Loaded* Load(const CString& name)
    {
        for (MdbCatalogEntry* e : UserTables()) {
            CString n = Text(e->object_name, std::strlen(e->object_name));
            if (CompareNoCase1252(n, name) != 0)
                continue;
            auto found = tables_.find(n.str());
            if (found != tables_.end())
                return &found->second;
            Loaded& t = tables_[n.str()];
            Read(e, n, t);
            return &t;
        }
        return nullptr;
    }

    void Read(MdbCatalogEntry* entry, const CString& name, Loaded& out)
    {
        MdbTableDef* table = mdb_read_table(entry);
        if (!table)
            Fail(3343, "The table '" + name + "' of the Access file cannot be read.");
        struct Release {
            MdbTableDef* t;
            std::vector<char*> buffers;
            ~Release()
            {
                for (char* b : buffers)
                    g_free(b);
                mdb_free_tabledef(t);
            }
        } release{table, {}};
        if (!mdb_read_columns(table))
            Fail(3343, "The columns of '" + name + "' cannot be read.");
        mdb_read_indices(table);

        out.def.name = name;
        const unsigned count = table->num_cols;
        std::vector<int> lengths(count, 0);
        for (unsigned c = 0; c < count; ++c) {
            auto* col = static_cast<MdbColumn*>(g_ptr_array_index(table->columns, c));
            FieldDef f;
            f.name = Text(col->name, std::strlen(col->name));
            f.type = DaoType(col->col_type);
            f.size = col->col_size;
            if (col->col_type == MDB_TEXT && mdb_->f->jet_version != MDB_VER_JET3)
                f.size = col->col_size / 2; // stored as UTF-16
            if (col->col_type == MDB_REPID)
                f.size = 38;
            out.def.fields.push_back(f);
            char* buffer = static_cast<char*>(g_malloc0(kBindSize));
            release.buffers.push_back(buffer);
            mdb_bind_column(table, static_cast<int>(c) + 1, buffer, &lengths[c]);
        }
        for (unsigned i = 0; i < table->num_idxs; ++i) {
            auto* idx = static_cast<MdbIndex*>(g_ptr_array_index(table->indices, i));
            if (idx->index_type == 2) // the far side of a relation, no index of its own
                continue;
            IndexDef ix;
            ix.name = Text(idx->name, std::strlen(idx->name));
            ix.primary = idx->index_type == 1;
            ix.unique = ix.primary || (idx->flags & MDB_IDX_UNIQUE);
            bool ok = idx->num_keys > 0 && idx->num_keys <= MDB_MAX_IDX_COLS;
            for (unsigned k = 0; ok && k < idx->num_keys; ++k) {
                int colNum = idx->key_col_num[k];
                if (colNum < 1 || colNum > static_cast<int>(count)) {
                    ok = false;
                    break;
                }
                ix.fields.emplace_back(out.def.fields[colNum - 1].name, idx->key_col_order[k] == MDB_DESC);
            }
            if (ok)
                out.def.indexes.push_back(ix);
        }

        mdb_rewind_table(table);
        long long id = 0;
        while (mdb_fetch_row(table)) {
            Row row;
            row.id = ++id;
            for (unsigned c = 0; c < count; ++c) {
                auto* col = static_cast<MdbColumn*>(g_ptr_array_index(table->columns, c));
                row.values.push_back(Value(col, release.buffers[c], lengths[c], name));
            }
            out.rows.push_back(std::move(row));
        }
    }

    COleVariant Value(MdbColumn* col, const char* bound, int length, const CString& table)
    {
        const int start = col->cur_value_start;
        const int len = col->cur_value_len;
        auto fits = [&](int size) { return len == size && start >= 0 && start + size <= MDB_PGSIZE; };
        switch (col->col_type) {
        case MDB_BOOL: return COleVariant(length > 0 && bound[0] == '1' ? 1 : 0, VT_BOOL);
        case MDB_BYTE: return fits(1) ? COleVariant(static_cast<unsigned char>(mdb_get_byte(mdb_->pg_buf, start))) : COleVariant::Null();
        case MDB_INT: return fits(2) ? COleVariant(static_cast<short>(mdb_get_int16(mdb_->pg_buf, start))) : COleVariant::Null();
        case MDB_LONGINT: return fits(4) ? COleVariant(static_cast<int>(mdb_get_int32(mdb_->pg_buf, start))) : COleVariant::Null();
        case MDB_FLOAT: return fits(4) ? COleVariant(mdb_get_single(mdb_->pg_buf, start)) : COleVariant::Null();
        case MDB_DOUBLE: return fits(8) ? COleVariant(mdb_get_double(mdb_->pg_buf, start)) : COleVariant::Null();
        case MDB_DATETIME: {
            if (!fits(8))
                return COleVariant::Null();
            COleVariant v = COleVariant(COleDateTime(mdb_get_double(mdb_->pg_buf, start)));
            return v;
        }
        case MDB_BINARY:
        case MDB_OLE: return COleVariant::Null();
        default: break;
        }
        if (length <= 0)
            return COleVariant::Null();
        if (static_cast<size_t>(length) >= kBindSize - 1)
            Fail(3146, "A value in the table '" + table + "' of the Access file is too long to be read.");
        if (col->col_type == MDB_MONEY || col->col_type == MDB_NUMERIC) {
            COleVariant v(Text(bound, static_cast<size_t>(length)));
            try {
                v.ChangeType(VT_R8);
            } catch (const CDaoException&) {
                return COleVariant::Null();
            }
            return v;
        }
        return COleVariant(Text(bound, static_cast<size_t>(length)));
    }

    MdbHandle* mdb_ = nullptr;
    std::map<std::string, Loaded> tables_;
    std::map<std::string, std::vector<IndexDef>> sessionIndexes_;
};

} // namespace

std::unique_ptr<Backend> OpenAccess(const CString& path) { return std::make_unique<AccessBackend>(path); }

} // namespace platform::dao
