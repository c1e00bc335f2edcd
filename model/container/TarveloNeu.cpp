// Default content of a new model: soil classes, runoff-formation parameter sets, load
// patterns, treatment objects, rain gauge, evaporation and temperature. Every generator looks
// its objects up by name first, so it can run again on a filled model (imports do) and adds
// only what is missing.
#include "model/container/TarveloObjekt.h"

#include "model/catchment/AbflBildParamDurch.h"
#include "model/catchment/AbflBildParamUndurch.h"
#include "model/catchment/Boden.h"
#include "model/catchment/BodenKlasse.h"
#include "model/catchment/Gebiet.h"
#include "model/flow/Abfluss.h"
#include "model/network/Fliessgewaesser.h"
#include "model/objects/Global.h"
#include "model/objects/ObjektListe.h"
#include "model/quality/StoffKonz.h"
#include "model/rain/Ganglinie.h"
#include "model/rain/GanglinienBasis.h"
#include "model/rain/Jahresgang.h"
#include "model/rain/Klima.h"
#include "model/rain/RegenMD.h"

#include <array>

namespace {

// The default names come from the string table, so a generator finds an object from an earlier run
// just when its name still equals the loaded text; a renamed default counts as missing and is made
// again.
UxString Text(UINT id)
{
    UxString s;
    s.LoadString(id);
    return s;
}

// Gives null in three cases the callers treat alike: the list is missing, the name is not in it,
// or the object of that name is of another type.
template <class T>
T* Finde(CObjektListe* liste, const UxString& name)
{
    return liste ? dynamic_cast<T*>(liste->find(name)) : nullptr;
}

// ---- Host 6 and the other hosts but 2 ----

struct TagesgangVorgabe {
    UINT name;
    std::array<double, 24> faktor;
};

// Each row holds a name id and 24 factors that sum to 24, so the mean factor is 1 and a pattern
// shifts amounts within the day without changing the total. Row 3058, for example, is 2 in twelve
// entries and 0 in the other twelve. Keep the sum when a factor is edited.
const TagesgangVorgabe kTagesgaenge[] = {
    {3059, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
    {3057, {0.6, 0.5, 0.6, 0.7, 0.9, 1.0, 1.0, 1.1, 1.1, 1.2, 1.3, 1.4,
            1.5, 1.4, 1.3, 1.1, 1.1, 1.1, 1.0, 0.9, 0.9, 0.8, 0.8, 0.7}},
    {3056, {0.4, 0.3, 0.3, 0.5, 0.7, 0.9, 1.0, 1.1, 1.2, 1.3, 1.4, 1.6,
            1.7, 1.6, 1.4, 1.3, 1.2, 1.1, 1.2, 1.0, 0.9, 0.8, 0.6, 0.5}},
    {3055, {0.2, 0.2, 0.2, 0.3, 0.6, 0.9, 1.1, 1.3, 1.3, 1.4, 1.6, 1.8,
            2.0, 1.8, 1.4, 1.2, 1.1, 1.1, 1.1, 1.2, 1.0, 0.7, 0.3, 0.2}},
    {3054, {0.0, 0.0, 0.1, 0.2, 0.4, 1.1, 1.2, 1.1, 0.9, 0.7, 1.1, 1.7,
            2.4, 2.2, 1.7, 1.4, 1.4, 1.6, 1.6, 1.3, 0.9, 0.5, 0.3, 0.2}},
    {3053, {0.0, 0.0, 0.0, 0.1, 0.6, 1.6, 1.9, 1.3, 1.1, 0.8, 1.0, 1.9,
            3.0, 2.5, 1.6, 0.8, 0.7, 1.3, 1.8, 1.5, 0.4, 0.1, 0.0, 0.0}},
    {3058, {0, 0, 0, 0, 0, 0, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 0, 0, 0, 0, 0, 0}},
};

// Week pattern and the day pattern in all three of its slots.
const UINT kWochengaenge[][2] = {
    {3067, 3059}, {3065, 3057}, {3064, 3056}, {3063, 3055}, {3062, 3054}, {3061, 3053}, {3066, 3058},
};

const char* const kJahresgangNutzung = "Jahresgang_Nutzung";
const char* const kJahresgangBewaesserung = "Jahresgang_Bewässerung";

// Load pattern (an id, or a literal name when 0), year pattern, and a week pattern or (with
// the day flag) a day pattern.
struct GanglinieVorgabe {
    UINT name;
    const char* literal;
    UINT jahr;
    const char* jahrLiteral;
    UINT komponente;
    bool tag;
};

// Every component named here has to be made earlier in NeuGang. Row 3060 is the one NeuGang later
// hands to the pollutant records; its year pattern 3051 is the one shaped as a sine.
const GanglinieVorgabe kGanglinien[] = {
    {3052, nullptr, 3050, nullptr, 3067, false},
    {0, "Ganglinie_Nutzung", 0, kJahresgangNutzung, 3067, false},
    {0, "Ganglinie_Bewässerung", 0, kJahresgangBewaesserung, 3059, true},
    {3048, nullptr, 3050, nullptr, 3065, false},
    {3047, nullptr, 3050, nullptr, 3064, false},
    {3046, nullptr, 3050, nullptr, 3063, false},
    {3045, nullptr, 3050, nullptr, 3062, false},
    {3044, nullptr, 3050, nullptr, 3061, false},
    {3049, nullptr, 3050, nullptr, 3066, false},
    {3060, nullptr, 3051, nullptr, 3067, false},
};

UxString Name(UINT id, const char* literal)
{
    return id ? Text(id) : UxString(literal);
}

// Factor `innen` on the days first..last (day index, 1 January = 0), `aussen` elsewhere.
std::array<double, 365> Tage(double aussen, int erster, int letzter, double innen)
{
    // Both ends count. Tage(1.0, 181, 211, 0.0) gives 0 on 31 days, from 1 July (index 181) to 31
    // July (index 211), and 1 on the other 334. The year has 365 days, so there is no entry for 29
    // February.
    std::array<double, 365> f;
    for (int d = 0; d < 365; ++d)
        f[static_cast<size_t>(d)] = (d >= erster && d <= letzter) ? innen : aussen;
    return f;
}

// ---- Host 2 ----

const char* const kWochengangMoFr = "WG_Mo-Fr";

struct JahresgangVorgabe2 {
    const char* name;
    std::array<double, 365> (*faktoren)();
};

// The day indexes start at 0: 105 to 287 is 16 April to 15 October, 151 to 272 is 1 June to 30
// September. Sommer is 0 from 196 to 246 and Winter is 1 from 6 to 353; Gesamt is 1 where both are
// 1.
const JahresgangVorgabe2 kJahresgaenge2[] = {
    {"JG Bewässerung lang", [] { return Tage(0.0, 105, 287, 1.0); }},
    {"JG Bewässerung kurz", [] { return Tage(0.0, 151, 272, 1.0); }},
    {"JG Bewässerung mittel",
     [] {
         // The half factor is laid over the long range first and the core overwritten after it: 0
         // until day 104, 0.5 from 105, 1 from 151 to 242, 0.5 again to 287, then 0.
         std::array<double, 365> f = Tage(0.0, 105, 287, 0.5);
         for (int d = 151; d <= 242; ++d)
             f[static_cast<size_t>(d)] = 1.0;
         return f;
     }},
    {"JG Schule Gesamt",
     [] {
         std::array<double, 365> f = Tage(0.0, 6, 195, 1.0);
         for (int d = 247; d <= 353; ++d)
             f[static_cast<size_t>(d)] = 1.0;
         return f;
     }},
    {"JG Schule Sommer", [] { return Tage(1.0, 196, 246, 0.0); }},
    {"JG Schule Winter", [] { return Tage(0.0, 6, 353, 1.0); }},
};

// Load pattern, year pattern (null: "JG konst."), week pattern (null: "WG konst.").
const char* const kGanglinien2[][3] = {
    {nullptr, nullptr, nullptr},
    {"Ganglinie Haushalt", nullptr, nullptr},
    {"Ganglinie Schule Gesamt", "JG Schule Gesamt", kWochengangMoFr},
    {"Ganglinie Schule Sommer", "JG Schule Sommer", kWochengangMoFr},
    {"Ganglinie Schule Winter", "JG Schule Winter", kWochengangMoFr},
    {"Ganglinie Büro", nullptr, kWochengangMoFr},
    {"Ganglinie Bewässerung kurz", "JG Bewässerung kurz", nullptr},
    {"Ganglinie Bewässerung lang", "JG Bewässerung lang", nullptr},
    {"Ganglinie Bewässerung mittel", "JG Bewässerung mittel", nullptr},
};

// ---- Runoff-formation parameter sets ----

struct ABPVorgabe {
    UINT name;
    bool durchlaessig;
    double psiA, psiE, vMuld, vBen;
    // Handed on unchanged to setWBProz. In each row they add up to 100, such as 8 + 12 + 80,
    // except the last one, which leaves all three at 0.
    double verd, qab, vers;
    int marke;
};

const ABPVorgabe kABP[] = {
    {3023, false, 1.0, 1.0, 0, 0, 15, 85, 0, 0},
    {3003, false, 0.9, 0.9, 0, 0, 25, 75, 0, 0},
    {3006, false, 0.5, 0.5, 0, 0, 60, 40, 0, 0},
    {3000, false, 0.9, 0.9, 0, 0, 15, 85, 0, 0},
    {2532, false, 0.75, 0.75, 0, 0, 30, 70, 0, 0},
    {2533, true, 0, 0.3, 3.0, 2.0, 8, 12, 80, 0},
    {2534, true, 0, 0.3, 3.0, 2.0, 30, 50, 20, 1},
    {2545, true, 0, 0.3, 3.0, 2.0, 0, 0, 0, 0},
};

// Has to equal the id of its row in kABP: NeuABP compares the two to give this one set a comment
// text.
inline constexpr UINT ID_PLASTER = 2532;

} // namespace

// Runs the generators in the order of their dependencies: soil classes, parameter sets, patterns,
// treatment, then gauge, evaporation and temperature, and the catchment last because it refers to
// the stream, the gauge and the evaporation. The host number picks what is made. The result is 1
// in every case; trouble shows as an exception, as from ErzeugeObjekt.
int CTarveloObjekt::Neu()
{
    // A static switch, so this clears it for every model in the process.
    bGuete = 0;
    // Must come before NeuABP, which looks up the soil class named by text 3032 and gives it to
    // the pervious sets.
    NeuBodenKlasse();
    NeuABP();
    if (iCallingProgramm_g == 2)
        NeuGang2();
    else
        NeuGang();
    NeuKlaer();
    if (CObjekt* massen = GetEinzelsatz("CMassenErmittlung"))
        massen->Neu();
    const int host = iCallingProgramm_g;
    if (host != 3) {
        if (RegenMDListe && RegenMDListe->IsEmpty())
            (new CRegenMD(this, Text(4054)))->Neu();
        if (VerdunstungListe && VerdunstungListe->IsEmpty())
            (new CVerdunstung(this, Text(4077)))->Neu();
        if (host != 7 && TemperaturListe && TemperaturListe->IsEmpty())
            (new CTemperatur(this, Text(4096)))->Neu();
    }
    // The simulation hosts start with a catchment draining into the receiving stream.
    // Host 2's set-up may have made it already, before the stream existed: then it is linked here.
    if (host != 1 && host != 3 && host != 5 && host != 6 && GebietListe) {
        auto* gebiet = dynamic_cast<CGebiet*>(GebietListe->find(Text(2834)));
        if (!gebiet)
            gebiet = new CGebiet(this, Text(2834));
        // An empty target name marks a catchment without a target; one chosen before stays.
        // Pointer and name are set together because Zuordnen resolves links by name, and a pointer
        // without its name would be lost there.
        if (pFliessgewaesser && gebiet->getNameZiel().IsEmpty()) {
            gebiet->setZiel(pFliessgewaesser);
            gebiet->setNameZiel(pFliessgewaesser->getName());
        }
        // Host 2's set-up, which came before the gauge, gives it the first gauge as it does in
        // a model opened from its archive.
        if (host == 2 && RegenMDListe && !RegenMDListe->IsEmpty() && gebiet->getNameRS(0).IsEmpty()) {
            gebiet->setNameRS(0, RegenMDListe->GetHead()->getName());
            gebiet->setRSFaktor(0, 1.0);
        }
        if (VerdunstungListe && !VerdunstungListe->IsEmpty() && gebiet->getNameVerdunstung(0).IsEmpty()) {
            CObjekt* v = VerdunstungListe->GetHead();
            gebiet->setVerdunstung(0, dynamic_cast<CVerdunstung*>(v));
            gebiet->setNameVerdunstung(0, v->getName());
            gebiet->setVerdFaktor(0, 1.0);
        }
    }
    return 1;
}

int CTarveloObjekt::NeuBodenKlasse()
{
    CBodenKlasse::NeuBodenKlassen(this);
    // The hosts that run the soil model start with one soil column.
    const UxString boden("Boden1");
    if ((iCallingProgramm_g == 4 || iCallingProgramm_g == 8) && BodenListe && !BodenListe->find(boden))
        new CBoden(this, boden);
    return 1;
}

// Makes each set of kABP that the list of its kind lacks. Presence is judged by name in that list
// alone, so a pervious and an impervious set of one name would not hide each other.
int CTarveloObjekt::NeuABP()
{
    auto* sand = Finde<CBodenKlasse>(BodenKlasseListe, Text(3032));
    for (const ABPVorgabe& v : kABP) {
        UxString name = Text(v.name);
        CObjektListe* liste = v.durchlaessig ? AbflBildParamDurchListe : AbflBildParamUndurchListe;
        if (!liste || liste->find(name))
            continue;
        CAbflBildParamBasis* satz = nullptr;
        if (v.durchlaessig)
            satz = new CAbflBildParamDurch(this, name, v.psiA, v.psiE, v.vMuld, v.vBen, sand);
        else
            satz = new CAbflBildParamUndurch(this, name, v.psiA);
        satz->setWBProz(v.verd, v.qab, v.vers, v.marke);
        if (v.name == ID_PLASTER)
            satz->setKommentar(Text(2193));
    }
    return 1;
}

// Builds from the bottom up, because each level finds the one below by name: day patterns, week
// patterns, year patterns, load patterns, and at last the temperature patterns of the pollutants.
// Load pattern 3052, for example, takes year pattern 3050 and week pattern 3067, which holds day
// pattern 3059 in its three slots.
int CTarveloObjekt::NeuGang()
{
    for (const TagesgangVorgabe& v : kTagesgaenge) {
        UxString name = Text(v.name);
        if (!Finde<CTagesgang>(TagesgangListe, name))
            new CTagesgang(this, name, v.faktor.data());
    }
    for (const auto& v : kWochengaenge) {
        UxString name = Text(v[0]);
        if (Finde<CWochengang>(WochengangListe, name))
            continue;
        CTagesgang* tag = Finde<CTagesgang>(TagesgangListe, Text(v[1]));
        new CWochengang(this, name, tag, tag, tag);
    }
    // An existing year pattern keeps its factors, the two literal ones too: the user may
    // have changed them.
    if (!Finde<CJahresgang>(JahresgangListe, Text(3050)))
        new CJahresgang(this, Text(3050));
    if (!Finde<CJahresgang>(JahresgangListe, Text(3051))) {
        auto* temp = new CJahresgang(this, Text(3051));
        temp->setJahresgangSinus(7.0 / 9.0);
    }
    if (!Finde<CJahresgang>(JahresgangListe, UxString(kJahresgangNutzung))) {
        std::array<double, 365> f = Tage(1.0, 181, 211, 0.0);
        new CJahresgang(this, UxString(kJahresgangNutzung), f.data());
    }
    if (!Finde<CJahresgang>(JahresgangListe, UxString(kJahresgangBewaesserung))) {
        std::array<double, 365> f = Tage(0.0, 180, 272, 1.0);
        new CJahresgang(this, UxString(kJahresgangBewaesserung), f.data());
    }
    for (const GanglinieVorgabe& v : kGanglinien) {
        UxString name = Name(v.name, v.literal);
        if (Finde<CGanglinie>(GanglinieListe, name))
            continue;
        CJahresgang* jahr = Finde<CJahresgang>(JahresgangListe, Name(v.jahr, v.jahrLiteral));
        if (v.tag)
            new CGanglinie(this, name, jahr, Finde<CTagesgang>(TagesgangListe, Text(v.komponente)));
        else
            new CGanglinie(this, name, jahr, Finde<CWochengang>(WochengangListe, Text(v.komponente)));
    }

    auto* temp = Finde<CGanglinie>(GanglinieListe, Text(3060));
    if (!temp)
        return 1;
    // A pattern named but not yet resolved counts as set.
    auto Setze = [temp](CGanglinie*& zeiger, UxString& name) {
        if (zeiger || !name.IsEmpty())
            return;
        zeiger = temp;
        name = temp->getName();
    };
    if (StoffRWListe)
        for (CObjekt* o : *StoffRWListe)
            if (auto* s = dynamic_cast<CStoffRW*>(o))
                Setze(s->pTempGanglinie, s->cNameTempGanglinie);
    for (CObjektListe* liste : {StoffTWListe, StoffGWListe})
        if (liste)
            for (CObjekt* o : *liste)
                if (auto* s = dynamic_cast<CStoffTW*>(o))
                    Setze(s->pTempGanglinie, s->cNameTempGanglinie);
    return 1;
}

// The counterpart of NeuGang for host 2, called by Neu and, for older files, by Init3. It keeps
// pointers to the shared day, week and year patterns it finds or makes and wires the load patterns
// to them directly. Load patterns that exist are left alone, but the Mo-Fr week and the ranged
// years are rewritten in each run.
int CTarveloObjekt::NeuGang2()
{
    UxString nameTag = Text(3059);
    auto* tag = Finde<CTagesgang>(TagesgangListe, nameTag);
    if (!tag)
        tag = new CTagesgang(this, nameTag);

    UxString nameKonst = Text(3067);
    auto* wocheKonst = Finde<CWochengang>(WochengangListe, nameKonst);
    if (!wocheKonst)
        wocheKonst = new CWochengang(this, nameKonst, tag, tag, tag);
    UxString nameMoFr(kWochengangMoFr);
    auto* wocheMoFr = Finde<CWochengang>(WochengangListe, nameMoFr);
    if (!wocheMoFr)
        wocheMoFr = new CWochengang(this, nameMoFr, tag, tag, tag);
    // Outside the test above, so an existing pattern is reset too: Saturday and Sunday get factor
    // 0. The checksum is computed after both changes, since it would otherwise belong to the old
    // factors.
    wocheMoFr->setTagesFaktor(CWochengang::SAMSTAG, 0.0);
    wocheMoFr->setTagesFaktor(CWochengang::SONNTAG, 0.0);
    wocheMoFr->BerechnePruefsumme();

    UxString nameJahrKonst = Text(3050);
    auto* jahrKonst = Finde<CJahresgang>(JahresgangListe, nameJahrKonst);
    if (!jahrKonst)
        jahrKonst = new CJahresgang(this, nameJahrKonst);
    // The ranged year patterns take their factors whether they are new or not.
    for (const JahresgangVorgabe2& v : kJahresgaenge2) {
        UxString name(v.name);
        std::array<double, 365> f = v.faktoren();
        auto* jahr = Finde<CJahresgang>(JahresgangListe, name);
        if (!jahr) {
            new CJahresgang(this, name, f.data());
            continue;
        }
        for (int d = 0; d < 365; ++d)
            jahr->setJahresgang(d, f[static_cast<size_t>(d)]);
        jahr->setJahrToMonat();
    }

    for (const auto& v : kGanglinien2) {
        UxString name = v[0] ? UxString(v[0]) : Text(3052);
        if (Finde<CGanglinie>(GanglinieListe, name))
            continue;
        // A null year name means the constant pattern. A named one was made or refreshed in the
        // loop above, so that loop has to run first.
        CJahresgang* jahr = v[1] ? Finde<CJahresgang>(JahresgangListe, UxString(v[1])) : jahrKonst;
        CWochengang* woche = v[2] ? wocheMoFr : wocheKonst;
        new CGanglinie(this, name, jahr, woche);
    }
    return 1;
}

// Makes the two treatment elements where their lists are empty and links the new ones into the
// chain plant, CVorklaerBecken, CBelebungsverfahren, stream. Nothing happens while bKlaer is off.
// Elements that were already there keep their targets, except the plant, which is redirected when
// a CVorklaerBecken is new.
int CTarveloObjekt::NeuKlaer()
{
    if (!bKlaer)
        return 1;
    // The treatment classes are found by name: the objects come when their classes do.
    CAbfluss* vorklaer = nullptr;
    if (VorklaerBeckenListe && VorklaerBeckenListe->IsEmpty())
        if (CObjekt* o = ErzeugeObjekt("CVorklaerBecken", 4079)) {
            o->Neu();
            vorklaer = dynamic_cast<CAbfluss*>(o);
        }
    CAbfluss* verfahren = nullptr;
    if (BelebungsverfahrenListe && BelebungsverfahrenListe->IsEmpty())
        if (CObjekt* o = ErzeugeObjekt("CBelebungsverfahren", 4009)) {
            o->Neu();
            verfahren = dynamic_cast<CAbfluss*>(o);
        }
    auto Verbinde = [](CAbfluss* von, CAbfluss* nach) {
        if (!von || !nach)
            return;
        von->setZiel(nach);
        von->setNameZiel(nach->getName());
    };
    if (vorklaer) {
        Verbinde(GetAbflussEinzelsatz("CKlaeranlage"), vorklaer);
        // The head may be the element just made or one from before: a new CVorklaerBecken is
        // linked to it either way. Both creations come before the linking for this reason.
        if (BelebungsverfahrenListe && !BelebungsverfahrenListe->IsEmpty())
            Verbinde(vorklaer, dynamic_cast<CAbfluss*>(BelebungsverfahrenListe->GetHead()));
    }
    if (verfahren)
        Verbinde(verfahren, GetAbflussEinzelsatz("CFliessgewaesser"));
    return 1;
}

void CTarveloObjekt::SetzeStandardKonzentrationen()
{
    if (StoffTWListe)
        for (CObjekt* o : *StoffTWListe)
            if (auto* s = dynamic_cast<CStoffTW*>(o))
                s->SetzeStandardKonzentrationen();
    if (StoffGWListe)
        for (CObjekt* o : *StoffGWListe)
            if (auto* s = dynamic_cast<CStoffTW*>(o))
                s->SetzeStandardKonzentrationen();
    if (StoffRWListe)
        for (CObjekt* o : *StoffRWListe)
            if (auto* s = dynamic_cast<CStoffRW*>(o))
                s->SetzeStandardKonzentrationen();
}
