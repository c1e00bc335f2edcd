#include "base/UxConfiguration.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace {

char* Copy(const std::string& s)
{
    char* p = new char[s.size() + 1];
    std::memcpy(p, s.c_str(), s.size() + 1);
    return p;
}

size_t LineEnd(const std::string& content, size_t begin)
{
    size_t e = content.find('\n', begin);
    return e == std::string::npos ? content.size() : e;
}

size_t NextLine(const std::string& content, size_t begin)
{
    size_t e = content.find('\n', begin);
    return e == std::string::npos ? content.size() : e + 1;
}

} // namespace

UxConfiguration::UxConfiguration()
{
    if (const char* name = std::getenv("UxINI"))
        openFile(name);
}

UxConfiguration::UxConfiguration(const char* fileName)
{
    openFile(fileName);
}

UxConfiguration::~UxConfiguration()
{
    if (stream_.is_open())
        stream_.close();
}

void UxConfiguration::openFile(const char* fileName)
{
    if (!fileName || !*fileName)
        return;
    stream_.open(fileName, std::ios::in | std::ios::out | std::ios::binary);
    if (!stream_.is_open()) {
        std::ofstream create(fileName, std::ios::out | std::ios::binary | std::ios::app);
        if (!create)
            return;
        create.close();
        stream_.open(fileName, std::ios::in | std::ios::out | std::ios::binary);
        if (!stream_.is_open())
            return;
    }
    name_ = fileName;
    open_ = 1;
}

bool UxConfiguration::readAll(std::string& content)
{
    if (!open_)
        return false;
    stream_.clear();
    stream_.seekg(0);
    std::ostringstream out;
    out << stream_.rdbuf();
    content = out.str();
    stream_.clear();
    return true;
}

bool UxConfiguration::replaceAll(const std::string& content)
{
    std::string clean;
    clean.reserve(content.size());
    for (char c : content)
        if (c != '\0')
            clean += c;

    std::string tmpl = name_ + ".XXXXXX";
    int fd = mkstemp(tmpl.data());
    if (fd < 0)
        return false;
    struct stat st {};
    if (stat(name_.c_str(), &st) == 0)
        fchmod(fd, st.st_mode & 07777);
    const char* p = clean.data();
    size_t left = clean.size();
    bool ok = true;
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            ok = false;
            break;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    if (ok && fsync(fd) != 0)
        ok = false;
    if (::close(fd) != 0)
        ok = false;
    if (ok && std::rename(tmpl.c_str(), name_.c_str()) != 0)
        ok = false;
    if (!ok) {
        ::unlink(tmpl.c_str());
        return false;
    }
    stream_.close();
    stream_.clear();
    stream_.open(name_, std::ios::in | std::ios::out | std::ios::binary);
    if (!stream_.is_open()) {
        open_ = 0;
        return false;
    }
    return true;
}

std::string UxConfiguration::headerText(const char* name) const
{
    std::string h;
    if (name[0] != '[')
        h += '[';
    h += name;
    if (h.back() != ']')
        h += ']';
    return h;
}

bool UxConfiguration::findCategorie(const std::string& content, const char* name, size_t& header,
                                    size_t& after) const
{
    if (!open_ || !name || !*name)
        return false;
    std::string h = headerText(name);
    for (size_t pos = 0; pos < content.size(); pos = NextLine(content, pos)) {
        if (content.compare(pos, h.size(), h) == 0) {
            header = pos;
            after = NextLine(content, pos);
            return true;
        }
    }
    return false;
}

bool UxConfiguration::findValueLine(const std::string& content, size_t from, const char* key, size_t& begin,
                                    size_t& end, std::string* value) const
{
    for (size_t pos = from; pos < content.size(); pos = NextLine(content, pos)) {
        if (content[pos] == '[')
            return false;
        size_t lineEnd = LineEnd(content, pos);
        std::string line = content.substr(pos, lineEnd - pos);
        // Lines written with CR LF keep working: the CR is no part of the value.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        size_t eq = line.find('=');
        if (eq == std::string::npos || eq + 1 >= line.size())
            continue;
        if (line.compare(0, eq, key) == 0 && std::strlen(key) == eq) {
            begin = pos;
            end = NextLine(content, pos);
            if (value)
                *value = line.substr(eq + 1);
            return true;
        }
    }
    return false;
}

long UxConfiguration::searchCategorie(const char* name)
{
    std::string content;
    if (!readAll(content))
        return -1;
    size_t header = 0, after = 0;
    if (!findCategorie(content, name, header, after))
        return -1;
    stream_.seekg(static_cast<std::streamoff>(after));
    return static_cast<long>(header);
}

int UxConfiguration::newCategorie(const char* name)
{
    std::string content;
    if (!name || !*name || !readAll(content))
        return 0;
    size_t header = 0, after = 0;
    if (findCategorie(content, name, header, after))
        return 0;
    content += '\n' + headerText(name) + '\n';
    return replaceAll(content) ? 1 : 0;
}

int UxConfiguration::deleteCategorie(const char* name)
{
    std::string content;
    if (!name || !*name || !readAll(content))
        return 0;
    size_t header = 0, after = 0;
    if (!findCategorie(content, name, header, after))
        return 0;
    // Up to the next category header; a '[' inside a value does not end the category.
    size_t end = after;
    while (end < content.size() && content[end] != '[')
        end = NextLine(content, end);
    if (end >= content.size()) {
        end = content.size();
        if (end > header && content[end - 1] == '\n')
            --end; // the file keeps its final line end
    }
    content.erase(header, end - header);
    return replaceAll(content) ? 1 : 0;
}

char* UxConfiguration::getValue(const char* categorie, const char* key)
{
    std::string content;
    if (!key || !readAll(content))
        return nullptr;
    size_t header = 0, after = 0, begin = 0, end = 0;
    std::string value;
    if (!findCategorie(content, categorie, header, after) || !findValueLine(content, after, key, begin, end, &value))
        return nullptr;
    return Copy(value);
}

int UxConfiguration::addValue(const char* categorie, const char* key, const char* value)
{
    std::string content;
    if (!key || !readAll(content))
        return 1;
    size_t header = 0, after = 0, begin = 0, end = 0;
    if (!findCategorie(content, categorie, header, after) || findValueLine(content, after, key, begin, end, nullptr))
        return 1;
    std::string line = std::string(key) + "=" + (value ? value : "") + "\n";
    if (after == content.size() && (content.empty() || content.back() != '\n'))
        line.insert(line.begin(), '\n');
    content.insert(after, line);
    return replaceAll(content) ? 0 : 1;
}

int UxConfiguration::deleteValue(const char* categorie, const char* key)
{
    std::string content;
    if (!readAll(content))
        return 1;
    size_t header = 0, after = 0, begin = 0, end = 0;
    if (!findCategorie(content, categorie, header, after))
        return 1;
    if (key && findValueLine(content, after, key, begin, end, nullptr)) {
        content.erase(begin, end - begin);
        if (!replaceAll(content))
            return 1;
    }
    return 0;
}

int UxConfiguration::setValue(const char* categorie, const char* key, const char* value)
{
    if (deleteValue(categorie, key) == 1)
        return 1;
    return addValue(categorie, key, value);
}

char* UxConfiguration::getProgramPath(const char* name)
{
    return name ? getValue("Programs", name) : nullptr;
}

char* UxConfiguration::getProgramVersion(const char* name)
{
    return name ? getValue("Programs", (std::string(name) + "_Version").c_str()) : nullptr;
}

int UxConfiguration::addProgram(const char* name, const char* version, const char* path)
{
    if (!open_ || !name)
        return 1;
    addValue("Programs", name, path);
    addValue("Programs", (std::string(name) + "_Version").c_str(), version);
    return 0;
}

int UxConfiguration::deleteProgramm(const char* name)
{
    if (!open_ || !name || searchCategorie("Programs") < 0)
        return 1;
    deleteValue("Programs", name);
    deleteValue("Programs", (std::string(name) + "_Version").c_str());
    return 0;
}

char* GetLibrarySetting(const char* key)
{
    if (!key)
        return nullptr;
    std::string env = std::string("Ux") + key;
    if (const char* v = std::getenv(env.c_str()))
        return Copy(v);
    UxConfiguration config;
    return config.getValue("Ux", key);
}
