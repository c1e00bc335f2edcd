#pragma once
// A trace log: its directory (setting DIR) and level (setting TRACE) come from the library
// settings; messages up to the level are written as lines.
#include <cstdio>

class UxLogfile {
public:
    // name: the log's name; an extension is replaced by ".log". nullptr gives a closed log.
    explicit UxLogfile(const char* name);
    ~UxLogfile();
    UxLogfile(const UxLogfile&) = delete;
    UxLogfile& operator=(const UxLogfile&) = delete;

    int printf(int level, const char* format, ...) __attribute__((format(printf, 3, 4)));
    int setTracelevel(int level);
    int getTracelevel() const { return level_; }

private:
    void writeLine(const char* text);

    int level_ = -1;
    int headerPending_ = 0;
    std::FILE* file_ = nullptr;
};
