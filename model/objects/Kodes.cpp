/*
 * Checks an object's coded fields against their ranges and turns a refusal into a message, an
 * exception or a counted read failure. KodeFelder collects the fields as pointers into the object,
 * KodeFehler words the first refusal, PruefeKodes throws it and KodesGelesen catches it for file
 * readers. KodesBewahren stands apart: it undoes a change instead of reporting it.
 */
#include "model/objects/Kodes.h"

#include "base/UxCSV.h"
#include "model/objects/Fehler.h"
#include "model/objects/LeseSatz.h"
#include "model/objects/Objekt.h"
#include "platform/Number.h"

namespace {

// "%1: %2 = %3 ist nicht zulässig (erlaubt sind %4 bis %5)."
constexpr UINT IDS_KODE = 5994;

CString Zahl(int n)
{
    CString s;
    s.Format("%d", n);
    return s;
}

CString Zahl(double d)
{
    return CString(platform::FormatDouble("%.15g", d).c_str());
}

} // namespace

std::vector<SKodeFeld> KodeFelder(CObjekt& o)
{
    std::vector<SKodeFeld> felder;
    o.KodeFelder(felder);
    return felder;
}

UxString KodeFehler(CObjekt& o, bool fremd)
{
    for (const SKodeFeld& f : KodeFelder(o)) {
        if (f.Erlaubt(fremd))
            continue;
        CString text;
        text.LoadString(IDS_KODE);
        text.Replace("%1", o.Bezeichnung());
        text.Replace("%2", f.name);
        text.Replace("%3", f.zahl ? Zahl(*f.zahl) : Zahl(*f.wert));
        text.Replace("%4", f.zahl ? Zahl(f.zahlVon) : Zahl(f.von));
        text.Replace("%5", f.zahl ? Zahl(f.zahlBis) : Zahl(f.bis));
        return UxString(text);
    }
    return UxString();
}

void PruefeKodes(CObjekt& o, UINT typ, const UxString& ort, UINT code, bool fremd)
{
    UxString text = KodeFehler(o, fremd);
    if (text.IsEmpty())
        return;
    if (!ort.IsEmpty())
        text = ort + "\n" + text;
    throw CFehler(code, typ, text);
}

bool KodesGelesen(CObjekt& o, const UxString& ort)
{
    try {
        PruefeKodes(o, FEHLER_LESEN, ort, 0, true);
    } catch (CFehler& f) {
        // The failure is counted whether the current record reader or the error itself reports it.
        ++CObjekt::iAnzahlLeseFehler;
        if (CLeseSatz* satz = CLeseSatz::Aktuell())
            satz->Melde(f);
        else
            f.Behandlung();
        return false;
    }
    return true;
}

bool KodesGelesen(CObjekt& o, UxCSVInput& in, int zeile)
{
    UxString ort;
    ort.Format("%s%s%d", static_cast<const char*>(in.getName()), static_cast<const char*>(UxString(5113u)), zeile);
    return KodesGelesen(o, ort);
}

bool KodesBewahren(CObjekt& o, const std::function<void()>& aendern)
{
    // The fields point into the object, so aendern must leave these members where they are.
    std::vector<SKodeFeld> felder = KodeFelder(o);
    std::vector<double> vorher;
    for (const SKodeFeld& f : felder)
        vorher.push_back(f.Wert());
    aendern();
    // Only a value the change brought is refused.
    bool gehalten = true;
    // With codes 1 to 3, an old 7 that stays 7 passes, but a 2 turned into 5 fails, and then all
    // listed fields go back, not just the bad one.
    for (size_t i = 0; i < felder.size(); ++i)
        gehalten = gehalten && (felder[i].Erlaubt() || felder[i].Wert() == vorher[i]);
    if (!gehalten)
        for (size_t i = 0; i < felder.size(); ++i)
            felder[i].Setze(vorher[i]);
    return gehalten;
}
