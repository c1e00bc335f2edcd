// The element file: single elements exported from one model and imported into another.
#include "model/container/TarveloObjekt.h"

#include "model/container/LeseZustand.h"
#include "model/infiltration/Becken.h"
#include "model/objects/Fehler.h"
#include "model/objects/Global.h"
#include "model/objects/Objekt.h"
#include "model/objects/ObjektListe.h"
#include "model/quality/StoffG.h"
#include "platform/Archive.h"
#include "platform/UiServices.h"

#include <algorithm>
#include <vector>

namespace {

// Files from this version on carry the element count.
inline constexpr double AB_ANZAHL = 3.758;

// The revision of appended record fields rides in the high half of the pollutant count,
// which never exceeds 24; files of the original program have 0 there.
inline constexpr int STOFFE_MASKE = 0xFFFF;
inline constexpr int ERWEITERUNG_SCHIEBEN = 16;

// More elements than any model holds: a count beyond it is a broken file.
inline constexpr int MAX_ELEMENTE = 1000000;

UxString Text(UINT id)
{
    UxString s;
    s.LoadString(id);
    return s;
}

} // namespace

int CTarveloObjekt::ExportObjekt(CArchive& ar, const std::vector<CObjekt*>& elemente)
{
    double v = fVersion;
    fVersionsNummerDatei_g = v;
    iHostcodeDatei_g = iCallingProgramm_g;
    iErweiterungDatei_g = ERWEITERUNG_AKTUELL;
    ar << v;
    ar << static_cast<int>(elemente.size());
    ar << ((iAnzStoffe & STOFFE_MASKE) | (ERWEITERUNG_AKTUELL << ERWEITERUNG_SCHIEBEN));
    for (CObjekt* o : elemente)
        ar << static_cast<CObject*>(o);
    return 1;
}

int CTarveloObjekt::ImportObjekt(CArchive& ar)
{
    // The file's state belongs to it while it is read, and goes back when it is done: the
    // elements take this model's. Kept before the model of its own is made, which sets it.
    CLeseZustand zustand;
    // The elements are read into a model of their own first: a file that breaks off
    // leaves this model as it was.
    CTarveloObjekt neu;
    neu.pNotifyWnd = pNotifyWnd;
    std::vector<CObjekt*> gelesen;
    {
        try {
            double v = 0.0;
            ar >> v;
            if (!(v >= 3.0))
                throw CFehler(0, FEHLER_MODELL, 5076);
            if (CheckVersionsNummer(v, fVersion))
                throw CFehler(0, FEHLER_MODELL, 5073);
            fVersionsNummerDatei_g = v;
            iHostcodeDatei_g = iCallingProgramm_g;
            int anzahl = 1;
            if (v > AB_ANZAHL - 0.0001)
                ar >> anzahl;
            int stoffe = 0;
            ar >> stoffe;
            iErweiterungDatei_g = static_cast<int>(static_cast<unsigned>(stoffe) >> ERWEITERUNG_SCHIEBEN);
            stoffe &= STOFFE_MASKE;
            if (anzahl < 0 || anzahl > MAX_ELEMENTE || stoffe > MAX_STOFFE)
                throw CArchiveException(CArchiveException::badSchema, ar.m_strFileName);
            iAnzahlStoffe_g = stoffe;
            CBecken::iAnzStoffeDatei = stoffe;
            for (int i = 0; i < anzahl; ++i) {
                CObject* c = ar.ReadOwnedObject(RUNTIME_CLASS(CObjekt));
                auto* o = dynamic_cast<CObjekt*>(c);
                // An element stands in the file once; a null or a reference back is no element.
                if (!o || std::find(gelesen.begin(), gelesen.end(), o) != gelesen.end())
                    throw CArchiveException(CArchiveException::badIndex, ar.m_strFileName);
                o->EinfuegeInListe(&neu);
                gelesen.push_back(o);
                o->Init2();
            }
        } catch (CFehler& f) {
            f.Behandlung();
            return 0;
        } catch (CArchiveException&) {
            UxString text = Text(5019) + UxString(ar.m_strFileName);
            if (!gelesen.empty()) {
                UxString typ = Text(5086);
                typ.Replace("%1", gelesen.back()->getTypName() + " (" + gelesen.back()->Bezeichnung() + ")");
                text += UxString("\n") + typ;
            }
            AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
            return 0;
        }
    }
    zustand.Zurueck();
    *this += &neu;
    // The elements that joined this model get its curves and its number of pollutants.
    for (CObjekt* o : gelesen)
        if (Objektliste->find(o->getName()) == o) {
            o->KennlinienAufbauen();
            o->InitFrachtVirtuell(iAnzStoffe);
        }
    return 1;
}
