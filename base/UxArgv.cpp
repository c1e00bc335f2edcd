#include "base/UxArgv.h"

#include "platform/Process.h"

#include <cctype>
#include <cstring>
#include <fstream>
#include <iterator>

namespace {

std::vector<std::string> Split(const char* text)
{
    std::vector<std::string> words;
    std::string word;
    for (const char* p = text; p && *p; ++p) {
        if (std::isspace(static_cast<unsigned char>(*p))) {
            if (!word.empty())
                words.push_back(std::move(word));
            word.clear();
        } else {
            word += *p;
        }
    }
    if (!word.empty())
        words.push_back(std::move(word));
    return words;
}

} // namespace

UxArgv::UxArgv()
{
    words_.push_back(platform::ModulePath());
    std::ifstream in("/proc/self/cmdline", std::ios::binary);
    std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    size_t pos = 0;
    while (pos < all.size()) {
        size_t end = all.find('\0', pos);
        if (end == std::string::npos)
            end = all.size();
        words_.push_back(all.substr(pos, end - pos));
        pos = end + 1;
    }
    count_ = static_cast<int>(words_.size()) - 1;
    for (std::string& w : words_)
        table_.push_back(w.data());
}

UxArgv::UxArgv(const char* commandLine)
{
    words_.push_back(platform::ModulePath());
    std::vector<std::string> words = Split(commandLine);
    for (size_t i = 1; i < words.size(); ++i)
        words_.push_back(std::move(words[i]));
    count_ = static_cast<int>(words_.size()) - 1;
    for (std::string& w : words_)
        table_.push_back(w.data());
}

char* UxArgv::operator[](int i) const
{
    if (i < 0 || i > count_)
        return nullptr;
    return table_[static_cast<size_t>(i)];
}

int UxArgv::find(const char* name) const
{
    if (!name)
        return -1;
    for (int i = 1; i <= count_; ++i)
        if (std::strcmp(table_[static_cast<size_t>(i)], name) == 0)
            return i;
    return -1;
}

void UxArgv::removeAt(int i)
{
    table_.erase(table_.begin() + i);
    --count_;
}

int UxArgv::checkOption(const char* name)
{
    int i = find(name);
    if (i < 0)
        return 0;
    removeAt(i);
    return 1;
}

int UxArgv::checkOption(const char* name, char** value)
{
    static char empty[1] = "";
    int i = find(name);
    if (value)
        *value = empty;
    if (i < 0)
        return 0;
    removeAt(i);
    if (i <= count_) {
        if (value)
            *value = table_[static_cast<size_t>(i)];
        removeAt(i);
    }
    return 1;
}
