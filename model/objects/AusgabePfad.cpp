#include "model/objects/AusgabePfad.h"

#include "base/UxFilename.h"
#include "model/container/TarveloObjekt.h"
#include "model/objects/Fehler.h"
#include "platform/File.h"
#include "platform/UiServices.h"

#include <cctype>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

std::string sAusgabeOrdner_g;

constexpr UINT IDS_AUSSERHALB = 5790; // "Die Ausgabedatei %1 liegt außerhalb ..."
constexpr UINT IDS_UNZULAESSIG = 5791; // "Der Name der Ausgabedatei %1 verlässt ..."

bool HatLaufwerk(const std::string& s)
{
    return s.size() >= 2 && std::isalpha(static_cast<unsigned char>(s[0])) && s[1] == ':';
}

// Whether `pfad` (normalised) lies in `ordner` (normalised) or below it.
bool LiegtIn(const fs::path& pfad, const fs::path& ordner)
{
    auto p = pfad.begin();
    for (auto o = ordner.begin(); o != ordner.end(); ++o, ++p) {
        if (o->empty() && std::next(o) == ordner.end())
            return true; // trailing separator of the folder
        if (p == pfad.end() || *p != *o)
            return false;
    }
    return true;
}

[[noreturn]] void Fehler(UINT id, const UxString& name)
{
    CString text = UxString(id);
    if (text.IsEmpty())
        text = "%1";
    text.Replace("%1", name);
    UxString t(text);
    throw CFehler(0, FEHLER_SCHREIBEN, t);
}

} // namespace

void SetzeAusgabeOrdner(const std::string& ordner)
{
    sAusgabeOrdner_g = ordner;
}

std::string GetAusgabeOrdner()
{
    return sAusgabeOrdner_g;
}

std::string AusgabeOrdner(const CTarveloObjekt* model)
{
    if (!sAusgabeOrdner_g.empty())
        return platform::NativePath(sAusgabeOrdner_g);
    if (model) {
        UxFilename datei = model->cDatei;
        std::string pfad = platform::NativePath(static_cast<const char*>(datei.GetPath()));
        if (HatLaufwerk(pfad))
            pfad.erase(0, 2);
        if (!pfad.empty())
            return pfad;
    }
    std::error_code ec;
    fs::path aktuell = fs::current_path(ec);
    return ec ? std::string(".") : aktuell.string();
}

std::string AusgabePfad(const CTarveloObjekt* model, const UxString& name)
{
    std::string roh = static_cast<const char*>(UxString(name).Trim());
    if (roh.empty())
        Fehler(IDS_UNZULAESSIG, name);
    std::string pfad = platform::NativePath(roh);
    std::error_code ec;
    fs::path ordner = fs::absolute(fs::path(AusgabeOrdner(model)), ec).lexically_normal();
    if (HatLaufwerk(pfad)) {
        // A drive of the Windows program: only the file name is meaningful here.
        fs::path datei = fs::path(pfad.substr(2)).filename();
        if (datei.empty())
            Fehler(IDS_UNZULAESSIG, name);
        return (ordner / datei).string();
    }
    fs::path p(pfad);
    if (p.is_absolute()) {
        fs::path normal = p.lexically_normal();
        if (LiegtIn(normal, ordner))
            return normal.string();
        CString frage = UxString(IDS_AUSSERHALB);
        if (frage.IsEmpty())
            frage = "%1";
        frage.Replace("%1", normal.string().c_str());
        platform::MessageBoxRequest box;
        box.text = frage;
        box.style = MB_YESNO | MB_ICONQUESTION;
        box.stringId = IDS_AUSSERHALB;
        if (platform::ShowMessageBox(box) == IDYES)
            return normal.string();
        if (normal.filename().empty())
            Fehler(IDS_UNZULAESSIG, name);
        return (ordner / normal.filename()).string();
    }
    fs::path normal = (ordner / p).lexically_normal();
    if (!LiegtIn(normal, ordner) || normal.filename().empty())
        Fehler(IDS_UNZULAESSIG, name);
    return normal.string();
}
