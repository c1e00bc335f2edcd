#pragma once
// The resource chain: string tables and images of the program and of each library,
// looked up by id. By default the program's table comes first, then the libraries'
// in the order they were loaded; a lookup may also name one library's own table.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct StringResource {
    unsigned id;
    const char* text; // code page 1252
};

struct ImageResource {
    unsigned id;
    const char* name; // file name it was made from, for its format
    const unsigned char* data;
    unsigned long size;
};

// Called by the generated tables at load time; returns true.
bool RegisterResourceTable(const char* library, bool program, const StringResource* strings,
                           std::size_t stringCount, const ImageResource* images, std::size_t imageCount);

// The text of an id through the chain; nullptr when no table has it.
const char* FindString(unsigned id);
// The text of an id in one library's own table only; nullptr when it has none.
const char* FindString(std::string_view library, unsigned id);

const ImageResource* FindImage(unsigned id);
const ImageResource* FindImage(std::string_view library, unsigned id);

// The user-interface layer draws pictures of its own for some ids; it names them here.
void RegisterDrawnImages(bool (*drawn)(unsigned id));
// True when an image of that id can be drawn: a table holds it or the drawn pictures have it.
bool HasImage(unsigned id);

// Names of the registered tables in lookup order (program first).
std::vector<std::string> ResourceChain();

} // namespace platform
