#pragma once
// A file is written beside its target under a name of its own and takes the target's place
// only once it was written whole: a write that fails, for whatever reason, leaves the old file
// as it was and nothing beside it. Every writer of the program's files goes through this.
#include "platform/CString.h"
#include "platform/UiServices.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

struct SUebernahme;

// Why a file could not be written, in the user's words, for an errno value; empty for 0.
CString DateiFehlerGrund(int fehlerNr);

// A target that is a link is the file it leads to; one that is a device or a pipe cannot be
// replaced and is written in place.
class CDateiDaneben {
public:
    // `ziel` as the program holds paths (code page 1252 or UTF-8, '\' or '/'); `zusatz` ends
    // the name of the file beside, for writers that may have one target twice at a time.
    explicit CDateiDaneben(std::string_view ziel, std::string_view zusatz = {});
    // A file that did not take the target's place goes.
    ~CDateiDaneben();
    CDateiDaneben(const CDateiDaneben&) = delete;
    CDateiDaneben& operator=(const CDateiDaneben&) = delete;

    // The target and the file written beside it, as paths of this system.
    const std::string& Ziel() const { return ziel_; }
    const std::string& Neu() const { return neu_; }

    // Writes `inhalt` as the whole file beside the target; false (the reason kept) when it
    // cannot.
    bool SchreibeGanz(std::string_view inhalt);
    // The file written beside takes the target's place, its bytes on the disk first and with
    // the old file's rights. False
    // when it cannot, or when it was given up: the file beside is gone and FehlerNr says why.
    bool Uebernehmen();
    // The writing failed with `fehlerNr` (errno; 0 when the writer cannot tell): the file
    // beside goes, and nothing takes the target's place. A reason known before stays when
    // none is given.
    void Verwerfen(int fehlerNr = 0);

    bool Uebernommen() const { return uebernommen_; }
    int FehlerNr() const { return fehlerNr_; }
    CString Grund() const { return DateiFehlerGrund(fehlerNr_); }

private:
    friend SUebernahme UebernimmSatz(const std::vector<CDateiDaneben*>& satz);
    std::string ziel_;
    std::string neu_;
    int fehlerNr_ = 0;
    bool uebernommen_ = false;
    bool verworfen_ = false;
    bool direkt_ = false; // written in place
};

// What stopped a set of files from taking its places: `datei` (the target) and `fehlerNr`,
// `index` its place in the set (npos when it was none of them). An old file that could not
// go back to its place is never deleted: `liegtUnter` names each with where it lies now.
struct SUebernahme {
    bool ok = true;
    std::string datei;
    int fehlerNr = 0;
    std::size_t index = static_cast<std::size_t>(-1);
    std::vector<std::pair<std::string, std::string>> liegtUnter;
    // The lines that tell the user where old files lie now; empty when all are in their places.
    CString Verbleib() const;
};

// Files written beside their targets take their places together: the set is brought to the
// disk with one sync, then each file replaces its target, the old one kept beside until all
// stand; when one cannot, every file already placed gives its place back to the old one.
// A file given as `neu` "" means that the target goes with the set.
struct SPlatz {
    std::string neu;
    std::string ziel;
};
SUebernahme SetzeSatzEin(const std::vector<SPlatz>& plaetze);

// The same for files written through CDateiDaneben: all take their targets' places, or none
// does and each is given up (a target that appears twice takes the later file). A file
// given up before stops the set.
SUebernahme UebernimmSatz(const std::vector<CDateiDaneben*>& satz);

// A set of files written into a folder of their own (`entwurf`) takes its place in `ordner`
// together: each replaces what stands there under its name, and the files named in `weg`
// go with them. Either all of that happens, or none of it and `ordner` is as it was. A
// folder under one of those names is never replaced.
SUebernahme UebernimmOrdner(const std::string& ordner, const std::string& entwurf, const std::vector<std::string>& weg);

// Gathers the error boxes shown while a file is read or written, so that a failure comes to
// the user as one message that names the file. Questions and other boxes pass on.
class CFehlerSammler : public platform::UiServices {
public:
    CFehlerSammler();
    ~CFehlerSammler() override;
    CFehlerSammler(const CFehlerSammler&) = delete;
    CFehlerSammler& operator=(const CFehlerSammler&) = delete;

    // Stops gathering; what came until then stays.
    void Beenden();
    const std::vector<platform::MessageBoxRequest>& Gesammelt() const { return gesammelt_; }
    // A text of the writer's own that goes into the message.
    void Dazu(const CString& text);
    // One box: the headline (string id) with the path, then what was gathered.
    void Melde(UINT kopfId, const char* path) const;
    // The boxes of an operation that succeeded after all, as they came.
    void ZeigeNach() const;

    int MessageBox(const platform::MessageBoxRequest& request) override;
    platform::HintBoxResult HintBox(const platform::HintBoxRequest& request) override;
    CWnd* MainWindow() override;
    void BeginWaitCursor() override;
    void EndWaitCursor() override;
    bool SetClipboard(const std::vector<platform::ClipboardItem>& items) override;
    bool GetClipboard(const std::string& format, std::string& data) override;
    void MessagePosted(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    platform::UiServices* vorher_;
    bool aktiv_ = true;
    std::vector<platform::MessageBoxRequest> gesammelt_;
};

} // namespace platform
