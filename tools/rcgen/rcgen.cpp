// Turns a library's string tables and images into a C++ source that registers them
// in the resource chain at load time. The texts are emitted as narrow literals, so the
// compiler's execution character set (code page 1252) gives them their bytes.
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::string cLiteral(const std::string& text, const std::string& where)
{
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '\\') {
            char n = i + 1 < text.size() ? text[i + 1] : '\0';
            if (n == 'n' || n == 't' || n == '\\' || n == 'r') {
                out += '\\';
                out += n;
                ++i;
                continue;
            }
            std::cerr << where << ": a lone backslash is written as \\\\\n";
            std::exit(1);
        }
        if (c == '"') {
            out += "\\\"";
            continue;
        }
        if (c == '?') { // no trigraphs
            out += "\\?";
            continue;
        }
        out += c;
    }
    return out;
}

std::string symbolFor(const std::string& library)
{
    std::string s;
    for (char c : library)
        s += (std::isalnum(static_cast<unsigned char>(c)) ? c : '_');
    return s;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 4) {
        std::cerr << "usage: rcgen <library> <library|program> <out.cpp> --texts files... --images files...\n";
        return 2;
    }
    std::string library = argv[1];
    bool program = std::string(argv[2]) == "program";
    std::string outName = argv[3];
    std::vector<std::string> texts, images;
    std::vector<std::string>* into = nullptr;
    for (int i = 4; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--texts") into = &texts;
        else if (a == "--images") into = &images;
        else if (into) into->push_back(a);
    }

    std::map<unsigned, std::string> strings;
    for (const auto& file : texts) {
        std::ifstream in(file, std::ios::binary);
        if (!in) {
            std::cerr << file << ": cannot be read\n";
            return 1;
        }
        std::string line;
        int lineNo = 0;
        while (std::getline(in, line)) {
            ++lineNo;
            if (!line.empty() && line.back() == '\r') line.pop_back();
            size_t p = line.find_first_not_of(" \t");
            if (p == std::string::npos || line[p] == '#') continue;
            size_t e = line.find_first_of(" \t", p);
            std::string idText = line.substr(p, e == std::string::npos ? std::string::npos : e - p);
            char* end = nullptr;
            unsigned long id = std::strtoul(idText.c_str(), &end, 10);
            std::string where = file + ":" + std::to_string(lineNo);
            if (!end || *end != '\0' || idText.empty()) {
                std::cerr << where << ": a line begins with a numeric id\n";
                return 1;
            }
            std::string text = e == std::string::npos ? std::string() : line.substr(e + 1);
            std::string literal = cLiteral(text, where);
            // Several files may name a shared text; they must agree on it.
            if (strings.count(id) && strings[id] != literal) {
                std::cerr << where << ": id " << id << " is defined twice with different texts\n";
                return 1;
            }
            strings[id] = literal;
        }
    }

    std::ostringstream o;
    std::string sym = symbolFor(library);
    o << "// Generated from resources/" << library << "/ - do not edit.\n"
      << "#include \"platform/Resources.h\"\n\nnamespace {\n\n"
      << "const platform::StringResource kStrings[] = {\n";
    for (const auto& [id, text] : strings)
        o << "    {" << id << "u, \"" << text << "\"},\n";
    if (strings.empty()) o << "    {0u, \"\"},\n";
    o << "};\n\n";

    size_t imageCount = 0;
    for (const auto& file : images) {
        std::string base = file.substr(file.find_last_of('/') + 1);
        char* end = nullptr;
        unsigned long id = std::strtoul(base.c_str(), &end, 10);
        if (end == base.c_str() || *end != '_') {
            std::cerr << file << ": image files are named <id>_<name>.<ext>\n";
            return 1;
        }
        std::ifstream in(file, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        o << "const unsigned char kImage" << imageCount << "[] = {";
        for (size_t i = 0; i < bytes.size(); ++i) {
            if (i % 20 == 0) o << "\n   ";
            o << ' ' << static_cast<unsigned>(static_cast<unsigned char>(bytes[i])) << ',';
        }
        if (bytes.empty()) o << "0";
        o << "\n};\n";
        std::string ext = base.substr(base.find_last_of('.') + 1);
        o << "const char kImageName" << imageCount << "[] = \"" << cLiteral(base, file) << "\";\n";
        o << "// id " << id << "\n";
        o << "constexpr unsigned kImageId" << imageCount << " = " << id << "u;\n";
        o << "constexpr unsigned long kImageSize" << imageCount << " = " << bytes.size() << "ul;\n";
        ++imageCount;
    }
    o << "\nconst platform::ImageResource kImages[] = {\n";
    for (size_t i = 0; i < imageCount; ++i)
        o << "    {kImageId" << i << ", kImageName" << i << ", kImage" << i << ", kImageSize" << i << "},\n";
    if (imageCount == 0) o << "    {0u, \"\", nullptr, 0ul},\n";
    o << "};\n\n"
      << "const bool kRegistered = platform::RegisterResourceTable(\"" << library << "\", "
      << (program ? "true" : "false") << ", kStrings, " << strings.size() << ", kImages, " << imageCount
      << ");\n\n} // namespace\n\n"
      << "// Referenced by the library so that a static link keeps this table.\n"
      << "bool kalvenaResources_" << sym << "() { return kRegistered; }\n";

    std::string text = o.str();
    std::ifstream old(outName, std::ios::binary);
    std::string oldText((std::istreambuf_iterator<char>(old)), std::istreambuf_iterator<char>());
    if (oldText == text) return 0;
    std::ofstream out(outName, std::ios::binary);
    out << text;
    return out ? 0 : 1;
}
