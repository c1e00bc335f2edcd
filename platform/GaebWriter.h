#pragma once
// Writer of GAEB 90 bill-of-quantities files (fixed 80-column records, exchange phase 81),
// the counterpart of GaebReader. It is used the way the kit it stands in for was: open, the
// header, then for every title or position PosInit, its texts with PutText and the record
// with WritePosition, and Close.
//
// The file is written beside the target and takes the target's name only when Close
// succeeds: a write that fails (a full disk, a quantity that does not fit its field) leaves
// no partial file and the old target as it was. Error() says why.
//
// Texts are code page 1252. A text line longer than its record is wrapped at a blank (cut
// where a word is longer than the record) into further records of the same kind; control
// characters become blanks so that a text can never break the record structure.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct GaebExportHeader {
    int phase = 81;
    char kind = 'K';
    // Item-number mask: '1'..'9' for the title levels, 'P' for the position.
    std::string mask = "11PPPP";
    // The project's designation: its own record behind the header, left out when empty.
    // One line; a longer text is cut to the record's width.
    std::string project;
};

// Characters of the project designation in its record (columns 3-62).
constexpr std::size_t GaebProjectWidth = 60;

struct GaebExportPosition {
    // The title part alone for a title; title and position part for a position, each part
    // in its full length as the mask gives it ("02", "020015").
    std::string itemNumber;
    double quantity = 0; // positions only
    std::string unit;    // positions only, at most four characters
};

constexpr int GaebShortText = 1;
constexpr int GaebLongText = 2;

// Characters of a text line in the short-text and title-text records (columns 3-72) and in
// the long-text record, which is indented by three columns (6-72).
constexpr std::size_t GaebShortTextWidth = 70;
constexpr std::size_t GaebLongTextWidth = 67;

class GaebWriter {
public:
    GaebWriter();
    // An export that was not closed leaves no file behind.
    ~GaebWriter();
    GaebWriter(const GaebWriter&) = delete;
    GaebWriter& operator=(const GaebWriter&) = delete;

    // Creates the temporary file beside `path` (a stored name with backslashes is fine).
    bool Open(const char* path);
    bool WriteHeader(const GaebExportHeader& header);
    // Starts the next title or position: texts given from now on belong to it.
    void PosInit();
    bool PutText(std::string_view line, int kind);
    // A title gets its short text as title text; long text has no place in a title record
    // and is dropped.
    bool WritePosition(const GaebExportPosition& position);
    // Ends open titles and the file and gives it the target's name. false (Error() says why)
    // when anything failed since Open; the temporary file is removed then.
    bool Close();
    // Drops the export: the temporary file is removed, the target stays as it was.
    void Abort();

    bool IsOpen() const;
    const std::string& Error() const;

    // The records a text line takes at the given width.
    static std::vector<std::string> WrapText(std::string_view line, std::size_t width);

private:
    struct Data;
    std::unique_ptr<Data> d_;
};

} // namespace platform
