#pragma once
// The file operations the shapefile library reads and writes the dBase tables and the
// shapefiles through. They keep what the system said of a write, a flush, a seek or a close
// that failed, which the library tells in English only, or not at all for a header it writes
// and for the close.
#include <shapefil.h>

#include <string>

namespace platform {

// The library's hooks with these file operations; its error hook stays the default.
SAHooks ShapeHaken();

// The errno of the first write, flush, seek or close through these hooks that failed, or of an
// open that failed, since VergissShapeFehler (in this thread); 0 when none.
int ShapeFehlerNr();
// The path of the file that ShapeFehlerNr is of, as opened.
const std::string& ShapeFehlerDatei();
void VergissShapeFehler();

// The errno of the first write, flush, seek or close of that open file that failed; 0 when
// none. The file must have been opened through ShapeHaken.
int ShapeFehlerNr(SAFile datei);

} // namespace platform
