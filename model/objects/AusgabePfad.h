#pragma once
// Where a file that a model names for output (hydrographs, traces, result series, rain
// output) is written. Such names come from model files and are outside input: the file
// goes into the model's folder or into an output folder the user chose. A relative name is
// taken inside that folder and may not leave it through "..". A Windows name with a drive
// letter is taken by its file name alone. An absolute name outside the folder is used only
// when the user agrees; otherwise the file name alone goes into the folder.
#include "base/UxString.h"

#include <string>

class CTarveloObjekt;

// The output folder the user chose; empty (the default) means the model's folder.
void SetzeAusgabeOrdner(const std::string& ordner);
std::string GetAusgabeOrdner();

// The folder outputs of this model go to: the chosen output folder, else the folder of the
// model file, else the current folder.
std::string AusgabeOrdner(const CTarveloObjekt* model);

// The path to write `name` to. Throws CFehler of type 6 (file write error) naming the file
// when the name is empty or leaves the folder through "..".
std::string AusgabePfad(const CTarveloObjekt* model, const UxString& name);
