#pragma once
// Helpers shared by catchments, soil columns and land uses; not part of their interface.
#include "base/UxString.h"

#include <optional>
#include <string>
#include <vector>

class UxCSVInput;

namespace gebiet {

// The fields appended behind an original CSV record, read when they are present: files
// of the original layout end before them.
class CAnhang {
public:
    explicit CAnhang(UxCSVInput& in);
    size_t size() const { return cFelder.size(); }
    // Each answers false (and leaves the target) when field i is missing or no number.
    bool Zahl(size_t i, double& wert) const;
    bool Ganz(size_t i, int& wert) const;
    bool Text(size_t i, UxString& wert) const;

private:
    std::vector<UxString> cFelder;
};

// An information box.
void Meldung(const std::string& text);

// A number in either decimal character ('.' or ','); empty text is no number.
std::optional<double> ParseZahl(const UxString& text);
// A number formatted with printf's format and '.' as decimal character.
UxString Format(const char* format, double wert);

} // namespace gebiet
