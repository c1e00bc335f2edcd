#pragma once
// The frame of a design page that adapts one dimension of its element: the existing and the
// required value with their coloured edits, the design in its guard, the return period that
// designs again, and the button that adapts. The page says what it shows, colours and adapts.
// Instantiated in the page's source only (extern template beside the page).
#include "designdialogs/VordimAnzeige.h"
#include "framework/MyControls.h"
#include "framework/MyDialog.h"
#include "framework/StatistikGrafikDialog.h"

#include <QObject>
#include <QPushButton>

template <class Element>
class TVordimSeite : public CMyPropertyPage {
public:
    explicit TVordimSeite(UINT id) : CMyPropertyPage(id) { m_iActivationMode = 2; }

    void SetObjekt(CObjekt* objekt) { m_pElement = dynamic_cast<Element*>(objekt); }
    Element* GetObjekt() const { return m_pElement; }
    double GetVorhanden() const { return m_fVorhanden; }
    double GetErforderlich() const { return m_fErforderlich; }

    bool OnInitDialog() override;
    // After a failed design the page shows what the element holds now, so that no required
    // value of an earlier design stays on it to be adapted to.
    void UpdatePage() override;
    void DataChanged() override;
    virtual void WertAnpassen(int wert) = 0;
    void BerechneVolumenEtc();
    virtual void OnAnpassen() = 0;
    void OnKillfocusN();
    virtual void OnEStauGraf() = 0;

    CButton m_buttonAnpassen;
    CMyEdit m_editVorhanden;    // 19617
    CMyEdit m_editErforderlich; // 19618

protected:
    virtual int ZeigeGrafik(CStatistikGrafikDialog& grafik) { return grafik.DoModal(); }
    // The design in its guard: a design error is shown and the caller goes on.
    bool Bemesse() { return vordim::Bemesse(*this, m_pElement); }
    // Once the page's form is set up: the edits of the element's value (19608) and its
    // required one (19605), and the buttons.
    void Verdrahte(CMyEdit& wert, CMyEdit& wertErf, QPushButton* anpassen, QPushButton* grafik);

    Element* m_pElement = nullptr;
    double m_fVorhanden = 0.0;
    double m_fErforderlich = 0.0;
};

template <class Element>
void TVordimSeite<Element>::Verdrahte(CMyEdit& wert, CMyEdit& wertErf, QPushButton* anpassen, QPushButton* grafik)
{
    m_buttonAnpassen.SubclassDlgItem(19504, this);
    m_editVorhanden.SubclassDlgItem(19617, this);
    m_editErforderlich.SubclassDlgItem(19618, this);
    wert.SubclassDlgItem(19608, this);
    wertErf.SubclassDlgItem(19605, this);
    MeldeAenderungen(19548);
    OnKillFocus(19548, [this] { OnKillfocusN(); });
    QObject::connect(anpassen, &QPushButton::clicked, GetWidget(), [this] { OnAnpassen(); });
    QObject::connect(grafik, &QPushButton::clicked, GetWidget(), [this] { OnEStauGraf(); });
}

template <class Element>
bool TVordimSeite<Element>::OnInitDialog()
{
    CMyPropertyPage::OnInitDialog();
    WertAnpassen(0);
    UpdateData(false);
    return true;
}

template <class Element>
void TVordimSeite<Element>::UpdatePage()
{
    Bemesse();
    WertAnpassen(0);
}

template <class Element>
void TVordimSeite<Element>::DataChanged()
{
    CMyPropertyPage::DataChanged();
    if (m_pElement)
        m_pElement->LoescheErgebnisseVorDim();
}

template <class Element>
void TVordimSeite<Element>::BerechneVolumenEtc()
{
    UpdateData(true);
    if (m_pElement) {
        m_pElement->BerechneVolumenEtc();
        m_pElement->KennlinienAufbauen();
    }
    UpdateData(false);
}

template <class Element>
void TVordimSeite<Element>::OnKillfocusN()
{
    if (!m_pElement)
        return;
    if (vordim::NimmHaeufigkeit(*this, 19548, m_pElement->fNBem))
        UpdatePage();
}
