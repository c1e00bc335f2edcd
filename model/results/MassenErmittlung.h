#pragma once
// The quantity take-off of a model: one record per model, registered with the container.
// It links the items of the standard bill (built only for host code 3) and fills their
// long texts from GAEB files. With any other host the user builds the bill by hand and
// the take-off touches none of it.
#include "base/UxFilename.h"
#include "model/objects/Objekt.h"

#include <array>

class CMassenTextTitel;

inline constexpr int TYP_MASSENERMITTLUNG = 8751;

class CMassenErmittlung : public CObjekt {
    DECLARE_SERIAL(CMassenErmittlung)
    DECLARE_OBJEKT_STATICS()
public:
    // Titles and items of the standard tree, then the pipe items DN 250, DN 300 and of
    // other sizes that the tree never fills.
    static constexpr int kStandardEintraege = 49;
    static constexpr int kLinks = kStandardEintraege + 3;

    CMassenErmittlung();
    CMassenErmittlung(CTarveloObjekt* model, UxString name);
    CMassenErmittlung(CTarveloObjekt* model, UxCSVInput& in, int art, double version);
    ~CMassenErmittlung() override;

    using CObjekt::operator=;
    virtual CMassenErmittlung& operator=(CMassenErmittlung* quelle);
    void Kopiere(CObjekt* quelle) override;
    void Init1() override;
    void Init2() override;
    void Zuordnen() override { Neu(); }
    void EinfuegeInListe(CTarveloObjekt* model) override;
    // Builds or re-links the standard tree (host code 3 only).
    void Neu() override;
    int CheckData(int code) override;
    int GetEinzelAnzeige(int) override { return 0; }

    // Quantities into the linked standard items; links whose item left the bill are
    // cleared first.
    virtual void Berechne(int bGewaehlt);
    virtual int BerechneAnzahlTitel();

    // Long-text templates (bNeu 0) or a whole bill (bNeu not 0) from a GAEB file; 0 when
    // the file cannot be read.
    int LeseGaebLangTexte(UxFilename datei, int bNeu);

    CMassenTextTitel* GetLink(int i) const { return i >= 0 && i < kLinks ? pLinks[static_cast<size_t>(i)] : nullptr; }
    // Clears every link whose record is no longer in the bill list.
    void PruefeLinks();

    UxString GetTabellenText(int tabelle, int spalte) override;
    void Serialize(CArchive& ar) override;
    void SchreibeObjektKopf(UxCSVOutput& out, int modus) override;
    void SchreibeObjekt(UxCSVOutput& out, int modus) override;

    static void InitTabellen();

private:
    std::array<CMassenTextTitel*, kLinks> pLinks{};
};
