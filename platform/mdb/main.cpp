// kalvena-mdb: reads the user tables of an Access file through mdbtools and writes them to
// standard output (AccessDump.h). The database layer starts it for every Access file it
// opens, with a limit on time and memory: a fault of the library in a hostile file ends
// this process, not the program with the user's model.
//
//   kalvena-mdb <file>
//
// Exit code 0 when the whole file was written; otherwise 1 with the reason on standard error.
#include "platform/mdb/AccessDump.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

// After the C++ headers: it includes glib's, which include some of them, inside extern "C".
#include <mdbtools.h>

namespace {

constexpr size_t kBindSize = accessdump::kMaxText;

class Ausgabe {
public:
    void Bytes(const void* p, size_t n)
    {
        if (std::fwrite(p, 1, n, stdout) != n)
            ok_ = false;
    }
    void Byte(unsigned char b) { Bytes(&b, 1); }
    void U16(std::uint16_t v)
    {
        unsigned char b[2] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8)};
        Bytes(b, 2);
    }
    void U32(std::uint32_t v)
    {
        unsigned char b[4];
        for (int i = 0; i < 4; ++i)
            b[i] = static_cast<unsigned char>(v >> (8 * i));
        Bytes(b, 4);
    }
    void U64(std::uint64_t v)
    {
        unsigned char b[8];
        for (int i = 0; i < 8; ++i)
            b[i] = static_cast<unsigned char>(v >> (8 * i));
        Bytes(b, 8);
    }
    void Double(double d)
    {
        std::uint64_t v;
        std::memcpy(&v, &d, 8);
        U64(v);
    }
    void Text(const char* p, size_t n)
    {
        U32(static_cast<std::uint32_t>(n));
        Bytes(p, n);
    }
    void Text(const char* p) { Text(p, std::strlen(p)); }
    bool Ok() const { return ok_; }

private:
    bool ok_ = true;
};

[[noreturn]] void Fehler(const std::string& text)
{
    std::fprintf(stderr, "%s\n", text.c_str());
    std::exit(1);
}

short DaoTyp(int mdbTyp)
{
    switch (mdbTyp) {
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

void Wert(Ausgabe& aus, MdbHandle* mdb, MdbColumn* col, const char* gebunden, int laenge, const char* tabelle)
{
    using namespace accessdump;
    const int start = col->cur_value_start;
    const int len = col->cur_value_len;
    // Fixed-size values are read from the page where the row lies, when they are there whole.
    auto passt = [&](int groesse) { return len == groesse && start >= 0 && start + groesse <= MDB_PGSIZE; };
    switch (col->col_type) {
    case MDB_BOOL:
        aus.Byte(kBool);
        aus.Byte(laenge > 0 && gebunden[0] == '1' ? 1 : 0);
        return;
    case MDB_BYTE:
        if (!passt(1))
            break;
        aus.Byte(kByte);
        aus.Byte(static_cast<unsigned char>(mdb_get_byte(mdb->pg_buf, start)));
        return;
    case MDB_INT:
        if (!passt(2))
            break;
        aus.Byte(kInt16);
        aus.U16(static_cast<std::uint16_t>(mdb_get_int16(mdb->pg_buf, start)));
        return;
    case MDB_LONGINT:
        if (!passt(4))
            break;
        aus.Byte(kInt32);
        aus.U32(static_cast<std::uint32_t>(mdb_get_int32(mdb->pg_buf, start)));
        return;
    case MDB_FLOAT: {
        if (!passt(4))
            break;
        const float f = mdb_get_single(mdb->pg_buf, start);
        std::uint32_t v;
        std::memcpy(&v, &f, 4);
        aus.Byte(kSingle);
        aus.U32(v);
        return;
    }
    case MDB_DOUBLE:
    case MDB_DATETIME:
        if (!passt(8))
            break;
        aus.Byte(col->col_type == MDB_DOUBLE ? kDouble : kDatum);
        aus.Double(mdb_get_double(mdb->pg_buf, start));
        return;
    case MDB_BINARY:
    case MDB_OLE: break;
    default:
        if (laenge <= 0)
            break;
        if (static_cast<size_t>(laenge) >= kBindSize - 1)
            Fehler(std::string("A value in the table '") + tabelle + "' is too long to be read.");
        aus.Byte(col->col_type == MDB_MONEY || col->col_type == MDB_NUMERIC ? kZahlText : kText);
        aus.Text(gebunden, static_cast<size_t>(laenge));
        return;
    }
    aus.Byte(kNull);
}

void Tabelle(Ausgabe& aus, MdbHandle* mdb, MdbCatalogEntry* eintrag)
{
    using namespace accessdump;
    const char* name = eintrag->object_name;
    MdbTableDef* t = mdb_read_table(eintrag);
    if (!t)
        Fehler(std::string("The table '") + name + "' cannot be read.");
    if (!mdb_read_columns(t))
        Fehler(std::string("The columns of '") + name + "' cannot be read.");
    mdb_read_indices(t);
    const unsigned n = t->num_cols;
    if (n > kMaxSpalten)
        Fehler(std::string("The table '") + name + "' has more columns than an Access table can hold.");
    aus.Byte(kTabelle);
    aus.Text(name);
    std::vector<std::string> spalten;
    std::vector<std::vector<char>> puffer(n, std::vector<char>(kBindSize));
    std::vector<int> laengen(n, 0);
    aus.U32(n);
    for (unsigned c = 0; c < n; ++c) {
        auto* col = static_cast<MdbColumn*>(g_ptr_array_index(t->columns, c));
        spalten.emplace_back(col->name);
        long groesse = col->col_size;
        if (col->col_type == MDB_TEXT && mdb->f->jet_version != MDB_VER_JET3)
            groesse = col->col_size / 2; // stored as UTF-16
        if (col->col_type == MDB_REPID)
            groesse = 38;
        aus.Text(col->name);
        aus.U16(static_cast<std::uint16_t>(DaoTyp(col->col_type)));
        aus.U32(static_cast<std::uint32_t>(groesse));
        mdb_bind_column(t, static_cast<int>(c) + 1, puffer[c].data(), &laengen[c]);
    }
    std::vector<MdbIndex*> indizes;
    for (unsigned i = 0; i < t->num_idxs; ++i) {
        auto* idx = static_cast<MdbIndex*>(g_ptr_array_index(t->indices, i));
        if (idx->index_type == 2) // the far side of a relation, no index of its own
            continue;
        bool ok = idx->num_keys > 0 && idx->num_keys <= MDB_MAX_IDX_COLS;
        for (unsigned k = 0; ok && k < idx->num_keys; ++k)
            ok = idx->key_col_num[k] >= 1 && idx->key_col_num[k] <= static_cast<int>(n);
        if (ok)
            indizes.push_back(idx);
    }
    if (indizes.size() > kMaxIndizes)
        Fehler(std::string("The table '") + name + "' has more indexes than an Access table can hold.");
    aus.U32(static_cast<std::uint32_t>(indizes.size()));
    for (MdbIndex* idx : indizes) {
        aus.Text(idx->name);
        aus.Byte(idx->index_type == 1);
        aus.Byte(idx->index_type == 1 || (idx->flags & MDB_IDX_UNIQUE));
        aus.U32(idx->num_keys);
        for (unsigned k = 0; k < idx->num_keys; ++k) {
            aus.Text(spalten[static_cast<size_t>(idx->key_col_num[k] - 1)].c_str());
            aus.Byte(idx->key_col_order[k] == MDB_DESC);
        }
    }
    mdb_rewind_table(t);
    while (mdb_fetch_row(t)) {
        aus.Byte(kZeile);
        for (unsigned c = 0; c < n; ++c)
            Wert(aus, mdb, static_cast<MdbColumn*>(g_ptr_array_index(t->columns, c)), puffer[c].data(), laengen[c],
                 name);
    }
    aus.Byte(kTabellenEnde);
    mdb_free_tabledef(t);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: kalvena-mdb <Access file>\n");
        return 2;
    }
    MdbHandle* mdb = mdb_open(argv[1], MDB_NOFLAGS);
    if (!mdb)
        Fehler("Unrecognized database format.");
    mdb_set_bind_size(mdb, kBindSize);
    mdb_set_boolean_fmt_numbers(mdb);
    if (!mdb_read_catalog(mdb, MDB_TABLE))
        Fehler("The catalogue cannot be read.");
    Ausgabe aus;
    aus.Bytes(accessdump::kKopf, std::strlen(accessdump::kKopf));
    for (unsigned i = 0; i < mdb->num_catalog; ++i) {
        auto* e = static_cast<MdbCatalogEntry*>(g_ptr_array_index(mdb->catalog, i));
        if (e->object_type == MDB_TABLE && mdb_is_user_table(e))
            Tabelle(aus, mdb, e);
    }
    aus.Bytes(accessdump::kEnde, std::strlen(accessdump::kEnde));
    mdb_close(mdb);
    if (std::fflush(stdout) != 0 || !aus.Ok())
        Fehler("The tables cannot be written.");
    return 0;
}
