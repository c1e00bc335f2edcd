#pragma once
// Shapefiles and dBase tables are outside input. Before shapelib opens one, every count and
// offset its headers and index give is held against the bytes the files have: a header
// cannot size an allocation, and no record the files count lies behind their end (a cut
// file is refused, not read with its missing records blank).
#include "platform/CString.h"

#include <string>

namespace platform {

// The main file and its index (native paths). Empty when they fit; otherwise the reason,
// naming the file and the record.
CString CheckShapeFiles(const std::string& shp, const std::string& shx);

// A dBase table (native path): header, columns and records against the file's size.
CString CheckDbfFile(const std::string& dbf);

} // namespace platform
