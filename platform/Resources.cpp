#include "platform/Resources.h"

#include <algorithm>
#include <map>
#include <unordered_map>

namespace platform {
namespace {

struct Table {
    std::string library;
    bool program = false;
    std::map<unsigned, const char*> strings;
    std::map<unsigned, const ImageResource*> images;
};

std::vector<Table>& tables()
{
    static std::vector<Table> t; // in registration (load) order
    return t;
}

// Program tables first, the rest in load order.
template <class F>
auto walk(F&& f) -> decltype(f(tables().front()))
{
    for (const Table& t : tables())
        if (t.program)
            if (auto r = f(t)) return r;
    for (const Table& t : tables())
        if (!t.program)
            if (auto r = f(t)) return r;
    return {};
}

// The text of each id through the chain, made again as each table registers: an element's
// parts load dozens of texts as they are made, and a walk of every table's tree per text
// showed as a tenth of reading a model.
std::unordered_map<unsigned, const char*>& chain()
{
    static std::unordered_map<unsigned, const char*> c;
    return c;
}

void rebuildChain()
{
    auto& c = chain();
    c.clear();
    walk([&c](const Table& t) -> const char* {
        for (const auto& [id, text] : t.strings)
            if (text)
                c.emplace(id, text); // the first in the chain wins
        return nullptr;
    });
}

const Table* named(std::string_view library)
{
    for (const Table& t : tables())
        if (t.library == library) return &t;
    return nullptr;
}

} // namespace

bool RegisterResourceTable(const char* library, bool program, const StringResource* strings,
                           std::size_t stringCount, const ImageResource* images, std::size_t imageCount)
{
    Table t;
    t.library = library;
    t.program = program;
    for (std::size_t i = 0; i < stringCount; ++i) t.strings[strings[i].id] = strings[i].text;
    for (std::size_t i = 0; i < imageCount; ++i) t.images[images[i].id] = &images[i];
    tables().push_back(std::move(t));
    rebuildChain();
    return true;
}

const char* FindString(unsigned id)
{
    const auto& c = chain();
    auto it = c.find(id);
    return it == c.end() ? nullptr : it->second;
}

const char* FindString(std::string_view library, unsigned id)
{
    const Table* t = named(library);
    if (!t) return nullptr;
    auto it = t->strings.find(id);
    return it == t->strings.end() ? nullptr : it->second;
}

const ImageResource* FindImage(unsigned id)
{
    return walk([id](const Table& t) -> const ImageResource* {
        auto it = t.images.find(id);
        return it == t.images.end() ? nullptr : it->second;
    });
}

const ImageResource* FindImage(std::string_view library, unsigned id)
{
    const Table* t = named(library);
    if (!t) return nullptr;
    auto it = t->images.find(id);
    return it == t->images.end() ? nullptr : it->second;
}

namespace {
bool (*drawnImages)(unsigned) = nullptr;
}

void RegisterDrawnImages(bool (*drawn)(unsigned id)) { drawnImages = drawn; }

bool HasImage(unsigned id) { return FindImage(id) || (drawnImages && drawnImages(id)); }

std::vector<std::string> ResourceChain()
{
    std::vector<std::string> names;
    for (const Table& t : tables())
        if (t.program) names.push_back(t.library);
    for (const Table& t : tables())
        if (!t.program) names.push_back(t.library);
    return names;
}

} // namespace platform
