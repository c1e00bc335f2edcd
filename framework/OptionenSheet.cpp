#include "framework/OptionenSheet.h"

#include "base/ui/DDX.h"
#include "framework/DocumentBasis.h"
#include "model/container/TarveloObjekt.h"
#include "model/objects/Global.h"
#include "model/objects/ListenInfo.h"
#include "platform/UiServices.h"
#include "platform/ui/FileDialog.h"
#include "platform/ui/QtText.h"

#include "ui_AnzeigeTabelleOptionen.h"
#include "ui_BerichtOptionen2.h"
#include "ui_ProjektOptionen.h"

#include <QAbstractButton>
#include <QDialog>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace {

CString Lade(UINT id)
{
    CString text;
    text.LoadString(id);
    return text;
}

inline constexpr int BILD_KLASSE = 1;
inline constexpr int BILD_TABELLE = 0;
inline constexpr int BILD_TABELLE_GEWAEHLT = 170;
inline constexpr int BILD_WURZEL = 85;
inline constexpr UINT LVHT_CHECKBILD = 0x2;

} // namespace

void DDX_Check(CDataExchange* pDX, int id, int& value)
{
    auto* box = qobject_cast<QAbstractButton*>(pDX->PrepareCtrl(id));
    if (!box) return;
    if (pDX->m_bSaveAndValidate) value = box->isChecked() ? 1 : 0;
    else box->setChecked(value != 0);
}

// ---- CMyListTreeCtrl ----

void CMyListTreeCtrl::Fill(const std::vector<CListenInfo*>& registry, int bAnzeige, int)
{
    m_bAnzeige = bAnzeige;
    DeleteAllItems();
    m_root = InsertItem(Lade(IDS_ANSICHTEN), BILD_WURZEL, BILD_WURZEL);
    const CString durchlauf = Lade(IDS_GRUPPE_DURCHLAUFBECKEN);
    const CString naModell = Lade(IDS_GRUPPE_NA_MODELL);
    std::vector<CString> schonDa;
    for (CListenInfo* info : registry) {
        if (!info) continue;
        const CString gruppe = Lade(info->GetGruppenNameID());
        if (std::find(schonDa.begin(), schonDa.end(), gruppe) != schonDa.end()) continue;
        if (iCallingProgramm_g == 6 && (gruppe == durchlauf || gruppe == naModell)) continue;
        CTreeCursor klasse = InsertItem(gruppe, BILD_KLASSE, info->GetTyp(), m_root);
        klasse.SetData(reinterpret_cast<DWORD_PTR>(info));
        schonDa.push_back(gruppe);
        if (!bAnzeige) continue;
        for (int t = 0; t < info->GetAnzahlTabellen(); ++t) {
            CTabellenInfo* tabelle = info->GetTabellenInfo(t);
            if (!tabelle) continue;
            CTreeCursor item = InsertItem(tabelle->GetName(), BILD_TABELLE, BILD_TABELLE_GEWAEHLT, klasse);
            item.SetData(reinterpret_cast<DWORD_PTR>(tabelle));
        }
    }
    m_root.Expand(TVE_EXPAND);
    viewport()->update();
}

int CMyListTreeCtrl::CheckSelection(int image)
{
    if (image == 58 || (m_bAnzeige && image == BILD_KLASSE)) {
        m_strSelected.Empty();
        return 0;
    }
    return 1;
}

// ---- CFeldListe, CTabellenListe ----

void CFeldListe::Fill(CTabellenInfo* tabelle)
{
    DeleteAllItems();
    while (GetColumnCount() > 0) DeleteColumn(0);
    m_pTabelle = tabelle;
    m_pFelder = nullptr;
    m_nFelder = 0;
    if (!tabelle) return;
    m_pFelder = tabelle->GetFeldInfo();
    m_nFelder = tabelle->GetSpalten();
    SetImageList(&m_checkImages, 1);
    InsertColumn(0, Lade(IDS_SPALTE), LVCFMT_LEFT, 120);
    InsertColumn(1, Lade(IDS_BREITE), LVCFMT_LEFT, 50);
    for (int i = 0; i < m_nFelder; ++i) {
        const CFeldInfo& feld = m_pFelder[i];
        const int bild = feld.bAnzeigen ? 1 : 0;
        AddItem(i, 0, feld.sTitel, bild);
        AddItem(i, 1, feld.iBreite, "%4d", bild);
    }
    viewport()->update();
}

int CFeldListe::CheckItem(int item, unsigned flags)
{
    if (!(flags & LVHT_CHECKBILD) || !m_pFelder || item < 0 || item >= m_nFelder) return 0;
    CFeldInfo& feld = m_pFelder[item];
    feld.bAnzeigen = feld.bAnzeigen ? 0 : 1;
    AddItem(item, 1, feld.iBreite, "%4d", feld.bAnzeigen ? 1 : 0);
    viewport()->update();
    return 1;
}

void CTabellenListe::Fill(std::vector<CTabellenInfo*> tabellen)
{
    DeleteAllItems();
    while (GetColumnCount() > 0) DeleteColumn(0);
    m_ppTabellen = std::move(tabellen);
    m_nTabellen = static_cast<int>(m_ppTabellen.size());
    if (m_ppTabellen.empty()) return;
    SetImageList(&m_checkImages, 1);
    InsertColumn(0, Lade(IDS_SPALTE), LVCFMT_LEFT, 180);
    for (int i = 0; i < m_nTabellen; ++i) {
        CTabellenInfo* t = m_ppTabellen[static_cast<size_t>(i)];
        AddItem(i, 0, t ? t->GetName() : UxString(), t && t->bBericht ? 1 : 0);
    }
    viewport()->update();
}

int CTabellenListe::CheckItem(int item, unsigned flags)
{
    if (!(flags & LVHT_CHECKBILD) || item < 0 || item >= m_nTabellen) return 0;
    CTabellenInfo* t = m_ppTabellen[static_cast<size_t>(item)];
    if (!t) return 0;
    t->bBericht = t->bBericht ? 0 : 1;
    // A cell of column 0 would insert a row; the image is the row's, set through the text.
    DeleteItem(item);
    AddItem(item, 0, t->GetName(), t->bBericht ? 1 : 0);
    viewport()->update();
    return 1;
}

// ---- CProjektOptionen ----

CProjektOptionen::CProjektOptionen()
    : CMyPropertyPage(IDD_PROJEKT_OPTIONEN), ui_(std::make_unique<Ui::ProjektOptionen>())
{
    ui_->setupUi(GetWidget());
    SetzeFormTexte(GetWidget());
    m_btnStepByStep.SubclassDlgItem(10083, this);
    QObject::connect(ui_->id10083, &QAbstractButton::clicked, GetWidget(), [this] { OnStepByStep(); });
    QObject::connect(ui_->id10031, &QAbstractButton::clicked, GetWidget(), [this] { OnFilesearch(); });
    for (QAbstractButton* box : {static_cast<QAbstractButton*>(ui_->id10098), static_cast<QAbstractButton*>(ui_->id10082),
                                 static_cast<QAbstractButton*>(ui_->id10033)})
        QObject::connect(box, &QAbstractButton::clicked, GetWidget(), [this] { SetModified(true); });
    QObject::connect(ui_->id10064, &QLineEdit::textEdited, GetWidget(), [this] { SetModified(true); });
}

CProjektOptionen::~CProjektOptionen() = default;

void CProjektOptionen::CopyFromSystem()
{
    if (!m_pDoc) return;
    m_strViewer = m_pDoc->m_viewerPath;
    m_bViewerStarten = m_pDoc->m_bViewerAuto;
    m_bStepByStep = m_pDoc->m_bStepByStepAuto;
    m_bPropertyDialog = m_pDoc->m_bPropertyDialogAuto;
    if (m_pSystem) m_bHinweise = m_pSystem->bPlanungshinweise;
}

void CProjektOptionen::CopyToSystem()
{
    if (!m_pDoc) return;
    m_pDoc->m_viewerPath = UxFilename(m_strViewer);
    m_pDoc->m_bViewerAuto = m_bViewerStarten;
    m_pDoc->m_bStepByStepAuto = m_bStepByStep;
    m_pDoc->m_bPropertyDialogAuto = m_bPropertyDialog;
    if (m_pSystem) m_pSystem->bPlanungshinweise = m_bHinweise;
}

void CProjektOptionen::DoDataExchange(CDataExchange* pDX)
{
    CMyPropertyPage::DoDataExchange(pDX);
    DDX_Check(pDX, 10098, m_bViewerStarten);
    DDX_Check(pDX, 10083, m_bStepByStep);
    DDX_Check(pDX, 10082, m_bPropertyDialog);
    DDX_Check(pDX, 10033, m_bHinweise);
    DDX_Text(pDX, 10064, m_strViewer);
}

void CProjektOptionen::OnOK()
{
    CopyToSystem();
    CMyPropertyPage::OnOK();
}

bool CProjektOptionen::OnInitDialog()
{
    // The base looks for the active document; the sheet gave this page its own.
    CDocumentBasis* doc = m_pDoc;
    CMyPropertyPage::OnInitDialog();
    if (doc) m_pDoc = doc;
    // Only the sibling hosts without the guide switch the step-by-step box off.
    m_btnStepByStep.EnableWindow(iCallingProgramm_g == 6 || iCallingProgramm_g == 1 || iCallingProgramm_g == 3
                                 || iCallingProgramm_g == 5);
    return true;
}

void CProjektOptionen::OnStepByStep()
{
    UpdateData(true);
    if (m_bStepByStep) m_bHinweise = 1;
    UpdateData(false);
    SetModified(true);
}

void CProjektOptionen::OnFilesearch()
{
    CFileDialog dialog(true, "dat", "*.exe", OFN_HIDEREADONLY, Lade(1101410));
    if (dialog.DoModal() != IDOK) return;
    UpdateData(true);
    m_strViewer = dialog.GetPathName();
    UpdateData(false);
    SetModified(true);
}

// ---- CAnzeigeTabelleOptionen ----

CAnzeigeTabelleOptionen::CAnzeigeTabelleOptionen()
    : CMyPropertyPage(IDD_ANZEIGE_TABELLE_OPTIONEN), ui_(std::make_unique<Ui::AnzeigeTabelleOptionen>())
{
    ui_->setupUi(GetWidget());
    SetzeFormTexte(GetWidget());
    m_listFelder = ui_->id10056;
    m_treeTabellen = ui_->id10095;
    m_listFelder->m_onModified = [this] { SetModified(true); };
    // The selection, not the current item: a click moves the current item before it selects.
    QObject::connect(m_treeTabellen, &QTreeWidget::itemSelectionChanged, GetWidget(), [this] {
        if (!m_bFuelle) OnSelchangeTypListe();
    });
    QObject::connect(ui_->id10105, &QAbstractButton::clicked, GetWidget(), [this] { OnZuruecksetzen(); });
}

CAnzeigeTabelleOptionen::~CAnzeigeTabelleOptionen() = default;

bool CAnzeigeTabelleOptionen::OnInitDialog()
{
    // The base looks for the active document; the sheet gave this page its own.
    CDocumentBasis* doc = m_pDoc;
    CMyPropertyPage::OnInitDialog();
    if (doc) m_pDoc = doc;
    m_bFuelle = true;
    m_listFelder->Fill(m_pTabelle);
    if (m_pDoc) m_treeTabellen->SetImageList(m_pDoc->GetImageList());
    m_treeTabellen->Fill(CTarveloObjekt::ListInfoListe, 1);
    if (m_pTabelle) {
        CTreeCursor item = m_treeTabellen->FindItemData(reinterpret_cast<DWORD_PTR>(m_pTabelle), 1);
        if (item.IsValid()) item.Select();
    }
    m_bFuelle = false;
    return true;
}

void CAnzeigeTabelleOptionen::OnSelchangeTypListe()
{
    UxString name;
    if (m_treeTabellen->Selection(name, 0)) {
        m_pTabelle = reinterpret_cast<CTabellenInfo*>(m_treeTabellen->GetCursor().GetData());
        m_listFelder->Fill(m_pTabelle);
    } else {
        m_listFelder->Fill(nullptr);
    }
}

void CAnzeigeTabelleOptionen::OnZuruecksetzen()
{
    if (AfxMessageBox(IDS_ZURUECKSETZEN_FRAGE, MB_YESNO | MB_ICONQUESTION) == IDNO) return;
    CTarveloObjekt::ResetTabellen();
    m_listFelder->Fill(m_pTabelle);
}

void CAnzeigeTabelleOptionen::OnOK()
{
    CopyToSystem();
    CMyPropertyPage::OnOK();
}

// ---- CBerichtOptionen2 ----

CBerichtOptionen2::CBerichtOptionen2()
    : CMyPropertyPage(IDD_BERICHT_OPTIONEN2), ui_(std::make_unique<Ui::BerichtOptionen2>())
{
    ui_->setupUi(GetWidget());
    SetzeFormTexte(GetWidget());
    m_listTabellen = ui_->id10086;
    m_treeTabellen = ui_->id10095;
    m_listTabellen->m_onModified = [this] { SetModified(true); };
    // The selection, not the current item: a click moves the current item before it selects.
    QObject::connect(m_treeTabellen, &QTreeWidget::itemSelectionChanged, GetWidget(), [this] {
        if (!m_bFuelle) OnSelchangeTypListe();
    });
    QObject::connect(ui_->id10105, &QAbstractButton::clicked, GetWidget(), [this] { OnZuruecksetzen(); });
}

CBerichtOptionen2::~CBerichtOptionen2() = default;

bool CBerichtOptionen2::OnInitDialog()
{
    // The base looks for the active document; the sheet gave this page its own.
    CDocumentBasis* doc = m_pDoc;
    CMyPropertyPage::OnInitDialog();
    if (doc) m_pDoc = doc;
    m_bFuelle = true;
    if (m_pDoc) m_treeTabellen->SetImageList(m_pDoc->GetImageList());
    m_treeTabellen->Fill(CTarveloObjekt::ListInfoListe, 0);
    if (m_pListe) {
        CTreeCursor item = m_treeTabellen->FindItemData(reinterpret_cast<DWORD_PTR>(m_pListe), 1);
        if (item.IsValid()) item.Select();
    }
    m_bFuelle = false;
    OnSelchangeTypListe();
    return true;
}

void CBerichtOptionen2::OnSelchangeTypListe()
{
    UxString name;
    m_pTabellen.clear();
    if (m_treeTabellen->Selection(name, 0)) {
        m_pListe = reinterpret_cast<CListenInfo*>(m_treeTabellen->GetCursor().GetData());
        if (m_pListe)
            for (int t = 0; t < m_pListe->GetAnzahlTabellen(); ++t)
                if (CTabellenInfo* bericht = m_pListe->GetBerichtInfo(t)) m_pTabellen.push_back(bericht);
    }
    m_nTabellen = static_cast<int>(m_pTabellen.size());
    m_listTabellen->Fill(m_pTabellen);
}

void CBerichtOptionen2::OnZuruecksetzen()
{
    if (AfxMessageBox(IDS_ZURUECKSETZEN_FRAGE, MB_YESNO | MB_ICONQUESTION) == IDNO) return;
    CTarveloObjekt::ResetTabellen();
    m_listTabellen->Fill(m_pTabellen);
}

void CBerichtOptionen2::OnOK()
{
    CopyToSystem();
    CMyPropertyPage::OnOK();
}

// ---- COptionenPropSheetBasis ----

COptionenPropSheetBasis::COptionenPropSheetBasis(UINT captionId, CWnd* parent, UINT startPage, CDocumentBasis* doc)
    : CPropertySheet(captionId ? Lade(captionId) : CString(), parent), m_pDoc(doc)
{
    AddPage(&m_pageProjekt);
    AddPage(&m_pageTabellen);
    m_pageProjekt.SetDocument(doc);
    m_pageTabellen.SetDocument(doc);
    m_pageBericht.SetDocument(doc);
    // The report dialog asks for the report options: the sheet shows the page of the
    // report's tables then.
    if (startPage == OPTIONEN_BERICHT) {
        AddPage(&m_pageBericht);
        m_pStartSeite = &m_pageBericht;
    } else if (startPage < static_cast<UINT>(GetPageCount())) {
        m_pStartSeite = GetPage(static_cast<int>(startPage));
    }
    // Apply and Help are not offered: OK and Cancel only.
    ok_ = new QPushButton(u"OK"_s, GetDialog());
    cancel_ = new QPushButton(u"Abbrechen"_s, GetDialog());
    ok_->setObjectName(DlgItemName(IDOK));
    cancel_->setObjectName(DlgItemName(IDCANCEL));
    ok_->setDefault(true);
    ButtonRow()->addWidget(ok_);
    ButtonRow()->addWidget(cancel_);
    QObject::connect(ok_, &QPushButton::clicked, GetDialog(), [this] { PressOK(); });
    QObject::connect(cancel_, &QPushButton::clicked, GetDialog(), [this] { PressCancel(); });
}

COptionenPropSheetBasis::~COptionenPropSheetBasis()
{
    // The pages go before the sheet's window.
    while (GetPageCount() > 0) RemovePage(0);
}

bool COptionenPropSheetBasis::OnInitDialog() { return CPropertySheet::OnInitDialog(); }

void COptionenPropSheetBasis::CopyFromSystem()
{
    CTarveloObjekt* model = m_pDoc ? m_pDoc->GetTarveloObjekt() : nullptr;
    m_pageProjekt.SetSystem(model);
    m_pageTabellen.SetSystem(model);
    m_pageTabellen.CopyFromSystem();
    m_pageProjekt.CopyFromSystem();
    for (CPropertyPage* page : {static_cast<CPropertyPage*>(&m_pageProjekt), static_cast<CPropertyPage*>(&m_pageTabellen)})
        if (page->IsInitialized()) page->UpdateData(false);
}

void COptionenPropSheetBasis::CopyToSystem()
{
    m_pageTabellen.CopyToSystem();
    m_pageProjekt.CopyToSystem();
}

void COptionenPropSheetBasis::PressOK()
{
    CPropertyPage* aktiv = GetActivePage();
    if (aktiv && aktiv->IsInitialized() && !aktiv->OnKillActive()) return;
    for (int i = 0; i < GetPageCount(); ++i)
        if (CPropertyPage* page = GetPage(i); page && page->IsInitialized()) page->OnOK();
    EndDialog(IDOK);
}

void COptionenPropSheetBasis::PressCancel()
{
    for (int i = 0; i < GetPageCount(); ++i)
        if (CPropertyPage* page = GetPage(i); page && page->IsInitialized()) page->OnCancel();
    EndDialog(IDCANCEL);
}

int COptionenPropSheetBasis::DoModal()
{
    InitDialog();
    SetActivePage(m_pStartSeite ? std::max(0, GetPageIndex(m_pStartSeite)) : 0);
    return CPropertySheet::DoModal();
}
