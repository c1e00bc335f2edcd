// The pipe's records in files of the older fixed-column programs and of outside programs.
#include "model/network/Rohrleitung.h"

#include "base/TextScan.h"
#include "base/UxCSV.h"
#include "base/UxFortran.h"
#include "model/container/TarveloObjekt.h"
#include "model/flow/KnotenHilfen.h"
#include "model/infiltration/Rigole.h"
#include "model/objects/Fehler.h"
#include "model/objects/ObjektListe.h"
#include "platform/Number.h"
#include "platform/UiServices.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace {

// Takes the text by value, since Trim changes the string in place.
UxString Getrimmt(UxString s)
{
    s.Trim();
    return s;
}

} // namespace

// Reads into locals first, so a broken line throws with its line number before any field of the
// pipe has changed. The nine fields, each after one skipped column, take up 70 columns in all.
int CRohrleitung::LeseFortranObjekt(UxFortranInput& in)
{
    UxString rigole, ziel, zeit;
    double oben = 0.0, unten = 0.0, laenge = 0.0, dn = 0.0, kb = 0.0;
    int automatisch = 0;
    try {
        in.X(1);
        in.readftn(rigole, 10);
        in.X(1);
        in.readftn(ziel, 10);
        in.X(1);
        in.readftn(&oben, 8, 0.0);
        in.X(1);
        in.readftn(&unten, 8, 0.0);
        in.X(1);
        in.readftn(&laenge, 6, 0.0);
        in.X(1);
        in.readftn(&dn, 6, 0.0);
        in.X(1);
        in.readftn(&kb, 6, 0.0);
        in.X(1);
        in.readftn(zeit, 6);
        in.X(1);
        in.readftn(&automatisch, 1);
        in.nextline();
    } catch (UxFortranInput::Failure&) {
        throw CFehler(0, FEHLER_LESEN, 5064u, static_cast<int>(in.lineNumber()));
    }
    fSohleOben = oben;
    fSohleUnten = unten;
    fLaenge = laenge;
    // The file gives diameter and roughness in mm: 300 becomes 0.3 m.
    fDN = dn * 0.001;
    fKB = kb * 0.001;
    bFliesszeitAuto = automatisch;
    double t = 0.0;
    // The time was read as text so that a blank field can be told from 0: with no number in it the
    // former flow time stays. The value is taken in seconds, without conversion.
    if (utilon::ScanDoublePrefix(Getrimmt(zeit).str(), t) > 0)
        fFliesszeit = t;
    CTarveloObjekt* m = pTarveloObjekt;
    // Data files of version 2.0 get the automatic flow time whatever their flag column says.
    if (m && m->fVersionDatenDatei == 2.0)
        bFliesszeitAuto = 1;
    // A blank target drains into the stream, which the reader made before the pipes, rather
    // than into an element "R_" that is nowhere.
    UxString zielName = Getrimmt(ziel);
    if (!zielName.IsEmpty())
        sNameZiel = UxString("R_") + zielName;
    else if (CObjekt* strom = m ? m->GetEinzelsatz("CFliessgewaesser") : nullptr)
        sNameZiel = strom->getName();
    else
        sNameZiel = UxString(3042u);

    UxString rigoleName = UxString("R_") + Getrimmt(rigole);
    CRigoleBasis* oberhalb = nullptr;
    // The element above must already be in the model, as its two targets are set from here. The
    // cast also gives null for an entry of another kind.
    if (m && m->RigoleListe)
        oberhalb = dynamic_cast<CRigoleBasis*>(m->RigoleListe->find(rigoleName));
    // Not fatal: the user is told, and the pipe keeps all values read so far, only without a link
    // from above.
    if (!oberhalb) {
        UxString text(5078u);
        text.Replace("%1", sName);
        AfxMessageBox(text.c_str(), MB_OK | MB_ICONEXCLAMATION);
        return 0;
    }
    oberhalb->setNameZielDrossel(sName);
    oberhalb->setNameZielQueb(sName);
    return 0;
}

// Empty words count as words, so positions stay fixed. In "x;durchmesser;0.3;a;b;laenge;50" the
// keys are words 1 and 5 and their values words 2 and 6. A negative position counts as 0, and one
// beyond the end reads nothing.
void CRohrleitung::LeseNasim(UxString satz, int pos)
{
    std::string s = satz.str();
    size_t p = pos > 0 ? static_cast<size_t>(pos) : 0;
    if (p > s.size())
        return;
    std::vector<std::string> t;
    for (size_t a = p;;) {
        size_t b = s.find(';', a);
        t.push_back(s.substr(a, b == std::string::npos ? std::string::npos : b - a));
        if (b == std::string::npos)
            break;
        a = b + 1;
    }
    // The first word is passed over; then key, value and two words not used.
    for (size_t i = 1; i + 1 < t.size(); i += 4) {
        // The value is trimmed but the key is compared as it stands. A value that is no number
        // skips its group of four, and the old setting stays.
        std::optional<double> v = platform::ParseDouble(Getrimmt(UxString(t[i + 1])).str(), '.');
        if (!v)
            continue;
        const std::string& key = t[i];
        if (key == "durchmesser")
            fDN = *v;
        else if (key == "rauhheit")
            fKSt = *v;
        else if (key == "sohlgefaelle")
            fGefaelle = *v;
        else if (key == "laenge")
            fLaenge = *v;
    }
}

void CRohrleitung::LeseZuzerObjekt(UxCSVInput& in, double version)
{
    // The locals start from the present values in the file's units, min, mm, % and mm, so a column
    // that is not reached comes back unchanged from the conversion below.
    double tfMin = fFliesszeit / 60.0, dn = fDN * 1000.0, gefaelle = fGefaelle * 100.0, kb = fKB * 1000.0;
    double nichtGenutzt = 0.0;
    int ganz = 0;
    unsigned int flag = 0;
    try {
        in >> sName >> sNameZiel >> &tfMin >> &dn >> &gefaelle;
        if (version < 6.0) {
            // Up to version 6 a translation pipe has an unused number where the others have their
            // length, so its length keeps the former value.
            if (iLeitungsTyp == TRANSPORT_TRANSLATION)
                in >> &nichtGenutzt;
            else
                in >> &fLaenge;
            in >> &kb >> &fRechts >> &fHoch >> &fEndeRechts >> &fEndeHoch >> &bFliesszeitAuto >> &flag;
            if (iLeitungsTyp != TRANSPORT_TRANSLATION)
                in >> &iAnzSpeicher >> &fSpeicherKonst;
        } else {
            in >> &fLaenge >> &kb >> &ganz >> &fSohleOben >> &fSohleUnten >> &fRechts >> &fHoch >> &fEndeRechts >>
                &fEndeHoch >> &bFliesszeitAuto >> &flag;
            // From version 6 on the flag, not the routing type, tells whether the two reservoir
            // columns follow.
            if (flag == 1)
                in >> &iAnzSpeicher >> &fSpeicherKonst;
        }
    } catch (UxCSVInput::Failure&) {
        LeseFehler(in);
    }
    // Runs after a failed read as well, and raises a count of 0 to 1.
    iAnzSpeicher = std::clamp(iAnzSpeicher, 1, TRANSPORT_MAX_SPEICHER);
    fFliesszeit = tfMin * 60.0;
    fDN = dn * 0.001;
    fKB = kb * 0.001;
    fGefaelle = gefaelle * 0.01;
    // The inverts are set from slope and length with the lower end at 0, because
    // BerechneVolumenEtc derives the slope from them again: 0.4 % over 50 m puts the upper end at
    // 0.2 m.
    fSohleUnten = 0.0;
    fSohleOben = fGefaelle * fLaenge;
    knoten::ZuzerZiel(sNameZiel, knoten::Auslass(pTarveloObjekt));
    InitFliesszeitFeld();
}
