#pragma once
// An object that the model also keeps in a list of its kind (series, climate objects,
// patterns): every constructor given a model enters it there, and it leaves that list with
// the model's other lists and when it is destroyed. `Basis` is the object class below.
#include "base/UxString.h"

#include <utility>

class CObjekt;
class CObjektListe;
class CTarveloObjekt;

namespace modellliste {

using Liste = CObjektListe* CTarveloObjekt::*;
// Into one of the model's lists, once, and out of it.
void Eintragen(CObjekt* o, CTarveloObjekt* model, Liste liste);
void Austragen(CObjekt* o, CTarveloObjekt* model, Liste liste);

} // namespace modellliste

template <class Basis>
class CInModellListe : public Basis {
public:
    ~CInModellListe() override { modellliste::Austragen(this, this->pTarveloObjekt, mListe); }
    void EinfuegeInListe(CTarveloObjekt* model) override
    {
        Basis::EinfuegeInListe(model);
        modellliste::Eintragen(this, model, mListe);
    }
    void LoescheAusListe() override
    {
        Basis::LoescheAusListe();
        modellliste::Austragen(this, this->pTarveloObjekt, mListe);
    }

protected:
    // Without a model: in no list until EinfuegeInListe.
    explicit CInModellListe(modellliste::Liste liste) : mListe(liste) {}
    // The object class's constructor of (model, weitere...), then into the list.
    template <class... Weitere>
    CInModellListe(modellliste::Liste liste, CTarveloObjekt* model, Weitere&&... weitere)
        : Basis(model, std::forward<Weitere>(weitere)...), mListe(liste)
    {
        modellliste::Eintragen(this, model, mListe);
    }

private:
    modellliste::Liste mListe;
};
