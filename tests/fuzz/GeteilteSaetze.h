#pragma once
// Model files that hand one record to two owners: a model of two elements, written by the
// program's own writer while the second element's slot points at the first element's record,
// so that the file holds a back-reference where the second owner's own record stood. One case
// per kind of record that an element owns and reads from an archive.
#include <functional>
#include <string>
#include <vector>

class CObjekt;
class CObjektListe;
class CTarveloObjekt;

namespace fuzz {

struct GeteilterSatz {
    const char* name;    // of the regression file
    const char* art;     // the class of the record, as the refusal names it
    const char* erster;  // the element classes of the two owners, in list order
    const char* zweiter;
    // Sets what makes both elements write the slot.
    std::function<void(CObjekt&)> vorbereiten;
    // Points the second element's slot at the first element's record; answers the step that
    // puts the slot back, or nothing when the first element holds no record there.
    std::function<std::function<void()>(CObjekt& erster, CObjekt& zweiter)> teilen;
};

const std::vector<GeteilterSatz>& GeteilteSaetze();

// Writes the model of the host as iCallingProgramm_g says, with the two owners, to `pfad`:
// with the record shared, or as the program writes it. Answers false when the host has no
// such element or the first owner holds no record to share.
bool SchreibeGeteilt(const GeteilterSatz& satz, bool geteilt, const std::string& pfad);

// Files that hold a record only where an element refers to it, which no list of the file
// holds: one case per kind of record an element reads only as a reference.
struct NurVerweis {
    const char* name;     // of the regression files
    const char* art;      // the class of the record
    const char* element;  // the class of the element that refers to it
    // Gives the element a record of `art` to refer to, in the lists of `m`; answers the record.
    std::function<CObjekt*(CTarveloObjekt& m, CObjekt& element)> verweisen;
    // The record the element refers to; null for none.
    std::function<CObjekt*(CObjekt& element)> verweis;
    // The list of the record's kind.
    CObjektListe* CTarveloObjekt::*liste;
};

const std::vector<NurVerweis>& NurVerweise();

// Writes the model of the host as iCallingProgramm_g says, with the element and its record
// taken out of every list while it is written, to `pfad`: a model file, or with `element` the
// element file of the element alone. Answers false when the host has no such element.
bool SchreibeNurVerweis(const NurVerweis& fall, bool element, const std::string& pfad);

} // namespace fuzz
