#include "model/rain/KostraKarten.h"

#include "model/rain/KostraBild.h"
#include "platform/Resources.h"

namespace {

CString Text(unsigned id)
{
    const char* s = platform::FindString("hydrenta", id);
    return s ? CString(s) : CString();
}

// The maps of the library's resources. All twelve are decoded in the constructor, so a
// map is loaded once for the life of the program and nothing changes afterwards.
class CKostraEingebetteteKarten : public CKostraKartenQuelle {
public:
    CKostraEingebetteteKarten()
    {
        for (int k = 0; k < KOSTRA_ANZ_KARTEN; ++k) {
            const platform::ImageResource* bild = platform::FindImage("hydrenta", KostraKarten_g[k].id);
            if (!bild || !bild->data) {
                grund_[k] = Text(5947);
            } else if (bilder_[k].Lese(bild->data, bild->size, grund_[k])
                       && (bilder_[k].GetBreite() != KOSTRA_BREITE || bilder_[k].GetHoehe() != KOSTRA_HOEHE)) {
                grund_[k].Format(Text(5946), bilder_[k].GetBreite(), bilder_[k].GetHoehe(), KOSTRA_BREITE,
                                 KOSTRA_HOEHE);
                bilder_[k] = CKostraBild();
            }
        }
    }

    bool GetFarbe(int karte, int x, int y, KostraFarbe& farbe, CString& fehler) override
    {
        if (karte < 0 || karte >= KOSTRA_ANZ_KARTEN) return false;
        if (bilder_[karte].IsLeer()) {
            fehler.Format(Text(IDS_KOSTRA_KARTE_FEHLT), KostraKarten_g[karte].name, KostraKarten_g[karte].id,
                          grund_[karte].c_str());
            return false;
        }
        farbe = bilder_[karte].GetPixel(x, y);
        return true;
    }

private:
    std::array<CKostraBild, KOSTRA_ANZ_KARTEN> bilder_;
    std::array<CString, KOSTRA_ANZ_KARTEN> grund_;
};

} // namespace

std::optional<double> KostraKlassenwert(int karte, KostraFarbe farbe)
{
    if (karte < 0 || karte >= KOSTRA_ANZ_KARTEN) return std::nullopt;
    for (const KostraKlasse& klasse : KostraFarbtabelle_g) {
        if (klasse.farbe == farbe) {
            double wert = klasse.wert[karte];
            if (wert == KOSTRA_KEINE_KLASSE) return std::nullopt;
            return wert;
        }
    }
    return std::nullopt;
}

CKostraKartenQuelle& KostraEingebetteteKarten()
{
    static CKostraEingebetteteKarten karten;
    return karten;
}

bool KostraKlassenwerte(int x, int y, std::array<double, KOSTRA_ANZ_KARTEN>& werte, CString& fehler,
                        CKostraKartenQuelle& quelle)
{
    if (x < 0 || y < 0 || x >= KOSTRA_BREITE || y >= KOSTRA_HOEHE) {
        fehler.Format(Text(IDS_KOSTRA_AUSSERHALB), x, y, KOSTRA_BREITE - 1, KOSTRA_HOEHE - 1);
        return false;
    }
    // Collected apart so that a failure on any map leaves the caller's depths as they were.
    std::array<double, KOSTRA_ANZ_KARTEN> neu{};
    for (int k = 0; k < KOSTRA_ANZ_KARTEN; ++k) {
        KostraFarbe farbe;
        CString grund;
        if (!quelle.GetFarbe(k, x, y, farbe, grund)) {
            fehler = grund;
            return false;
        }
        // White is no data: depths of 0 would only make the statistics fail later.
        if (farbe == KOSTRA_WEISS) {
            fehler.Format(Text(IDS_KOSTRA_OHNE_WERT), x, y, KostraKarten_g[k].name);
            return false;
        }
        std::optional<double> wert = KostraKlassenwert(k, farbe);
        if (!wert) {
            fehler = Text(IDS_KOSTRA_FARBZUORDNUNG) + " in " + KostraKarten_g[k].name;
            return false;
        }
        neu[k] = *wert;
    }
    werte = neu;
    fehler.Empty();
    return true;
}

bool KostraKlassenwerte(int x, int y, std::array<double, KOSTRA_ANZ_KARTEN>& werte, CString& fehler)
{
    return KostraKlassenwerte(x, y, werte, fehler, KostraEingebetteteKarten());
}
