#pragma once
// The pages of the bill-of-quantities sheet: title, general item (unit and quantities), long
// text, shaft (height, throttle and connections) and moulded part (selection rows by the
// item's type). Each edits the sheet's working copy of the record.
#include "framework/MyDialog.h"

#include <memory>
#include <vector>

class CMassenTextTitel;
class CMassenTextAllg;
class CMassenTextFormteil;
class CMassenTextSchacht;
class QComboBox;
class QLabel;

namespace Ui {
class MassenTextTitelPage;
class MassenTextAllgPage;
class MassenLangTextPage;
class MassenTextSchachtPage;
class MassenTextFormteilPage;
} // namespace Ui

inline constexpr UINT IDD_MASSENTEXT_TITEL = 24519;
inline constexpr UINT IDD_MASSENTEXT_ALLG = 24511;
inline constexpr UINT IDD_MASSEN_LANGTEXT = 24515;
inline constexpr UINT IDD_MASSENTEXT_SCHACHT = 24518;
inline constexpr UINT IDD_MASSENTEXT_FORMTEIL = 24513;
// Items the user added himself; only these may change short text, unit and long text.
inline constexpr int MASSEN_TYP_EIGEN = 43;

// Selects the entry of the text in a drop-down list; an entry that differs only by blanks
// counts too (records keep "1,00-2,00 m" where the list says "1,00-2,00m"). -1 when none.
int WaehleMassenText(QComboBox* box, const UxString& text);

class CMassenTextTitelPage : public CMyPropertyPage {
public:
    CMassenTextTitelPage();
    ~CMassenTextTitelPage() override;

    void SetObjekt(CMassenTextTitel* objekt) { m_pObjekt = objekt; }
    CMassenTextTitel* GetObjekt() const { return m_pObjekt; }
    void DoDataExchange(CDataExchange* pDX) override;
    void UpdatePage() override;
    bool OnWizardFinish() override;

private:
    std::unique_ptr<Ui::MassenTextTitelPage> ui_;
    CMassenTextTitel* m_pObjekt = nullptr;
};

class CMassenTextAllgPage : public CMyPropertyPage {
public:
    CMassenTextAllgPage();
    ~CMassenTextAllgPage() override;

    void SetObjekt(CMassenTextAllg* objekt) { m_pObjekt = objekt; }
    CMassenTextAllg* GetObjekt() const { return m_pObjekt; }
    void DoDataExchange(CDataExchange* pDX) override;
    bool OnInitDialog() override;
    bool OnSetActive() override;
    void UpdatePage() override;
    bool OnWizardFinish() override;
    void OnKillfocusName();
    void OnKillfocusGewaehlt();

    // The unit texts the list offers, in order.
    static std::vector<UINT> EinheitIds();

private:
    std::unique_ptr<Ui::MassenTextAllgPage> ui_;
    CMassenTextAllg* m_pObjekt = nullptr;
    CComboBox m_comboEinheit;
    int m_bFuellen = 0;
};

class CMassenLangTextPage : public CMyPropertyPage {
public:
    CMassenLangTextPage();
    ~CMassenLangTextPage() override;

    void SetObjekt(CMassenTextAllg* objekt) { m_pObjekt = objekt; }
    CMassenTextAllg* GetObjekt() const { return m_pObjekt; }
    void DoDataExchange(CDataExchange* pDX) override;
    void UpdatePage() override;
    bool OnWizardFinish() override;
    void OnKillfocusLangtext();

private:
    std::unique_ptr<Ui::MassenLangTextPage> ui_;
    std::unique_ptr<CControlWnd> m_edtLangtext;
    CMassenTextAllg* m_pObjekt = nullptr;
};

class CMassenTextSchachtPage : public CMyPropertyPage {
public:
    CMassenTextSchachtPage();
    ~CMassenTextSchachtPage() override;

    void SetObjekt(CMassenTextSchacht* objekt) { m_pObjekt = objekt; }
    CMassenTextSchacht* GetObjekt() const { return m_pObjekt; }
    void DoDataExchange(CDataExchange* pDX) override;
    bool OnInitDialog() override;
    bool OnSetActive() override;
    void UpdatePage() override;
    // A new selection in one of the three lists (24030, 24029, 24028).
    void OnSelchange(int id);
    void OnKillfocusAnschluss();

    // The count edits in the order of the record's connection counts.
    static constexpr int kAnschlussIds[6] = {24003, 24004, 24000, 24001, 24002, 24005};

private:
    void WaehleTexte();
    UxString* TextVon(int id) const;
    std::unique_ptr<Ui::MassenTextSchachtPage> ui_;
    CMassenTextSchacht* m_pObjekt = nullptr;
    int m_bFuellen = 0;
};

class CMassenTextFormteilPage : public CMyPropertyPage {
public:
    CMassenTextFormteilPage();
    ~CMassenTextFormteilPage() override;

    void SetObjekt(CMassenTextFormteil* objekt) { m_pObjekt = objekt; }
    CMassenTextFormteil* GetObjekt() const { return m_pObjekt; }
    void DoDataExchange(CDataExchange* pDX) override;
    bool OnInitDialog() override;
    bool OnSetActive() override;
    void UpdatePage() override;
    // Builds the rows of the record's type anew.
    void BaueZeilen();
    void OnSelchange(int zeile);

    struct Zeile {
        UxString beschriftung;
        std::vector<const char*> eintraege;
    };
    // The rows an item type shows: caption and entries; empty for types without rows.
    static std::vector<Zeile> ZeilenVon(int typ);
    int GetZeilenAnzahl() const { return static_cast<int>(m_boxen.size()); }

private:
    UxString* TextVon(int zeile) const;
    std::unique_ptr<Ui::MassenTextFormteilPage> ui_;
    CMassenTextFormteil* m_pObjekt = nullptr;
    std::vector<QLabel*> m_labels;
    std::vector<QComboBox*> m_boxen;
    int m_bFuellen = 0;
};
