// The connected area in the model's files: CSV system file, archive, database record, and
// the areas read from ZUZER and NASIM files.
#include "model/retention/MRFlaeche.h"

#include "base/UxCSV.h"
#include "model/catchment/AbflBildParamBasis.h"
#include "model/catchment/Boden.h"
#include "model/catchment/Gebiet.h"
#include "model/container/TarveloObjekt.h"
#include "model/flow/KnotenHilfen.h"
#include "model/objects/DBFeldListe.h"
#include "model/objects/Global.h"
#include "model/objects/ObjektListe.h"
#include "model/results/AbflussBilanz.h"
#include "platform/Number.h"

#include <optional>

namespace {

UxString Text(UINT id)
{
    UxString s;
    s.LoadString(id);
    return s;
}

// A name not yet taken in the model: the base, else the base with "_2", "_3", ...
UxString FreierName(CTarveloObjekt* m, const UxString& basis)
{
    // Without a model or an object list there is nothing to compare with, and the base is returned
    // unchanged.
    if (!m || !m->Objektliste || !m->Objektliste->find(basis))
        return basis;
    // Counting starts at 2 because the plain base counts as the first. If "A_Vers" and "A_Vers_2"
    // are taken, the result is "A_Vers_3".
    for (int i = 2;; ++i) {
        UxString n = basis + "_" + UxString(std::to_string(i).c_str());
        if (!m->Objektliste->find(n))
            return n;
    }
}

} // namespace

// ---- CSV ----

void CMRFlaeche::SchreibeObjektKopf(UxCSVOutput& out, int modus)
{
    // The caption row is built like a record: type name, the flow element's part, then this
    // class's nine values. A change to the order in SchreibeObjekt has to be repeated here, or
    // captions and values drift apart.
    try {
        out << UxString("REM_") + sTypName;
    } catch (UxCSVOutput::Failure&) {
        SchreibFehler(out);
    }
    CAbfluss::SchreibeObjektKopf(out, modus);
    // One caption over each of the nine values: the original's eight stood partly over others.
    try {
        out << Text(1649u) << Text(1653u) << UxString("Fläche [ha]") << UxString("Urban") << Text(1653u) << Text(1658u)
            << UxString("Trace") << UxString("Trace-Datei") << Text(1652u);
        out.nextline();
    } catch (UxCSVOutput::Failure&) {
        SchreibFehler(out);
    }
    // Clearing the flag keeps the caption row from being repeated before the next record, as
    // SchreibeObjekt checks it each time.
    bAusgabeKopf = 0;
}

void CMRFlaeche::SchreibeObjekt(UxCSVOutput& out, int modus)
{
    if (bAusgabeKopf)
        SchreibeObjektKopf(out, modus);
    try {
        out << sTypName;
    } catch (UxCSVOutput::Failure&) {
        SchreibFehler(out);
    }
    CAbfluss::SchreibeObjekt(out, modus);
    try {
        // The catchment is written twice, as second and as fifth value. LeseObjekt counts on this
        // and skips the second copy, so dropping it would shift all fields behind it.
        out << ABP << GEBIET << FLAECHE << URBAN << GEBIET << TYPANZEIGE << iTrace << strTraceDatei << Boden;
        out.nextline();
    } catch (UxCSVOutput::Failure&) {
        SchreibFehler(out);
    }
}

void CMRFlaeche::LeseObjekt(UxCSVInput& in, double version)
{
    // The flow element's fields stand before the area's own and are read first. They are already
    // in place if the part below fails; only the area's own values are then left untouched.
    CAbfluss::LeseObjekt(in, version);
    // Read into locals: a broken record leaves the area with its defaults, not half a record.
    UxString abp, gebiet, leer, traceDatei = strTraceDatei, boden = Boden;
    // These locals start from the current members, so a field missing at the end of a short record
    // is assigned back unchanged. Parameter set, catchment and size have no such test and must be
    // in every record.
    double flaeche = FLAECHE;
    int urban = URBAN, typAnzeige = TYPANZEIGE, trace = iTrace;
    try {
        in >> abp;
        in >> gebiet;
        in >> &flaeche;
        // The rest of the record as written: the run's catchment, soil and trace would be
        // lost otherwise. A shorter record keeps what it does not hold.
        if (in.fieldFollows())
            in >> &urban;
        // This is the repeated catchment name; it is read only to move on to the next field.
        if (in.fieldFollows())
            in >> leer;
        if (in.fieldFollows())
            in >> &typAnzeige;
        if (in.fieldFollows())
            in >> &trace;
        if (in.fieldFollows())
            in >> traceDatei;
        if (in.fieldFollows())
            in >> boden;
    } catch (UxCSVInput::Failure&) {
        LeseFehler(in);
        return;
    }
    ABP = abp;
    GEBIET = gebiet;
    FLAECHE = flaeche;
    URBAN = urban;
    TYPANZEIGE = typAnzeige;
    iTrace = trace;
    strTraceDatei = traceDatei;
    Boden = boden;
}

// ---- Archive ----

void CMRFlaeche::Serialize(CArchive& ar)
{
    // The archive is a plain sequence of values without names. Storing and loading must therefore
    // handle the same fields, in the same order and under the same version conditions; one
    // mismatch would misread everything behind it, including the objects that follow.
    CAbfluss::Serialize(ar);
    // The global file version rules both directions: storing under an older version number leaves
    // out the fields that version did not have.
    const double v = fVersionsNummerDatei_g;
    // Most thresholds go through CheckVersionsNummer, others compare v directly. Each condition
    // appears once for storing and once for loading, and both places have to use the same form of
    // test.
    auto Neuer = [v](double s) { return CheckVersionsNummer(v, s) != 0; };
    if (ar.IsStoring()) {
        ar << FLAECHE << static_cast<const CString&>(ABP);
        // Files before 3.6 have an extra text at this place that no member holds. It is written to
        // keep the sequence intact, and loading reads it into s and drops it.
        if (v < 3.6)
            ar << "";
        if (Neuer(3.01))
            ar << static_cast<const CString&>(GEBIET) << TYPANZEIGE << URBAN;
        if (Neuer(3.402))
            ar << pAbflussBilanz;
        if (Neuer(3.507))
            ar << static_cast<const CString&>(Boden);
        // A second extra text exists only strictly between versions 3.507 and 3.6. Loading skips
        // it under the same condition.
        if (v > 3.507 && v < 3.6)
            ar << "";
        if (Neuer(3.514))
            ar << Nnetto << Nbrutto << Vben << Vmuld;
        if (Neuer(3.52))
            ar << VDauer << Vsicker << Vverdunst;
        if (Neuer(3.526))
            ar << static_cast<const CString&>(NAMABKOP) << GRADABKOP << HASABKOP;
        if (Neuer(3.603))
            ar << QabInter;
        if (Neuer(3.61))
            ar << static_cast<const CString&>(Stoffpara);
        if (Neuer(3.699))
            ar << Reifenmaterial << Strassenmaterial;
        if (v > 3.719)
            ar << Verkehrsbelastung;
        if (Neuer(3.706))
            ar << BTraffic << Traffic;
        if (Neuer(3.709))
            ar << static_cast<const CString&>(strTraceDatei) << iTrace;
        if (v > 3.714)
            ar << Gefaelle;
        if (v > 3.716)
            ar << QabDInter;
        if (v > 3.72)
            ar << AnfVol << RestVol << Infiltra << VMPabf << fVerschlFaktor;
        // The place and an imported outline are not in the original record.
        if (DateiHatErweiterung()) {
            // The extension fields are governed by DateiHatErweiterung and not by the version
            // number. They close the record, position and outline first, then the display unit
            // under its own flag.
            ar << fRechts << fHoch;
            cUmriss.Serialize(ar);
        }
        if (DateiHatErweiterung(ERWEITERUNG_ANZEIGE))
            ar << iEinheit;
        return;
    }
    // Texts are loaded through this one CString and then copied to their member. Each has to be
    // copied before the next text is read into s.
    CString s;
    ar >> FLAECHE >> s;
    ABP = s;
    if (v < 3.6)
        ar >> s;
    if (Neuer(3.01)) {
        ar >> s >> TYPANZEIGE >> URBAN;
        GEBIET = s;
        // In files before 3.552 any value other than 0 means the same, so a 2, for example, is
        // loaded as 1. From 3.552 on the value is kept as it stands.
        if (v < 3.552 && URBAN != 0)
            URBAN = 1;
    }
    if (Neuer(3.402)) {
        CAbflussBilanz* b = ReadOwned<CAbflussBilanz>(ar);
        if (b) {
            // The balance from the file replaces the one the area already had, which is deleted
            // first. The new one is then tied to its owner and entered in the model's list. If the
            // file held none, the existing balance stays in place.
            delete pAbflussBilanz;
            pAbflussBilanz = b;
            pAbflussBilanz->setAbfluss(Eigner());
            pAbflussBilanz->EinfuegeInListe(pTarveloObjekt);
        }
    }
    if (Neuer(3.507)) {
        ar >> s;
        Boden = s;
    }
    if (v > 3.507 && v < 3.6)
        ar >> s;
    if (Neuer(3.514))
        ar >> Nnetto >> Nbrutto >> Vben >> Vmuld;
    if (Neuer(3.52))
        ar >> VDauer >> Vsicker >> Vverdunst;
    if (Neuer(3.526)) {
        ar >> s >> GRADABKOP >> HASABKOP;
        NAMABKOP = s;
    }
    if (Neuer(3.603))
        ar >> QabInter;
    if (Neuer(3.61)) {
        ar >> s;
        Stoffpara = s;
    }
    if (Neuer(3.699))
        ar >> Reifenmaterial >> Strassenmaterial;
    if (v > 3.719)
        ar >> Verkehrsbelastung;
    if (Neuer(3.706))
        ar >> BTraffic >> Traffic;
    if (Neuer(3.709)) {
        ar >> s >> iTrace;
        strTraceDatei = s;
    }
    if (v > 3.714)
        ar >> Gefaelle;
    if (v > 3.716)
        ar >> QabDInter;
    if (v > 3.72)
        ar >> AnfVol >> RestVol >> Infiltra >> VMPabf >> fVerschlFaktor;
    if (DateiHatErweiterung()) {
        ar >> fRechts >> fHoch;
        cUmriss.Serialize(ar);
    }
    if (DateiHatErweiterung(ERWEITERUNG_ANZEIGE))
        ar >> iEinheit;
}

// ---- Database record ----

void CMRFlaeche::ErzeugeDBFelder(CDBFeldListe* liste)
{
    if (!liste)
        return;
    // The area's own fields stand in its main table, before the flow element's part, so
    // that they never fall into a sub-table the flow element's part opens.
    if (iCallingProgramm_g == 6) {
        // The record ends with the flow element's fields: the appended size stands behind.
        CAbfluss::ErzeugeDBFelderTabelle(liste);
        return;
    }
    // The order of these calls fixes the positions in the record: FLAECHE is 1 and
    // Untertabelle_ABFLUSS is 29, counted after the object's own fields. SchreibeDBFelder and
    // LeseDBFelder use the same positions, so a new field means changing all three methods and the
    // 29 used for a null list.
    CObjekt::ErzeugeDBFelder(liste);
    const int nb = CObjekt::iFeldBreiteName;
    liste->AddFeld("FLAECHE", DBFELD_DOUBLE, 15, 6);
    liste->AddFeld("ABP", DBFELD_TEXT, nb);
    liste->AddFeld("GEBIET", DBFELD_TEXT, nb);
    liste->AddFeld("TYPANZEIGE", DBFELD_INT, 5);
    liste->AddFeld("URBAN", DBFELD_INT, 3);
    liste->AddFeld("HASABKOP", DBFELD_BOOL, 5);
    liste->AddFeld("NAMABKOP", DBFELD_TEXT, nb);
    liste->AddFeld("GRADABKOP", DBFELD_DOUBLE, 15, 6);
    for (const char* n : {"Nbrutto", "Vmuld", "Vben", "VDauer", "Vverdunst", "Vsicker", "QabInter", "QabDInter",
                          "Nnetto", "VMPabf", "Infiltra", "AnfVol", "RestVol"})
        liste->AddFeld(n, DBFELD_DOUBLE, 15, 6);
    liste->AddFeld("ZielObfl", DBFELD_TEXT, nb);
    liste->AddFeld("Boden", DBFELD_TEXT, nb);
    liste->AddFeld("Gefaelle", DBFELD_DOUBLE, 10, 3);
    liste->AddFeld("Hoehe", DBFELD_DOUBLE, 15, 6);
    liste->AddFeld("Stoffpara", DBFELD_TEXT, nb);
    liste->AddFeld("BTraffic", DBFELD_BOOL, 1);
    liste->AddFeld("Traffic", DBFELD_DOUBLE, 15, 6);
    liste->AddFeld("Untertabelle_ABFLUSS", DBFELD_INT, 10);
    CAbfluss::ErzeugeDBFelder(liste);
    CObjekt::ErzeugeAusG(liste);
}

int CMRFlaeche::SchreibeDBFelder(CDBFeldListe* liste, int n)
{
    if (iCallingProgramm_g == 6)
        return CAbfluss::SchreibeDBFelder(liste, n);
    n = CObjekt::SchreibeDBFelder(liste, n);
    // Without a list nothing is written, but the position still moves on by this class's 29
    // fields, so that callers learn where the next part begins.
    if (!liste)
        return knoten::SchreibeAusgabeFelder(*this, liste, CAbfluss::SchreibeDBFelder(liste, n + 29));
    int p = n;
    // The helpers raise p before they use it: n is the last position taken and FLAECHE goes to n +
    // 1. Every value has to be written in turn, as a skipped one would move all that follow.
    auto Z = [&](const char* name, double w) { liste->SetValue(UxString(name), w, ++p); };
    auto T = [&](const char* name, const UxString& w) { liste->SetValue(UxString(name), w, ++p); };
    auto I = [&](const char* name, int w) { liste->SetValue(UxString(name), w, ++p); };
    Z("FLAECHE", FLAECHE);
    T("ABP", ABP);
    T("GEBIET", GEBIET);
    I("TYPANZEIGE", TYPANZEIGE);
    I("URBAN", URBAN);
    liste->SetValue(UxString("HASABKOP"), HASABKOP != 0, ++p);
    T("NAMABKOP", NAMABKOP);
    Z("GRADABKOP", GRADABKOP);
    for (auto [name, w] : {std::pair{"Nbrutto", Nbrutto}, {"Vmuld", Vmuld}, {"Vben", Vben}, {"VDauer", VDauer},
                           {"Vverdunst", Vverdunst}, {"Vsicker", Vsicker}, {"QabInter", QabInter},
                           {"QabDInter", QabDInter}, {"Nnetto", Nnetto}, {"VMPabf", VMPabf}, {"Infiltra", Infiltra},
                           {"AnfVol", AnfVol}, {"RestVol", RestVol}})
        Z(name, w);
    T("ZielObfl", sNameZiel);
    T("Boden", Boden);
    Z("Gefaelle", Gefaelle);
    // The class has no height of its own to store. The zero keeps position 25 filled so that
    // Stoffpara lands on 26, and LeseDBFelder passes over this position.
    Z("Hoehe", 0.0);
    T("Stoffpara", Stoffpara);
    liste->SetValue(UxString("BTraffic"), BTraffic != 0, ++p);
    Z("Traffic", Traffic);
    I("Untertabelle_ABFLUSS", 2802);
    // The flow element's fields follow directly on position 29, and the output fields come last,
    // starting from the position that the flow element returns.
    return knoten::SchreibeAusgabeFelder(*this, liste, CAbfluss::SchreibeDBFelder(liste, p));
}

int CMRFlaeche::LeseDBFelder(CDBFeldListe* liste, int n)
{
    if (iCallingProgramm_g == 6) {
        const int ende = CAbfluss::LeseDBFelder(liste, n);
        // The water-balance record holds the area's shares, its parameter set and, appended,
        // its size: the area comes back as it went (a table without the size leaves it).
        if (liste) {
            // With a null list the call reads nothing and only returns the position behind the
            // object's fields. The offsets below count from there, while ende already lies behind
            // the flow element's part.
            const int p = CObjekt::LeseDBFelder(nullptr, n);
            liste->GetValue(UxString("ProzVerd"), ProzVerd, p + 3);
            liste->GetValue(UxString("ProzVers"), ProzVers, p + 4);
            liste->GetValue(UxString("ProzQab"), ProzQab, p + 5);
            liste->GetValue(UxString("Fl_Typ"), ABP, p + 7);
            if (liste->IstBelegt(UxString("FlaecheWB"), ende))
                liste->GetValue(UxString("FlaecheWB"), FLAECHE, ende);
        }
        return ende;
    }
    n = CObjekt::LeseDBFelder(liste, n);
    if (!liste)
        return knoten::LeseAusgabeFelder(*this, liste, CAbfluss::LeseDBFelder(liste, n + 29));
    int p = n;
    liste->GetValue(UxString("FLAECHE"), FLAECHE, p + 1);
    liste->GetValue(UxString("ABP"), ABP, p + 2);
    liste->GetValue(UxString("GEBIET"), GEBIET, p + 3);
    liste->GetValue(UxString("TYPANZEIGE"), TYPANZEIGE, p + 4);
    liste->GetValue(UxString("URBAN"), URBAN, p + 5);
    liste->GetValueb(UxString("HASABKOP"), HASABKOP, p + 6);
    liste->GetValue(UxString("NAMABKOP"), NAMABKOP, p + 7);
    liste->GetValue(UxString("GRADABKOP"), GRADABKOP, p + 8);
    // Positions 9 to 19 are results of a run, from Nbrutto to Infiltra, and are not read back. Of
    // this group only the volumes at 20 and 21 are loaded, hence the jump from 8 to 20.
    liste->GetValue(UxString("AnfVol"), AnfVol, p + 20);
    liste->GetValue(UxString("RestVol"), RestVol, p + 21);
    liste->GetValue(UxString("ZielObfl"), sNameZiel, p + 22);
    liste->GetValue(UxString("Boden"), Boden, p + 23);
    liste->GetValue(UxString("Gefaelle"), Gefaelle, p + 24);
    liste->GetValue(UxString("Stoffpara"), Stoffpara, p + 26);
    liste->GetValueb(UxString("BTraffic"), BTraffic, p + 27);
    liste->GetValue(UxString("Traffic"), Traffic, p + 28);
    // The flow element's part reads into the same member, so the target from the main table is put
    // aside before that call and restored if the member comes back empty.
    const UxString ziel = sNameZiel;
    const int ende = CAbfluss::LeseDBFelder(liste, p + 29);
    // A flow-element row that was not found leaves the target of the main table.
    if (sNameZiel.IsEmpty())
        sNameZiel = ziel;
    return knoten::LeseAusgabeFelder(*this, liste, ende);
}

// ---- ZUZER ----

void CMRFlaeche::LeseZuzerObjekt(UxCSVInput& in, double version)
{
    // All fields go into locals first, so a record that breaks off in the middle changes none of
    // the members.
    UxString leer, name, kommentar, abp, gebiet;
    double flaeche = 0.0, zahl = 0.0, p2 = 0.0, p3 = 0.0, p4 = 0.0, p5 = 0.0;
    int art = 1, p1 = 0, p6 = 0;
    // From version 6.0 on a record has one more field at the front, and a kind and a number behind
    // the size. Reading these from an older file would take the parameters for them. The first
    // field and the number are read and not used.
    const bool neu = version >= 6.0;
    try {
        if (neu)
            in >> leer;
        in >> name;
        in >> kommentar;
        in >> abp;
        in >> gebiet;
        in >> &flaeche;
        if (neu) {
            in >> &art;
            in >> &zahl;
        }
        in >> &p1;
        in >> &p2;
        in >> &p5;
        in >> &p3;
        in >> &p4;
        in >> &p6;
    } catch (UxCSVInput::Failure&) {
        // The area keeps its defaults and the name it had; the reader goes on.
        LeseFehler(in);
        return;
    }
    sName = name;
    sKommentar = kommentar;
    ABP = abp;
    GEBIET = gebiet;
    FLAECHE = flaeche;
    // Files before 6.0 have no kind: such areas are shown as the ordinary kind.
    TYPANZEIGE = neu && art != 1 ? 1 : 0;
    // The file gives the parameters in the order 1, 2, 5, 3, 4, 6; the locals are named by their
    // number and not by their place in the record. They are kept on the area because they are
    // meant for its catchment.
    iZuzerParam1 = p1;
    fZuzerParam2 = p2;
    fZuzerParam3 = p3;
    fZuzerParam4 = p4;
    fZuzerParam5 = p5;
    iZuzerParam6 = p6;
    // The flag marks the parameters as still to be handed over to the catchment. It is cleared
    // below if a catchment of the area's own takes them at once.
    bZuzerUebergabe = 1;
    sNameZiel = gebiet;
    // On request every area gets a catchment of its own between it and its target, which
    // takes the parameters; the catchment the area drains to keeps its own.
    if (pTarveloObjekt && pTarveloObjekt->bTeilgebietJeFlaeche) {
        auto* teilgebiet = new CGebiet(pTarveloObjekt, sName + "_geb");
        // This puts the new catchment in between: the area drains to it, and it drains to the
        // catchment named in the file. An area "A" that drained to "G" now goes by way of "A_geb"
        // to "G".
        teilgebiet->setNameZiel(gebiet);
        teilgebiet->SetzeZuzerParameter(p2, p3, p4, p5, p6, p1);
        // The parameters have just been passed on. Leaving the flag set would offer them a second
        // time, to a catchment that is to keep its own.
        bZuzerUebergabe = 0;
        sNameZiel = teilgebiet->getName();
    }
}

// ---- NASIM ----

void CMRFlaeche::LeseNasim(UxString satz, int)
{
    std::vector<std::string> teile;
    {
        // The record is a row of keys and values separated by semicolons. The last piece needs no
        // semicolon behind it, and a semicolon at the end adds no empty piece: "groesse;2500" and
        // "groesse;2500;" both give two parts.
        std::string s = satz.str(), t;
        for (char c : s) {
            if (c == ';') {
                teile.push_back(t);
                t.clear();
            } else {
                t += c;
            }
        }
        if (!t.empty())
            teile.push_back(t);
    }
    double groesse = 0.0, anteil = 0.0, korrektur = 0.0;
    // The loop takes two parts at a time, and a key left over at the end without a value is
    // ignored. Empty parts in the middle are kept, since dropping one would swap keys and values
    // from there on.
    for (size_t i = 0; i + 1 < teile.size(); i += 2) {
        UxString schluessel(teile[i].c_str());
        schluessel.Trim();
        std::string w = teile[i + 1];
        std::optional<double> v = platform::ParseDouble(UxString(w.c_str()).Trim().str(), '.');
        // A value that is not a number skips its pair only; the variable or member for that key
        // keeps what it had.
        if (!v)
            continue;
        if (schluessel == "groesse") {
            groesse = *v;
            // The size arrives in square metres and is stored in hectares, so 2500 becomes 0.25.
            // The raw figure stays in groesse for the split at the end.
            FLAECHE = *v * 0.0001;
        } else if (schluessel == "ref_punkt::rechtswert") {
            fRechts = *v;
        } else if (schluessel == "ref_punkt::hochwert") {
            fHoch = *v;
        } else if (schluessel == "anteil_versiegelung") {
            anteil = *v;
        } else if (schluessel == "korr_anteil_versiegelung") {
            korrektur = *v;
        }
    }
    // A sealed share above the whole would leave a negative remainder.
    double s = anteil * korrektur;
    // The share is the product of both values: 0.8 times 1.5 gives 1.2 and is cut to 1. Both start
    // at 0, so a record that lacks either of them gives 0 and the area is not split.
    if (s > 1.0)
        s = 1.0;
    URBAN = 1;
    CTarveloObjekt* m = pTarveloObjekt;
    // The record brings neither soil nor parameter set, so the first entry of each model list is
    // taken. Pointer and name are set together; with an empty list both stay as they were.
    if (m && m->BodenListe)
        if (CObjekt* b = m->BodenListe->GetHead()) {
            pBoden = dynamic_cast<CBoden*>(b);
            Boden = b->getName();
        }
    if (m && m->Landnutzungliste)
        if (CObjekt* l = m->Landnutzungliste->GetHead()) {
            pAbflBildParam = dynamic_cast<CAbflBildParamBasis*>(l);
            ABP = l->getName();
        }
    SetImageID();
    URBAN = 1;
    if (s > 0.0) {
        // The sealed part becomes an area of its own at the same place, and this one keeps the
        // remainder. With a size of 2500 and a share of 0.4 the new area gets 0.1 ha and this one
        // 0.15 ha, so the total is unchanged. At a share of 1 this area remains with size 0.
        auto* vers = new CMRFlaeche(m, FreierName(m, sName + "_Vers"));
        vers->FLAECHE = s * groesse * 0.0001;
        if (m && m->AbflBildParamUndurchListe)
            if (CObjekt* u = m->AbflBildParamUndurchListe->GetHead())
                vers->ABP = u->getName();
        vers->setGKK(fRechts, fHoch);
        FLAECHE = (1.0 - s) * groesse * 0.0001;
    }
}
