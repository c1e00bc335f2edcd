#pragma once
// A file is read into a model of its own first and taken by the model it was read for only
// when it was read whole. When that model already holds an object of a record's name and kind,
// the record is read over a copy of that object: what the file does not carry, and what it
// carries as the model has it, stays the model's; only the values that differ are the file's,
// and the model counts the objects they change. The reading model is registered here for as
// long as it is read.
#include "base/UxString.h"

#include <string>
#include <unordered_map>
#include <unordered_set>

class CObjekt;
class CTarveloObjekt;
struct CRuntimeClass;

class CLeseAbgleich {
public:
    CLeseAbgleich(const CTarveloObjekt& lesend, const CTarveloObjekt& ziel);
    ~CLeseAbgleich();
    CLeseAbgleich(const CLeseAbgleich&) = delete;
    CLeseAbgleich& operator=(const CLeseAbgleich&) = delete;

    // The registration of a model being read; null when it is read for no other model.
    static CLeseAbgleich* Von(const CTarveloObjekt* lesend);
    // The object of the model read for that has this name (blanks at its end aside: a table
    // keeps none) and exactly this kind; null when it has none.
    CObjekt* Vorlage(const UxString& name, const CRuntimeClass* klasse) const;
    static std::string Schluessel(const UxString& name);
    // Whether the model read for has an object of this name, of whatever kind.
    bool HatName(const UxString& name) const { return namen_.count(Schluessel(name)) != 0; }
    // The model's single record of that class; null when it has none.
    CObjekt* Einzelsatz(const char* klasse) const;

    // `o` of the reading model was made from the model's object `vorlage`; `Geaendert`: a
    // value the file holds differs from the model's.
    void Ueber(const CObjekt* o, CObjekt* vorlage) { ueber_[o] = vorlage; }
    void Geaendert(const CObjekt* o) { geaendert_.insert(o); }
    // `o` was made from a record of the file, not as the part of another.
    void Gelesen(const CObjekt* o) { gelesen_.insert(o); }
    bool IstGelesen(const CObjekt* o) const { return gelesen_.count(o) != 0; }
    bool IstUeber(const CObjekt* o) const { return ueber_.count(o) != 0; }
    // The model's object `o` was made from; null for one the file adds.
    CObjekt* VorlageVon(const CObjekt* o) const
    {
        auto it = ueber_.find(o);
        return it == ueber_.end() ? nullptr : it->second;
    }
    bool IstGeaendert(const CObjekt* o) const { return geaendert_.count(o) != 0; }

private:
    const CTarveloObjekt* lesend_;
    const CTarveloObjekt* ziel_;
    const CLeseAbgleich* vorher_;
    std::unordered_map<std::string, CObjekt*> namen_;
    std::unordered_map<const CObjekt*, CObjekt*> ueber_;
    std::unordered_set<const CObjekt*> geaendert_;
    std::unordered_set<const CObjekt*> gelesen_;
};
