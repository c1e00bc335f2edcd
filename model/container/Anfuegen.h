#pragma once
// Elements read from a file into a model of their own join the open model. An element of a
// name and kind the open model holds takes, when the user agrees, what the file holds of it:
// an element file holds every value of its elements, a CSV file only the fields of each
// element's record, and what the record does not hold stays the open model's. A message names
// how many elements the file changed and added.
#include <string>
#include <vector>

class CObjekt;
class CTarveloObjekt;

namespace anfuegen {

enum class Format { Elementdatei, Csv };

// Joins `neu` to `ziel` as its merge does (asking at each clash); `gelesen`, the elements
// read, then holds those that joined `ziel` or still stand in `neu`. The elements that joined
// are completed in `ziel`.
void Anfuegen(CTarveloObjekt& ziel, CTarveloObjekt& neu, Format format, std::vector<CObjekt*>& gelesen);

// Everything an element holds: its own archive, by which two elements compare.
std::string Archiv(CObjekt* o);

} // namespace anfuegen
