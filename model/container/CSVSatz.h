#pragma once
// An element's record of the general CSV layout. Values its pages show that the record lacks (the
// water-balance shares, a cistern's use, a trench's fill, ...): written behind the record's
// own fields, each under a title that names it, and read back from there when the line holds
// them. A file of the original layout has none of them and reads as before; its readers pass
// them over.
#include "base/UxString.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class CObjekt;
class CTarveloObjekt;
class UxCSVInput;
class UxCSVOutput;

namespace csvsatz {

// Whether the layout's reader makes `o` again, as its own kind, of the record its class writes.
bool Lesbar(CObjekt& o);

struct Feld {
    std::string titel;
    std::string text;
};

// The fields of a line as the reader takes them: a separator inside quotes belongs to the
// field, and the one that ends the line opens none. The fields are views into `zeile`.
std::vector<std::string_view> Teile(std::string_view zeile);

// The fields `o` writes behind its record, in their order, as texts of the file.
std::vector<Feld> Felder(CObjekt& o);

// The record of `o` as its class writes it (with its title line first while its kind's flag
// asks for one) and its fields behind the record's own on both lines.
void Schreibe(UxCSVOutput& out, CObjekt& o);

// The same for the objects of one file, one after the other, with the buffers kept between them.
class Schreiber {
public:
    explicit Schreiber(UxCSVOutput& out);
    ~Schreiber();
    Schreiber(const Schreiber&) = delete;
    Schreiber& operator=(const Schreiber&) = delete;
    void Schreibe(CObjekt& o);

private:
    struct Puffer;
    UxCSVOutput& out_;
    std::unique_ptr<Puffer> p_;
};

// The fields behind the record's own on the current line of `in`, found by the titles of the
// block's title line `titel` (its keyword first): none when the line has none, or has not as
// many fields as its titles.
std::vector<Feld> Lies(UxCSVInput& in, const std::vector<UxString>& titel, CObjekt& o);

// Sets what `felder` holds on `o`; a field it does not hold keeps its value. False when a
// value is no number or outside what the field can hold: `o` is then left as it was, and
// `falsch` names the field.
bool Setze(CObjekt& o, const std::vector<Feld>& felder, std::string* falsch = nullptr);

// What the reader of the general layout found behind the records of the file it reads into
// `m`, by the objects made of them: kept from `Beginne` until the next file is read.
void Beginne(const CTarveloObjekt& m);
void Merke(const CTarveloObjekt& m, const CObjekt* o, std::vector<Feld> felder);
std::vector<Feld> Gemerkt(const CTarveloObjekt& m, const CObjekt* o);

} // namespace csvsatz
