#pragma once
// Files the documents write go beside their target first and are renamed over it, so a
// failed write leaves the old file as it was; models read from a system file are read into a
// model of their own, so the open one stays until the file was read whole.
#include "platform/CString.h"

#include <functional>
#include <memory>
#include <string>

class CTarveloObjekt;
class UxCSVOutput;

// The temporary file beside `ziel`.
std::string DateiDaneben(const std::string& ziel);

enum class EGeschrieben { Ja, Schreibfehler, Umbenennen };

// Writes a CSV file through `schreibe`. A write error is shown with the path and the partial
// file removed; a failed rename removes the temporary file and is left to the caller to report.
EGeschrieben SchreibeCsvDaneben(const CString& pfad, const std::function<void(UxCSVOutput&)>& schreibe);

// The model as a system file of the original layout (version 3.0). False on any failure;
// the caller reports it.
bool SchreibeSystemDateiDaneben(CTarveloObjekt* system, const CString& pfad);

// The model of a CSV system file, or null after its error was shown. Its note on what a
// water-balance file did not hold waits in sEinleseHinweis for the caller.
std::unique_ptr<CTarveloObjekt> LeseModellCsv(const CString& pfad, double version);
// Shows what the file read did not hold, once the model read is the one open.
void ZeigeEinleseHinweis(const CTarveloObjekt& modell);
