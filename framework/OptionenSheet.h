#pragma once
// The options sheet: the program options page (automatic dialogs, planning hints, report
// viewer) and the table layout page, on which the user chooses per class and display table
// which columns the table views show. The layout pages change the shared table descriptors
// at once; the layouts go to "tab.ini" when the program ends, so Cancel does not undo them.
#include "framework/MyDialog.h"
#include "framework/MyTreeCtrl.h"

#include <memory>
#include <vector>

class CDocumentBasis;
class CListenInfo;
class CTabellenInfo;
class CFeldInfo;
class QPushButton;

namespace Ui {
class ProjektOptionen;
class AnzeigeTabelleOptionen;
class BerichtOptionen2;
} // namespace Ui

inline constexpr UINT IDD_PROJEKT_OPTIONEN = 11014;
inline constexpr UINT IDD_ANZEIGE_TABELLE_OPTIONEN = 11000;
inline constexpr UINT IDD_BERICHT_OPTIONEN2 = 11004;
inline constexpr UINT IDS_SPALTE = 11500;              // "Spalte"
inline constexpr UINT IDS_BREITE = 11501;              // "Breite"
inline constexpr UINT IDS_ANSICHTEN = 11535;           // "Ansichten"
inline constexpr UINT IDS_ZURUECKSETZEN_FRAGE = 11561; // restore every table's layout?
inline constexpr UINT IDS_GRUPPE_DURCHLAUFBECKEN = 1035;
inline constexpr UINT IDS_GRUPPE_NA_MODELL = 1115;

// Check box exchange: the box's state with an int flag.
void DDX_Check(CDataExchange* pDX, int id, int& value);

// The classes and their tables (display mode) or the classes alone (report mode).
class CMyListTreeCtrl : public CMyTreeCtrl {
public:
    explicit CMyListTreeCtrl(QWidget* parent = nullptr) : CMyTreeCtrl(parent) {}

    void Fill(const std::vector<CListenInfo*>& registry, int bAnzeige, int unused = 0);
    int CheckSelection(int image) override;
    CTreeCursor GetRoot() const { return m_root; }
    int GetAnzeige() const { return m_bAnzeige; }

protected:
    CTreeCursor m_root;
    int m_bAnzeige = 1;
};

// The columns of one display table with their shown flags.
class CFeldListe : public CMyListCtrl {
public:
    explicit CFeldListe(QWidget* parent = nullptr) : CMyListCtrl(parent) {}

    void Fill(CTabellenInfo* tabelle);
    int CheckItem(int item, unsigned flags) override;
    CTabellenInfo* GetTabelle() const { return m_pTabelle; }

protected:
    CTabellenInfo* m_pTabelle = nullptr;
    CFeldInfo* m_pFelder = nullptr;
    int m_nFelder = 0;
};

// The report tables of one class with their report flags.
class CTabellenListe : public CMyListCtrl {
public:
    explicit CTabellenListe(QWidget* parent = nullptr) : CMyListCtrl(parent) {}

    void Fill(std::vector<CTabellenInfo*> tabellen);
    int CheckItem(int item, unsigned flags) override;

protected:
    std::vector<CTabellenInfo*> m_ppTabellen;
    int m_nTabellen = 0;
};

class CProjektOptionen : public CMyPropertyPage {
public:
    CProjektOptionen();
    ~CProjektOptionen() override;

    void SetDocument(CDocumentBasis* doc) { m_pDoc = doc; }
    void CopyFromSystem();
    void CopyToSystem();
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    bool OnInitDialog() override;
    void OnStepByStep();
    void OnFilesearch();

    CButton m_btnStepByStep;
    int m_bViewerStarten = 0;
    int m_bStepByStep = 0;
    int m_bPropertyDialog = 0;
    int m_bHinweise = 0;
    UxString m_strViewer;

private:
    std::unique_ptr<Ui::ProjektOptionen> ui_;
};

class CAnzeigeTabelleOptionen : public CMyPropertyPage {
public:
    CAnzeigeTabelleOptionen();
    ~CAnzeigeTabelleOptionen() override;

    void SetDocument(CDocumentBasis* doc) { m_pDoc = doc; }
    void SetAktuelleTabelle(CTabellenInfo* t) { m_pTabelle = t; }
    CTabellenInfo* GetAktuelleTabelle() const { return m_pTabelle; }
    bool OnInitDialog() override;
    // A selection the user made in the tree.
    void OnSelchangeTypListe();
    void OnZuruecksetzen();
    void CopyFromSystem() {}
    void CopyToSystem() {}
    void OnOK() override;

    CFeldListe& Felder() { return *m_listFelder; }
    CMyListTreeCtrl& Baum() { return *m_treeTabellen; }

protected:
    UxString m_strReserve2;
    CFeldListe* m_listFelder;
    CMyListTreeCtrl* m_treeTabellen;
    CTabellenInfo* m_pTabelle = nullptr;
    CFeldInfo* m_pFelder = nullptr;
    int m_nFelder = 0;

private:
    std::unique_ptr<Ui::AnzeigeTabelleOptionen> ui_;
    bool m_bFuelle = false;
};

class CBerichtOptionen2 : public CMyPropertyPage {
public:
    CBerichtOptionen2();
    ~CBerichtOptionen2() override;

    void SetDocument(CDocumentBasis* doc) { m_pDoc = doc; }
    void SetAktuelleListe(CListenInfo* liste) { m_pListe = liste; }
    bool OnInitDialog() override;
    void OnSelchangeTypListe();
    void OnZuruecksetzen();
    void CopyFromSystem() {}
    void CopyToSystem() {}
    void OnOK() override;

    CTabellenListe& Tabellen() { return *m_listTabellen; }
    CMyListTreeCtrl& Baum() { return *m_treeTabellen; }

protected:
    UxString m_strReserve2;
    CTabellenListe* m_listTabellen;
    CMyListTreeCtrl* m_treeTabellen;
    CListenInfo* m_pListe = nullptr;
    std::vector<CTabellenInfo*> m_pTabellen;
    int m_nTabellen = 0;

private:
    std::unique_ptr<Ui::BerichtOptionen2> ui_;
    bool m_bFuelle = false;
};

// The start page the report dialog asks for: the report options.
inline constexpr UINT OPTIONEN_BERICHT = 3;

class COptionenPropSheetBasis : public CPropertySheet {
public:
    COptionenPropSheetBasis(UINT captionId, CWnd* parent, UINT startPage, CDocumentBasis* doc);
    ~COptionenPropSheetBasis() override;

    virtual bool OnInitDialog() override;
    virtual void CopyToSystem();
    virtual void CopyFromSystem();

    // The sheet's buttons: OK lets every page store its values, Cancel ends without.
    void PressOK();
    void PressCancel();
    int DoModal() override;

    CBerichtOptionen2 m_pageBericht;
    CProjektOptionen m_pageProjekt;
    CAnzeigeTabelleOptionen m_pageTabellen;
    CDocumentBasis* m_pDoc;

protected:
    void OnClose() override { PressCancel(); }

private:
    CPropertyPage* m_pStartSeite = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
};
