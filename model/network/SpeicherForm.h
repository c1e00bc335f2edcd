#pragma once
// The main-line, side-line and in-sewer forms of the first-flush and through-flow tanks:
// beside the element's life cycle, the copy from a tank of the base that is of this form,
// a copy that is the base's unless the form brings fields of its own, the tables that are
// the base's, shown with the form's own list settings, the form's own header flag and
// pictures.
#include "model/flow/ElementForm.h"

template <class Basis, class Form, CObjektListe* CTarveloObjekt::*Liste, bool Neben = false>
class TSpeicherForm : public TElementForm<Basis, Form, Liste> {
public:
    // The base's step; `Neben`: on a side line, inflow up to the throttle passes the tank.
    void Abfluss() override { Basis::FormSchritt(); }
    void Fracht() override { Basis::FormFracht(Neben); }

    using Basis::operator=;

    Basis& operator=(Basis* quelle) override
    {
        if (auto* f = dynamic_cast<Form*>(quelle))
            return static_cast<Form*>(this)->operator=(f);
        return Basis::operator=(quelle);
    }

    virtual Form& operator=(Form* quelle)
    {
        if (quelle)
            Basis::operator=(static_cast<Basis*>(quelle));
        return static_cast<Form&>(*this);
    }

    void InitAnzeige(int tabelle, CTarveloObjekt* model) override
    {
        Basis::InitAnzeige(Form::pListenInfo, tabelle, model);
    }
    // The event table stands last, after the base's tables; it shows the tank's events.
    int GetEinzelAnzeige(int tabelle) override { return tabelle == Basis::kEreignisTabelle ? 1 : 0; }
    CEreignisListe* GetAktiveEinzelListe(int tabelle) override
    {
        return CSpeicher::GetAktiveEinzelListe(tabelle == Basis::kEreignisTabelle ? 9 : tabelle);
    }

    // The form's own pictures, loaded with its tables.
    CDib* GetBitmapEinzel() override { return pBitmapEinzel; }
    CDib* GetBitmapGruppe() override { return pBitmapGruppe; }
    static inline CDib* pBitmapEinzel = nullptr;
    static inline CDib* pBitmapGruppe = nullptr;

protected:
    int& KopfFlag() override { return Form::bAusgabeKopf; }
    using TElementForm<Basis, Form, Liste>::TElementForm;
};

// What every main-line and side-line form declares: its runtime class, statics and icon,
// the constructor set, the copy of the template and its own values and tables.
#define DECLARE_SPEICHER_FORM(klasse, icon)                 \
    DECLARE_SERIAL(klasse)                                  \
    DECLARE_OBJEKT_STATICS()                                \
    UINT GetIcon() override { return icon; }                \
    DECLARE_FORM_KONSTRUKTOREN(klasse, TSpeicherForm)       \
    using TSpeicherForm::operator=;                         \
    void Init1() override;                                  \
    static void InitTabellen();
