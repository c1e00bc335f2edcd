#pragma once
// Below the model's single records (one per model, the container keeps a pointer to it that
// the record sets itself): what they do alike when they enter the model, are set up, checked
// or copied. T keeps its constructors, Init1, destructor and operator=(T*).
#include "model/container/TarveloObjekt.h"
#include "model/objects/Objekt.h"
#include "model/objects/SatzImKonstruktor.h"

template <class T>
class TEinzelsatz : public CObjekt {
public:
    void Kopiere(CObjekt* quelle) override
    {
        if (auto* t = dynamic_cast<T*>(quelle)) Selbst() = t;
    }
    void EinfuegeInListe(CTarveloObjekt* model) override
    {
        CObjekt::EinfuegeInListe(model);
        Anmelden();
    }
    void Init2() override
    {
        CObjekt::Init2();
        Anmelden();
    }
    // Nothing of its own to check.
    int CheckData(int code) override
    {
        CObjekt::CheckData(code);
        return 1;
    }

protected:
    using CObjekt::CObjekt;

    // The name and comment of CObjekt; the rest of a record is the model's result.
    T& Uebernimm(T* quelle)
    {
        if (quelle && quelle != &Selbst()) CObjekt::operator=(static_cast<CObjekt*>(quelle));
        return Selbst();
    }
    // The body of T's constructor from a record: the record's fixed name, the container's
    // pointer, T's Init1 and the record.
    void LeseAlsEinzelsatz(const char* name, UxCSVInput& in, int art, double version)
    {
        sName = name;
        Anmelden();
        Selbst().T::Init1();
        LeseSatzImKonstruktor(Selbst(), in, art, version);
    }
    void Anmelden()
    {
        if (pTarveloObjekt) pTarveloObjekt->SetzeEinzelsatz(this);
    }

private:
    T& Selbst() { return static_cast<T&>(*this); }
};
