#pragma once
// Below the model's single records (one per model, the container keeps a pointer to it that
// the record sets itself): what they do alike when they enter the model, are set up, checked
// or copied, and when they leave it. T keeps its constructors, Init1, destructor and
// operator=(T*), declared as a set by DECLARE_EINZELSATZ.
#include "base/UxCSV.h"
#include "model/container/TarveloObjekt.h"
#include "model/objects/Objekt.h"
#include "model/objects/ObjektListe.h"
#include "model/objects/RtfFile.h"
#include "model/objects/RtfText.h"
#include "model/objects/SatzImKonstruktor.h"

#include <vector>

class CAbfluss;

// The life of a single record T: its archive class and statics; empty, made for the model under
// a name, read from a record of the system file; the destructor that takes it out of the model;
// the copy of name and comment.
#define DECLARE_EINZELSATZ(klasse)                                           \
    DECLARE_SERIAL(klasse)                                                   \
    DECLARE_OBJEKT_STATICS()                                                 \
    klasse();                                                                \
    klasse(CTarveloObjekt* model, UxString name);                            \
    klasse(CTarveloObjekt* model, UxCSVInput& in, int art, double version);  \
    ~klasse() override;                                                      \
    using CObjekt::operator=;                                                \
    virtual klasse& operator=(klasse* quelle);                               \
    void Init1() override;

// The same life for a record that reads itself under the fixed name `satzname` and copies only
// name and comment, with its archive class and statics.
#define IMPLEMENT_EINZELSATZ(klasse, satzname)                                                     \
    IMPLEMENT_SERIAL(klasse, CObjekt, 1)                                                           \
    IMPLEMENT_OBJEKT_STATICS(klasse)                                                               \
    klasse::klasse() { klasse::Init1(); }                                                          \
    klasse::klasse(CTarveloObjekt* model, UxString name) : TEinzelsatz(model, name) { klasse::Init1(); } \
    klasse::klasse(CTarveloObjekt* model, UxCSVInput& in, int art, double version) : TEinzelsatz(model) \
    {                                                                                              \
        LeseAlsEinzelsatz(satzname, in, art, version);                                             \
    }                                                                                              \
    klasse::~klasse() { Abmelden(); }                                                              \
    klasse& klasse::operator=(klasse* quelle) { return Uebernimm(quelle); }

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
    // The elements of kind E of a list of the model; none when the model or the list is missing.
    template <class E = CAbfluss>
    static std::vector<E*> Elemente(CTarveloObjekt* model, const char* name)
    {
        std::vector<E*> v;
        CObjektListe* liste = model ? model->GetListe(name) : nullptr;
        if (!liste) return v;
        for (CObjekt* o : *liste)
            if (auto* e = dynamic_cast<E*>(o)) v.push_back(e);
        return v;
    }
    // The CSV header line: "REM_" and the kind's name, CObjekt's captions, then one caption per
    // value of the record in the record's order; written once per file.
    template <std::size_t N>
    void SchreibeKopfzeile(UxCSVOutput& out, int modus, const UINT (&titel)[N])
    {
        try {
            out << UxString("REM_") + sTypName;
            CObjekt::SchreibeObjektKopf(out, modus);
            for (UINT id : titel) {
                UxString text;
                text.LoadString(id);
                out << text;
            }
            out.nextline();
        } catch (UxCSVOutput::Failure&) {
            SchreibFehler(out);
        }
        T::bAusgabeKopf = 0;
    }
    // The record's chapter in the report: its number, the caption, and the text's style set for it.
    static void SchreibeKapitel(CRtfText& text, CRtfFile* datei, UINT titel)
    {
        ++datei->m_nKapitel;
        UxString kopf, titelText;
        kopf.Format("%d", datei->m_nKapitel);
        titelText.LoadString(titel);
        kopf += ". " + titelText;
        text.SetGrad(2);
        text.SetArt(0);
        text.SetTyp(0);
        text.SchreibeUebText(kopf, 1);
    }
    void Anmelden()
    {
        if (pTarveloObjekt) pTarveloObjekt->SetzeEinzelsatz(this);
    }
    // The body of T's destructor: the container forgets the record if it is still its own.
    void Abmelden()
    {
        const char* klasse = T::GetThisClass()->m_lpszClassName;
        if (pTarveloObjekt && pTarveloObjekt->GetEinzelsatz(klasse) == this)
            pTarveloObjekt->SetzeEinzelsatz(klasse, nullptr);
    }

private:
    T& Selbst() { return static_cast<T&>(*this); }
};
