#pragma once
// A settling parameter set: per pollutant slot a settling curve (removed fraction over the
// surface load in m/h, kind 0, or over the retention time in h, kind 1) and a filtration
// fraction for soil filters. Basins name the set they use and find it in "StoffAbsetzListe".
#include "model/objects/Objekt.h"
#include "model/quality/StoffG.h"
#include "model/rain/Kennlinie.h"

#include <array>

class CStoffAbsetz : public CObjekt {
    DECLARE_SERIAL(CStoffAbsetz)
    DECLARE_OBJEKT_STATICS()
public:
    CStoffAbsetz();
    CStoffAbsetz(CTarveloObjekt* model, UxString name);
    CStoffAbsetz(CTarveloObjekt* model, UxCSVInput& in, int kosim, double version);
    CStoffAbsetz(CTarveloObjekt* model, CStoffAbsetz* quelle);
    ~CStoffAbsetz() override;

    CKennlinie* GetKennlinie(int i) { return i >= 0 && i < MAX_STOFFE ? &cAbsetzKennlinie[static_cast<size_t>(i)] : nullptr; }
    int GetKennlinienTyp(int i) const { return i >= 0 && i < MAX_STOFFE ? iKennlinienTyp[static_cast<size_t>(i)] : 0; }
    void SetKennlinienTyp(int i, int typ) { if (i >= 0 && i < MAX_STOFFE) iKennlinienTyp[static_cast<size_t>(i)] = typ; }
    double GetFiltrationBodenfilter(int i) const
    {
        return i >= 0 && i < MAX_STOFFE ? fFiltrationBodenfilter[static_cast<size_t>(i)] : 0.0;
    }
    void SetFiltrationBodenfilter(int i, double f) { if (i >= 0 && i < MAX_STOFFE) fFiltrationBodenfilter[static_cast<size_t>(i)] = f; }

    void Init1() override;
    void InitFelder();
    void Init2() override;
    void Neu() override;
    void Zuordnen() override;
    void UmbenennenKL();
    int CheckData(int code) override;
    void Kopiere(CObjekt* quelle) override;
    void EinfuegeInListe(CTarveloObjekt* model) override;
    void LoescheAusListe() override;
    virtual CStoffAbsetz& operator=(CStoffAbsetz* quelle);
    int GetEinzelAnzeige(int) override { return 0; }

    DECLARE_SATZ_OPERATIONEN()
    static void InitTabellen();
    DECLARE_DB_OPERATIONEN()
    void InitAnzeige(int tabelle, CTarveloObjekt* model) override;
    UxString GetTabellenText(int tabelle, int spalte) override;

private:
    // Curve name of slot i: set, "_", pollutant and the suffix.
    UxString KennlinienName(int i, bool mitEndung) const;
    void Standardkennlinien();
    // The name, kinds and curves written behind the fractions; absent in older files.
    void LeseZusatz(UxCSVInput& in);

    std::array<CKennlinie, MAX_STOFFE> cAbsetzKennlinie;
    std::array<int, MAX_STOFFE> iKennlinienTyp{};
    std::array<double, MAX_STOFFE> fFiltrationBodenfilter{};
};
