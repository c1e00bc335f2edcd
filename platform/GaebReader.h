#pragma once
// Reader of GAEB bill-of-quantities files in both forms they come in: GAEB 90 (fixed
// 80-column records, ".d81") and GAEB DA XML 3.x (".x81"). The content decides the form,
// not the file's name. The whole file is checked when it is opened, so a broken or
// truncated file is refused before a single record has been handed out.
//
// Item numbers come in the form of the file's item-number mask: every title level and the
// position part with their full lengths, numeric parts padded with leading zeros, so that
// with a mask of two title and four position characters position 12 of title 3 reads
// "030012". Texts are code page 1252, one line per entry, without trailing blanks.
#include <memory>
#include <string>
#include <vector>

namespace platform {

struct GaebHeader {
    int titleLength = 0;    // characters of all title levels of the item-number mask
    int positionLength = 0; // characters of the position part
    std::string project;    // the project's designation; empty when the file names none
};

// Record kinds, as the bill's reader knows them.
constexpr int GaebTitleRecord = 1;    // a title of the first level
constexpr int GaebSubTitleRecord = 2; // a title of a lower level
constexpr int GaebPositionRecord = 4;

struct GaebRecord {
    int kind = 0;
    std::string itemNumber;
    double quantity = 0; // positions only
    std::string unit;    // positions only
    std::vector<std::string> shortText;
    std::vector<std::string> longText; // positions only
};

class GaebReader {
public:
    GaebReader();
    ~GaebReader();
    GaebReader(const GaebReader&) = delete;
    GaebReader& operator=(const GaebReader&) = delete;

    // Reads and checks the whole file (a stored name with backslashes is fine). false when
    // it cannot be read or is no complete GAEB file; Error() says why.
    bool Open(const char* path);
    // The mask lengths; false (Error() says why) when the file has no usable mask.
    bool ReadHeader(GaebHeader& header);
    // The next title or position record in file order; false after the last one.
    bool NextRecord(GaebRecord& record);
    void Close();

    bool IsOpen() const;
    // Why the last Open or ReadHeader failed, code page 1252; empty after success.
    const std::string& Error() const;

private:
    struct Data;
    std::unique_ptr<Data> d_;
};

} // namespace platform
