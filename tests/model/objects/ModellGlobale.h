#pragma once
// The model library's process-wide state (host code, the file being read or written, the
// pollutant count, readers installed by the formats, the output folder, module switches, the
// record classes' header switches, the program's profile, which a model writes when it goes): a
// ModellGlobale puts all of it back when it goes. The test program holds one around every
// test; a fixture that changes the state holds its own as well.
#include "model/container/TarveloObjekt.h"
#include "model/infiltration/Becken.h"
#include "model/objects/AusgabePfad.h"
#include "model/objects/Global.h"
#include "model/quality/StoffG.h"
#include "model/retention/Gruendach.h"
#include "platform/Number.h"
#include "platform/Profile.h"

#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

class ModellGlobale {
public:
    ModellGlobale()
    {
        for (int a = 0; a < CTarveloObjekt::AnzahlLeser; ++a) {
            const auto art = static_cast<CTarveloObjekt::ELeser>(a);
            leser_[a] = CTarveloObjekt::SetzeLeser(art, nullptr);
            CTarveloObjekt::SetzeLeser(art, leser_[a]);
        }
    }
    ~ModellGlobale()
    {
        iCallingProgramm_g = host_;
        fVersionsNummerDatei_g = version_;
        iHostcodeDatei_g = hostDatei_;
        iErweiterungDatei_g = erweiterung_;
        iAnzahlStoffe_g = stoffe_;
        CBecken::iAnzStoffeDatei = stoffeDatei_;
        CGruendach::iHostcodeDatei = hostGruendach_;
        SetzeAusgabeOrdner(ausgabeOrdner_);
        for (int a = 0; a < CTarveloObjekt::AnzahlLeser; ++a)
            CTarveloObjekt::SetzeLeser(static_cast<CTarveloObjekt::ELeser>(a), leser_[a]);
        for (size_t i = 0; i < kModule.size(); ++i)
            *kModule[i] = module_[i];
        platform::SetDecimalChar(dezimal_);
        const std::vector<int*> koepfe = AusgabeKoepfe();
        for (size_t i = 0; i < koepfe.size(); ++i)
            *koepfe[i] = koepfe_[i];
        platform::CProfile& profil = platform::AppProfile();
        bool laden = false;
        if (profil.Path() != profilPfad_) {
            profil.SetPath(profilPfad_);
            laden = true;
        }
        std::error_code ec;
        // Most tests leave the file as it was: then it is neither written nor read again.
        if (profilInhalt_ != ProfilInhalt(profilPfad_)) {
            if (profilInhalt_)
                std::ofstream(profilPfad_, std::ios::binary | std::ios::trunc) << *profilInhalt_;
            else
                std::filesystem::remove(profilPfad_, ec);
            laden = true;
        }
        if (laden)
            profil.Reload();
    }
    ModellGlobale(const ModellGlobale&) = delete;
    ModellGlobale& operator=(const ModellGlobale&) = delete;

private:
    // Read twice for every test and every fuzzed input: without a stream's buffer.
    static std::optional<std::string> ProfilInhalt(const std::filesystem::path& pfad)
    {
        const int fd = ::open(pfad.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            return std::nullopt;
        std::string inhalt;
        char block[4096];
        for (ssize_t n; (n = ::read(fd, block, sizeof block)) > 0;)
            inhalt.append(block, static_cast<std::size_t>(n));
        ::close(fd);
        return inhalt;
    }

    // bAusgabeKopf of every record class: a record writes its header while it is set.
    static std::vector<int*> AusgabeKoepfe();

    static constexpr std::array<int*, 11> kModule = {
        &CTarveloObjekt::bGuete,       &CTarveloObjekt::bKlaer,        &CTarveloObjekt::bNatur,
        &CTarveloObjekt::bSewsys,      &CTarveloObjekt::bTemp,         &CTarveloObjekt::bTovraGuete,
        &CTarveloObjekt::bTovraKlaer,  &CTarveloObjekt::bTovraNatur,   &CTarveloObjekt::bTovraSewsys,
        &CTarveloObjekt::iASMModellTyp, &CTarveloObjekt::iGueteModellTyp};

    int host_ = iCallingProgramm_g;
    double version_ = fVersionsNummerDatei_g;
    int hostDatei_ = iHostcodeDatei_g;
    int erweiterung_ = iErweiterungDatei_g;
    int stoffe_ = iAnzahlStoffe_g;
    int stoffeDatei_ = CBecken::iAnzStoffeDatei;
    int hostGruendach_ = CGruendach::iHostcodeDatei;
    std::string ausgabeOrdner_ = GetAusgabeOrdner();
    std::array<CTarveloObjekt::LeseFunktion, CTarveloObjekt::AnzahlLeser> leser_{};
    std::array<int, kModule.size()> module_ = [] {
        std::array<int, kModule.size()> m{};
        for (size_t i = 0; i < kModule.size(); ++i)
            m[i] = *kModule[i];
        return m;
    }();
    char dezimal_ = platform::DecimalChar();
    std::filesystem::path profilPfad_ = platform::AppProfile().Path();
    std::optional<std::string> profilInhalt_ = ProfilInhalt(profilPfad_);
    std::vector<int> koepfe_ = [] {
        std::vector<int> k;
        for (int* kopf : AusgabeKoepfe())
            k.push_back(*kopf);
        return k;
    }();
};
