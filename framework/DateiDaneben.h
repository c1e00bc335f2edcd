#pragma once
// Files the documents write go beside their target first and are renamed over it, so a
// failed write leaves the old file as it was; models read from a system file are read into a
// model of their own, so the open one stays until the file was read whole.
#include "platform/CString.h"
#include "platform/DateiDaneben.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class CTarveloObjekt;
class UxCSVOutput;

// Writes the file `pfad` through `schreibe`, which writes to the path it is given, beside the
// target, and throws what stops it (an error object of the model, a file, archive or database
// exception, a CSV stream's failure). The file takes the target's place only when it was
// written whole. What stops it comes to the user as one message that names the target and
// the reason, with what the writers said on the way; false then.
bool SchreibeDaneben(const CString& pfad, const std::function<void(const std::string& neu)>& schreibe);

// A CSV file through `schreibe`, as SchreibeDaneben; the stream's messages name the target.
bool SchreibeCsvDaneben(const CString& pfad, const std::function<void(UxCSVOutput&)>& schreibe);

// The model as a system file of the original layout (version 3.0), as SchreibeDaneben; a
// model whose store stops part way writes no file.
bool SchreibeSystemDateiDaneben(CTarveloObjekt* system, const CString& pfad);

using platform::CFehlerSammler;

// The model of a CSV system file, or null after its error was shown. Its note on what a
// water-balance file did not hold waits in sEinleseHinweis for the caller.
std::unique_ptr<CTarveloObjekt> LeseModellCsv(const CString& pfad, double version);
// Shows what the file read did not hold, once the model read is the one open.
void ZeigeEinleseHinweis(const CTarveloObjekt& modell);
