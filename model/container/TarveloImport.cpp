// The element file: single elements exported from one model and imported into another.
#include "model/container/TarveloObjekt.h"

#include "model/container/Anfuegen.h"
#include "model/container/LeseZustand.h"
#include "model/container/TarveloLeserIntern.h"
#include "model/infiltration/Becken.h"
#include "model/objects/Fehler.h"
#include "model/objects/Global.h"
#include "model/objects/Kodes.h"
#include "model/objects/Objekt.h"
#include "model/objects/ObjektListe.h"
#include "model/quality/StoffG.h"
#include "platform/Archive.h"
#include "platform/File.h"
#include "platform/UiServices.h"

#include <cstdint>
#include <cstring>
#include <unordered_set>
#include <vector>

namespace {

// Files from this version on carry the element count.
inline constexpr double AB_ANZAHL = 3.758;

// The revision of appended record fields stands behind the last element, where a reader of
// the original layout stops, followed by a mark that no element's bytes end with by chance.
// Files of the original program have neither: revision 0. Files of earlier versions of this
// program carried it in the high half of the pollutant count, which never exceeds 24.
inline constexpr char ANHANG_MARKE[8] = {'E', 'R', 'W', 'E', 'I', 'T', 'R', 'G'};
inline constexpr ULONGLONG ANHANG_LAENGE = 4 + sizeof(ANHANG_MARKE);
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

// The revision behind the elements, read from the file's end without moving the archive; -1
// when the file has none.
int AnhangRevision(CArchive& ar)
{
    CFile* file = ar.GetFile();
    if (!file)
        return -1;
    const ULONGLONG position = file->GetPosition();
    int revision = -1;
    try {
        const ULONGLONG laenge = file->GetLength();
        if (laenge >= position + ANHANG_LAENGE) {
            unsigned char anhang[ANHANG_LAENGE] = {};
            file->Seek(static_cast<LONGLONG>(laenge - ANHANG_LAENGE), CFile::begin);
            if (file->Read(anhang, static_cast<UINT>(ANHANG_LAENGE)) == ANHANG_LAENGE
                && std::memcmp(anhang + 4, ANHANG_MARKE, sizeof(ANHANG_MARKE)) == 0) {
                const std::uint32_t wert = static_cast<std::uint32_t>(anhang[0]) | (static_cast<std::uint32_t>(anhang[1]) << 8)
                    | (static_cast<std::uint32_t>(anhang[2]) << 16) | (static_cast<std::uint32_t>(anhang[3]) << 24);
                revision = wert <= static_cast<std::uint32_t>(STOFFE_MASKE) ? static_cast<int>(wert) : -1;
            }
        }
    } catch (...) {
        revision = -1;
    }
    try {
        file->Seek(static_cast<LONGLONG>(position), CFile::begin);
    } catch (...) {
        throw CArchiveException(CArchiveException::generic, ar.m_strFileName);
    }
    return revision;
}

// The bytes of the file behind the archive's place.
ULONGLONG Rest(CArchive& ar)
{
    CFile* file = ar.GetFile();
    if (!file)
        return 0;
    const ULONGLONG laenge = file->GetLength();
    const ULONGLONG position = file->GetPosition();
    return laenge > position ? laenge - position : 0;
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
    ar << iAnzStoffe;
    for (CObjekt* o : elemente)
        ar << static_cast<CObject*>(o);
    ar << ERWEITERUNG_AKTUELL;
    ar.Write(ANHANG_MARKE, sizeof(ANHANG_MARKE));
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
    std::unordered_set<const CObjekt*> schonGelesen;
    // A refused file's records that only its elements referred to go with the model of its own.
    struct Verweise {
        CTarveloObjekt& neu;
        CArchive& ar;
        ~Verweise()
        {
            UxString ohneListe;
            try {
                lesen::NimmVerweise(neu, ar, false, ohneListe);
            } catch (...) {
            }
        }
    } verweise{neu, ar};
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
            const int anhang = iErweiterungDatei_g == 0 ? AnhangRevision(ar) : -1;
            if (anhang >= 0)
                iErweiterungDatei_g = anhang;
            if (anzahl < 0 || anzahl > MAX_ELEMENTE)
                throw CArchiveException(CArchiveException::badSchema, ar.m_strFileName);
            if (stoffe > MAX_STOFFE)
                throw CFehler(0, FEHLER_MODELL, 5055);
            iAnzahlStoffe_g = stoffe;
            CBecken::iAnzStoffeDatei = stoffe;
            for (int i = 0; i < anzahl; ++i) {
                CObject* c = ar.ReadOwnedObject(RUNTIME_CLASS(CObjekt));
                auto* o = dynamic_cast<CObjekt*>(c);
                // An element stands in the file once; a null or a reference back is no element.
                if (!o || !schonGelesen.insert(o).second)
                    throw CArchiveException(CArchiveException::badIndex, ar.m_strFileName);
                o->EinfuegeInListe(&neu);
                gelesen.push_back(o);
                PruefeKodes(*o, FEHLER_LESEN, ar.m_strFileName);
                o->Init2();
            }
            // Only the revision may follow the elements: a file cut in its tail would
            // otherwise read its last element without the fields behind its original ones.
            if (Rest(ar) != (anhang >= 0 ? ANHANG_LAENGE : 0))
                throw CArchiveException(CArchiveException::endOfFile, ar.m_strFileName);
            // A record an element refers to travels in the file with it (a cistern's garden
            // pattern): it joins the list of its kind beside the elements.
            UxString ohneListe;
            for (CObjekt* o : lesen::NimmVerweise(neu, ar, true, ohneListe))
                gelesen.push_back(o);
            if (!ohneListe.IsEmpty()) {
                UxString text = Text(6065);
                text.Replace("%1", ohneListe);
                text = UxString(ar.m_strFileName) + "\n" + text;
                throw CFehler(0, FEHLER_LESEN, text);
            }
        } catch (CFehler& f) {
            f.Behandlung();
            return 0;
        } catch (CArchiveException& e) {
            UxString text = Text(5019) + UxString(ar.m_strFileName);
            if (!gelesen.empty()) {
                UxString typ = Text(5086);
                typ.Replace("%1", gelesen.back()->getTypName() + " (" + gelesen.back()->Bezeichnung() + ")");
                text += UxString("\n") + typ;
            }
            AfxMessageBox(e.AppendDetail(text), MB_OK | MB_ICONEXCLAMATION);
            return 0;
        }
    }
    zustand.Zurueck();
    anfuegen::Anfuegen(*this, neu, anfuegen::Format::Elementdatei, gelesen);
    return 1;
}
