#pragma once
// What the fuzz harnesses, their replay and the hostile-file tests share: a user interface
// that answers every box without a person, and one entry per reader that feeds it the bytes
// of a file. Every entry catches what the reader may raise by design; anything else (a
// crash, a sanitizer report, an exception of another kind) is a finding.
#include "platform/UiServices.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class CTarveloObjekt;

namespace fuzz {

// Answers every message box with its first button (Cancel for retry boxes, so that no
// reader loops) and keeps the texts.
class StillesUi : public platform::UiServices {
public:
    StillesUi();
    ~StillesUi() override;
    StillesUi(const StillesUi&) = delete;
    StillesUi& operator=(const StillesUi&) = delete;

    int MessageBox(const platform::MessageBoxRequest& request) override;
    platform::HintBoxResult HintBox(const platform::HintBoxRequest& request) override;
    CWnd* MainWindow() override { return nullptr; }
    void BeginWaitCursor() override {}
    void EndWaitCursor() override {}
    bool SetClipboard(const std::vector<platform::ClipboardItem>&) override { return false; }
    bool GetClipboard(const std::string&, std::string&) override { return false; }
    void MessagePosted(HWND, UINT, WPARAM, LPARAM) override {}

    std::vector<std::string> texte;

private:
    platform::UiServices* vorher_;
};

// The model a reader is handed, as the program hands it one: a new model of the host (the
// element import's target) or a bare one (the rain gauge's).
enum class Vorlage { keine, neu, leer };

// What a harness does once, before its first input (LLVMFuzzerInitialize): the program's
// profile goes to the process folder and, for a reader of models (host > 0), the first
// model of that host builds the record tables. Under afl-fuzz this happens before the fork
// server starts, so that no input pays for it. A reader that is handed a model gets it
// built here and kept from input to input (VorlageModell).
void Vorbereiten(int host, Vorlage vorlage = Vorlage::keine);

// The model Vorbereiten built. An input that changed it has it built anew before it ends.
CTarveloObjekt& VorlageModell();

// The process-wide state of the model library (host, the file being read, the pollutant
// count, module switches, installed readers, header switches, the profile, the register of
// lists, the read error count): held while one input is read and put back afterwards, so
// that an input meets the state Vorbereiten left, whatever the inputs before it did.
class Zustand {
public:
    Zustand();
    ~Zustand();
    Zustand(const Zustand&) = delete;
    Zustand& operator=(const Zustand&) = delete;

private:
    struct Daten;
    Daten* d_;
};

// A folder of this process for the files a reader needs, made by the first call; removed
// when the process that made it ends (not by the children of a fork server, which share it).
std::string TempDatei(const std::string& name);
void Schreibe(const std::string& pfad, const std::uint8_t* data, std::size_t size);

// One per reader. Each answers 1 when the reader took the file, 0 when it refused it.
// The archive and the element file are read from memory.
int Archiv(const std::uint8_t* data, std::size_t size);     // a model archive (qxd)
int Element(const std::uint8_t* data, std::size_t size);    // a single-element file (qxe)
int CsvAllgemein(const std::string& pfad);                  // the general CSV layout
int CsvWasserbilanz(const std::string& pfad);               // the water-balance layout
int Zuzer(const std::string& pfad);
int Nasim(const std::string& pfad);
int FestFormat(const std::string& param);                   // fixed-column parameter file
// A byte that sizes the drawing, then a bitmap as it stands in memory (no file header).
int Bitmap(const std::uint8_t* data, std::size_t size);
int Gaeb(const std::string& pfad);
int Kriterium(const std::uint8_t* data, std::size_t size);  // a database criteria text
int DBase(const std::string& pfad);
// A byte that picks the rain file's kind, then the file; its header and 40 days are read.
int Regen(const std::uint8_t* data, std::size_t size);

// Writes the bytes to a file of this process and runs the reader on it.
int AusDaten(int (*leser)(const std::string&), const char* name, const std::uint8_t* data, std::size_t size);

// The fixed-column fixtures hold both files: the parameter file, a line "@@DATEN@@", then
// the data file it names. Written apart into the folder of `param`.
void TeileFestFormat(const std::uint8_t* data, std::size_t size, const std::string& param);

} // namespace fuzz
