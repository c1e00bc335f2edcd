#pragma once
// What the Access reader program (kalvena-mdb) writes to its standard output and the
// database layer reads back: the user tables of the file, each with its columns, indexes and
// rows. Little-endian; a text is its length (4 bytes) and its bytes as mdbtools gives them
// (UTF-8). The stream ends with kEnde, so that output cut by a dying reader is told apart.
//
//   kKopf
//   per table:  kTabelle name, columns (4 bytes) then per column: name, type (2), size (4);
//               indexes (4) then per index: name, primary (1), unique (1), keys (4) then per
//               key: column name, descending (1);
//               per row: kZeile and one value per column; kTabellenEnde
//   kEnde
//
// A value is a tag byte and what the tag says.
#include <cstdint>

namespace accessdump {

inline constexpr char kKopf[] = "KALVENA-MDB 1\n";
inline constexpr char kEnde[] = "ENDE\n";

enum Satz : unsigned char { kTabelle = 'T', kZeile = 'R', kTabellenEnde = 'E' };

// What a reader hands back at most: the columns of an Access table, indexes of a table and
// keys of an index, and the bytes of one text (the reader's buffer of a value).
inline constexpr std::uint32_t kMaxSpalten = 255;
inline constexpr std::uint32_t kMaxIndizes = 255;
inline constexpr std::uint32_t kMaxSchluessel = 10;
inline constexpr std::uint32_t kMaxText = 256 * 1024;

enum Wert : unsigned char {
    kNull = 0,
    kBool = 1,   // 1 byte
    kByte = 2,   // 1 byte
    kInt16 = 3,  // 2 bytes
    kInt32 = 4,  // 4 bytes
    kSingle = 5, // 4 bytes, IEEE
    kDouble = 6, // 8 bytes, IEEE
    kDatum = 7,  // 8 bytes: an OLE date
    kText = 8,   // a text
    kZahlText = 9, // a text holding a currency or decimal number
};

} // namespace accessdump
