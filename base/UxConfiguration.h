#pragma once
// The library's configuration file: categories "[name]" with lines key=value, and the
// library's own settings (environment "Ux"+KEY, else key KEY in category [Ux] of the file
// named by the environment variable "UxINI").
#include <fstream>
#include <string>

class UxConfiguration {
public:
    // Opens the file named by the environment variable "UxINI"; closed without it.
    UxConfiguration();
    // Opens the given file, creating it empty when missing.
    explicit UxConfiguration(const char* fileName);
    ~UxConfiguration();
    UxConfiguration(const UxConfiguration&) = delete;
    UxConfiguration& operator=(const UxConfiguration&) = delete;

    const char* fileName() const { return open_ ? name_.c_str() : nullptr; }
    std::fstream& stream() { return stream_; }

    // Position of the category's header line, or -1; the stream then stands after it.
    long searchCategorie(const char* name);
    int newCategorie(const char* name);
    int deleteCategorie(const char* name);

    // A new copy of the value (free it with delete[]), or nullptr.
    char* getValue(const char* categorie, const char* key);
    int addValue(const char* categorie, const char* key, const char* value);
    int deleteValue(const char* categorie, const char* key);
    int setValue(const char* categorie, const char* key, const char* value);

    char* getProgramPath(const char* name);
    char* getProgramVersion(const char* name);
    int addProgram(const char* name, const char* version, const char* path);
    int deleteProgramm(const char* name);

private:
    void openFile(const char* fileName);
    bool readAll(std::string& content);
    // Writes the new content to a temporary file beside the file and renames it over the
    // file, so a failure leaves the old file whole.
    bool replaceAll(const std::string& content);
    std::string headerText(const char* name) const;
    // Byte offsets of the category's header line and of the line after it; false when none.
    bool findCategorie(const std::string& content, const char* name, size_t& header, size_t& after) const;
    // Offsets of the first line of the category with this key and a value.
    bool findValueLine(const std::string& content, size_t from, const char* key, size_t& begin, size_t& end,
                       std::string* value) const;

    int open_ = 0;
    std::fstream stream_;
    std::string name_;
};

// The library setting KEY (a new copy, free it with delete[]), or nullptr.
char* GetLibrarySetting(const char* key);
