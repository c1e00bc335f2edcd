#pragma once
// The life cycle a concrete element kind repeats around its base. Besides its base's lists
// the element stands in the model's list of its own kind, from construction to destruction
// and through EinfuegeInListe and LoescheAusListe; Kopiere takes only its own kind.
//
// The kind's constructor hands its arguments to the base's (model; model and name; model and
// a CSV record; model and a source) and its body calls ElementFertig on the same arguments:
// the kind sets itself up (FormEinrichten: its Init1, its curves), then reads the record or
// copies the source through its own operator=.
#include "model/container/TarveloObjekt.h"
#include "model/flow/KnotenHilfen.h"
#include "model/objects/InModellListe.h"
#include "model/objects/Objekt.h"

class UxCSVInput;

template <class Basis, class Form, CObjektListe* CTarveloObjekt::*Liste>
class TElementForm : public Basis {
public:
    ~TElementForm() override { modellliste::Austragen(this, this->pTarveloObjekt, Liste); }

    void EinfuegeInListe(CTarveloObjekt* model) override
    {
        Basis::EinfuegeInListe(model);
        modellliste::Eintragen(this, this->pTarveloObjekt, Liste);
    }

    void LoescheAusListe() override
    {
        Basis::LoescheAusListe();
        modellliste::Austragen(this, this->pTarveloObjekt, Liste);
    }

    void Kopiere(CObjekt* quelle) override
    {
        if (quelle && quelle != this && quelle->IsKindOf(Form::GetThisClass()))
            static_cast<Form*>(this)->operator=(static_cast<Form*>(quelle));
    }

protected:
    TElementForm() = default;
    explicit TElementForm(CTarveloObjekt* model) : Basis(model) { modellliste::Eintragen(this, model, Liste); }
    TElementForm(CTarveloObjekt* model, UxString name) : Basis(model, name) { modellliste::Eintragen(this, model, Liste); }
    // The record is read once the kind is set up, by ElementFertig.
    TElementForm(CTarveloObjekt* model, UxCSVInput&, int, double) : Basis(model)
    {
        modellliste::Eintragen(this, model, Liste);
    }
    TElementForm(CTarveloObjekt* model, Form* quelle) : Basis(model, quelle) { modellliste::Eintragen(this, model, Liste); }

    template <class... A>
    void ElementFertig(A&... a)
    {
        static_cast<Form*>(this)->FormEinrichten();
        Uebernimm(a...);
    }

private:
    void Uebernimm() {}
    void Uebernimm(const UxString&) {}
    void Uebernimm(UxCSVInput& in, int format, double version) { knoten::LeseSatz(*this, in, format, version); }
    void Uebernimm(Form* quelle) { static_cast<Form*>(this)->Form::operator=(quelle); }
};

// The constructor set of a kind on TElementForm (or a template below it): the default one
// sets the kind's values, every other hands its arguments to the form and ends in
// ElementFertig.
#define DECLARE_FORM_KONSTRUKTOREN(klasse, form)                              \
public:                                                                       \
    klasse() { klasse::Init1(); }                                             \
    template <class... A>                                                     \
    explicit klasse(CTarveloObjekt* model, A&&... a) : form(model, a...)      \
    {                                                                         \
        this->ElementFertig(a...);                                            \
    }

// The constructor set an element kind defines itself: default, model, model and name, model
// and a CSV record, model and a copy source, and the destructor.
#define DECLARE_ELEMENT_KONSTRUKTOREN(klasse)                                 \
public:                                                                       \
    klasse();                                                                 \
    explicit klasse(CTarveloObjekt* model);                                   \
    klasse(CTarveloObjekt* model, UxString name);                             \
    klasse(CTarveloObjekt* model, UxCSVInput& in, int format, double version); \
    klasse(CTarveloObjekt* model, klasse* quelle);                            \
    ~klasse() override;

// What TElementForm gives a kind, declared by a kind that is a base of others too: the copy
// from a base of its kind or from its own kind, and its place in the list of its kind.
#define DECLARE_ELEMENT_LISTE(klasse, basis)                                  \
    using basis::operator=;                                                   \
    basis& operator=(basis* quelle) override;                                 \
    virtual klasse& operator=(klasse* quelle);                                \
    void Kopiere(CObjekt* quelle) override;                                   \
    void EinfuegeInListe(CTarveloObjekt* model) override;                     \
    void LoescheAusListe() override;
