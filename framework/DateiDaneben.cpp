#include "framework/DateiDaneben.h"

#include "base/UxCSV.h"
#include "model/container/TarveloObjekt.h"
#include "model/objects/Fehler.h"
#include "platform/Archive.h"
#include "platform/DateiDaneben.h"
#include "platform/Dao.h"
#include "platform/File.h"
#include "platform/UiServices.h"
#include "platform/Wnd.h"

#include <cerrno>
#include <fstream>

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

constexpr UINT IDS_FEHLER_SCHREIBEN = 5020; // "Fehler beim Schreiben auf Datei: "

// What stopped the model's store: its own message was shown (and gathered) already.
struct SpeicherAbbruch {};

} // namespace

// ---- Writing beside the target

bool SchreibeDaneben(const CString& pfad, const std::function<void(const std::string& neu)>& schreibe)
{
    platform::CDateiDaneben datei(static_cast<const char*>(pfad));
    CFehlerSammler sammler;
    try {
        schreibe(datei.Neu());
        if (datei.Uebernehmen()) {
            sammler.Beenden();
            sammler.ZeigeNach();
            return true;
        }
    } catch (CFehler& fehler) {
        datei.Verwerfen();
        fehler.Behandlung();
    } catch (const CFileException& e) {
        datei.Verwerfen(e.m_lOsError > 0 ? static_cast<int>(e.m_lOsError) : 0);
        if (datei.FehlerNr() == 0) sammler.Dazu(e.GetErrorMessage());
    } catch (const CException& e) {
        datei.Verwerfen();
        sammler.Dazu(e.GetErrorMessage());
    } catch (const CDaoException& e) {
        datei.Verwerfen(e.m_pErrorInfo ? static_cast<int>(e.m_pErrorInfo->m_lSystemFehler) : 0);
        if (datei.FehlerNr() == 0) sammler.Dazu(e.m_pErrorInfo ? e.m_pErrorInfo->m_strDescription : CString(e.what()));
    } catch (SpeicherAbbruch&) {
        datei.Verwerfen();
    }
    sammler.Dazu(datei.Grund());
    sammler.Beenden();
    sammler.Melde(IDS_FEHLER_SCHREIBEN, pfad);
    return false;
}

bool SchreibeCsvDaneben(const CString& pfad, const std::function<void(UxCSVOutput&)>& schreibe)
{
    return SchreibeDaneben(pfad, [&](const std::string& neu) {
        auto fehler = [&pfad](int nr) { return CFileException(CFileException::ErrnoToCause(nr), nr, pfad); };
        std::filebuf datei;
        if (!datei.open(neu, std::ios::out | std::ios::trunc | std::ios::binary)) throw fehler(errno);
        // The stream's messages name the file the user chose, not the one written beside it.
        UxCSVOutput out(datei, pfad, 0, 0, 1, ';', 0);
        try {
            schreibe(out);
            out.flush();
        } catch (UxCSVOutput::Failure&) {
            throw fehler(errno);
        } catch (CFehler&) {
            // A writer that met the stream's failure tells it as an error of the file alone.
            if (out.fail()) throw fehler(errno);
            throw;
        }
        if (out.fail() || !datei.close()) throw fehler(errno);
    });
}

bool SchreibeSystemDateiDaneben(CTarveloObjekt* system, const CString& pfad)
{
    return SchreibeDaneben(pfad, [&](const std::string& neu) {
        CFile file(neu.c_str(), CFile::modeCreate | CFile::modeWrite);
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
            // The container said what stopped it; a part of the model is no model.
            if (system->bSpeicherFehler) throw SpeicherAbbruch();
        }
        ar.Close();
        file.Close();
    });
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
