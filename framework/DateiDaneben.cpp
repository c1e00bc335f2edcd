#include "framework/DateiDaneben.h"

#include "base/UxCSV.h"
#include "model/container/TarveloObjekt.h"
#include "model/objects/Fehler.h"
#include "platform/Archive.h"
#include "platform/File.h"
#include "platform/UiServices.h"
#include "platform/Wnd.h"

#include <cstdio>
#include <filesystem>
#include <unistd.h>

namespace {

// The container's notify window while it reads: passes progress on and notes "read done".
class EinleseMelder : public CWnd {
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_USER + 100 && wParam == 6007) fertig = true;
        CWnd* haupt = AfxGetMainWnd();
        return haupt && haupt != this ? haupt->SendMessage(message, wParam, lParam) : 0;
    }
    bool fertig = false;
};

bool Umbenennen(const std::string& neu, const std::string& ziel)
{
    std::error_code ec;
    std::filesystem::rename(neu, ziel, ec);
    if (ec) std::filesystem::remove(neu, ec);
    return !ec;
}

} // namespace

std::string DateiDaneben(const std::string& ziel) { return ziel + ".~" + std::to_string(getpid()); }

EGeschrieben SchreibeCsvDaneben(const CString& pfad, const std::function<void(UxCSVOutput&)>& schreibe)
{
    const std::string ziel = platform::NativePath(static_cast<const char*>(pfad));
    const std::string neu = DateiDaneben(ziel);
    try {
        UxCSVOutput out(neu.c_str(), 0, 0, 0, 1, ';', 0);
        if (!out.is_open()) throw UxCSVOutput::Failure();
        schreibe(out);
        out.close();
        if (out.fail()) throw UxCSVOutput::Failure();
    } catch (UxCSVOutput::Failure&) {
        std::remove(neu.c_str());
        UxString name = pfad;
        CFehler(0, FEHLER_SCHREIBEN, name).Behandlung();
        return EGeschrieben::Schreibfehler;
    } catch (CFehler& fehler) {
        std::remove(neu.c_str());
        // A write error names the temporary file; the user chose the target.
        UxString name = pfad;
        if (fehler.getTyp() == FEHLER_SCHREIBEN) fehler = CFehler(0, FEHLER_SCHREIBEN, name);
        fehler.Behandlung();
        return EGeschrieben::Schreibfehler;
    }
    return Umbenennen(neu, ziel) ? EGeschrieben::Ja : EGeschrieben::Umbenennen;
}

bool SchreibeSystemDateiDaneben(CTarveloObjekt* system, const CString& pfad)
{
    const std::string ziel = platform::NativePath(static_cast<const char*>(pfad));
    const std::string neu = DateiDaneben(ziel);
    CFile file;
    CFileException fehler;
    if (!file.Open(neu.c_str(), CFile::modeCreate | CFile::modeReadWrite, &fehler)) return false;
    try {
        CArchive ar(&file, CArchive::store);
        ar.m_strFileName = pfad;
        if (system) {
            // The original programs read this layout as version 3.0.
            const double version = system->fVersion;
            system->fVersion = 3.0;
            try {
                ar << system;
            } catch (...) {
                system->fVersion = version;
                throw;
            }
            system->fVersion = version;
        }
        ar.Close();
        file.Close();
    } catch (const CException&) {
        file.Abort();
        std::remove(neu.c_str());
        return false;
    }
    return Umbenennen(neu, ziel);
}

std::unique_ptr<CTarveloObjekt> LeseModellCsv(const CString& pfad, double version)
{
    const std::string datei = platform::NativePath(static_cast<const char*>(pfad));
    UxCSVInput in(datei.c_str(), 0, 1, 0, 0, 0);
    if (!in.is_open()) {
        UxString name = pfad;
        CFehler(0, FEHLER_LESEN, name).Behandlung();
        return nullptr;
    }
    EinleseMelder melder;
    std::unique_ptr<CTarveloObjekt> neu;
    try {
        neu = std::make_unique<CTarveloObjekt>(&melder, in, version, 0, CTarveloObjekt::HinweisSpaeter{});
    } catch (CFehler& fehler) {
        fehler.Behandlung();
    }
    in.close();
    if (!neu || !melder.fertig) return nullptr;
    neu->SetNotifyWnd(AfxGetMainWnd());
    return neu;
}

void ZeigeEinleseHinweis(const CTarveloObjekt& modell)
{
    if (!modell.sEinleseHinweis.IsEmpty())
        AfxMessageBox(modell.sEinleseHinweis, MB_OK | MB_ICONINFORMATION);
}
