#pragma once
// A command line as words, from which options are taken out one by one.
#include <string>
#include <vector>

class UxArgv {
public:
    // The running program's arguments (each argument one word, as the process received it).
    UxArgv();
    // The words of a command text; its first word (the program) is replaced by the path of
    // the running program.
    explicit UxArgv(const char* commandLine);

    int count() const { return count_; }
    // Entry 0 is the path of the running program; nullptr outside 0..count.
    char* operator[](int i) const;
    int checkOption(const char* name);
    // The word after the option is taken too; value then points to it, else to "".
    int checkOption(const char* name, char** value);

private:
    int find(const char* name) const;
    void removeAt(int i);

    int count_ = 0;
    std::vector<std::string> words_; // never changed after construction: entries point into it
    std::vector<char*> table_;
};
