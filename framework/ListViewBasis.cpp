/*
 * Refills a report table from the document's selection and turns clicks, keys and menu commands on
 * it into calls to the document and the frame. ShowData is the central path: it stores column
 * widths, SetNewTyp picks the list and its active table, and ShowDataVirtual chooses between
 * object rows, event rows, a summary and a single record. Object and event rows carry a pointer,
 * and OnGetDispInfo fetches the cell text when the control asks, translating column to field
 * through m_spaltenFeld. The list, table and field pointers must match the columns on screen, so
 * widths are stored before those pointers change.
 */
#include "framework/ListViewBasis.h"

#include "framework/DocumentBasis.h"
#include "framework/MainFrameBasis.h"
#include "framework/MyTreeCtrl.h"
#include "framework/OptionenSheet.h"
#include "model/catchment/AbflBildParamBasis.h"
#include "model/container/TarveloObjekt.h"
#include "model/flow/Abfluss.h"
#include "model/network/Speicher.h"
#include "model/treatment/KlaerBecken.h"
#include "model/objects/Global.h"
#include "model/objects/ListenInfo.h"
#include "model/objects/Objekt.h"
#include "model/objects/TextElement.h"
#include "model/results/Ereignis.h"
#include "platform/Number.h"
#include "platform/UiServices.h"
#include "platform/ui/QtText.h"
#include "platform/ui/UiResources.h"

#include <QComboBox>
#include <QCursor>
#include <QHeaderView>
#include <QMenu>

#include <cctype>
#include <cstdlib>

// Index of the active table, one value shared by all instances. SetNewTyp sets it from the list on
// a refill; FeldText, ShowEinzelData and FillAnsichtBox read it later, so it has to agree with the
// columns then on screen.
int CListViewBasis::iTabelleAktivAktuell = 0;

namespace {

CString text(UINT id)
{
    CString s;
    s.LoadString(id);
    return s;
}

// A leading number of a text, read with the program's decimal character.
bool fuehrendeZahl(const CString& t, double& wert)
{
    // With a decimal comma, "12,5 m" stops at the blank and gives 12.5. A sign inside the number
    // counts only directly after E, so "1E-3" is read whole while "12-5" gives 12. On failure wert
    // keeps its old value.
    CString s = t;
    s.TrimLeft();
    if (s.IsEmpty()) return false;
    const char c = s[0];
    if (!std::isdigit(static_cast<unsigned char>(c)) && c != '-' && c != '+' && c != platform::DecimalChar()) return false;
    int ende = 1;
    while (ende < s.GetLength()
           && (std::isdigit(static_cast<unsigned char>(s[ende])) || s[ende] == platform::DecimalChar() || s[ende] == 'E'
               || s[ende] == 'e' || ((s[ende] == '-' || s[ende] == '+') && (s[ende - 1] == 'E' || s[ende - 1] == 'e'))))
        ++ende;
    const auto zahl = platform::ParseDouble(std::string_view(static_cast<const char*>(s), static_cast<size_t>(ende)));
    if (!zahl) return false;
    wert = *zahl;
    return true;
}

} // namespace

CListViewBasis::CListViewBasis() { RegistriereTabellenBefehle(); }

CListViewBasis::~CListViewBasis() = default;

// Null when no document is attached or it is of another class, so callers test the result before
// use.
CDocumentBasis* CListViewBasis::GetDocument() const { return dynamic_cast<CDocumentBasis*>(m_pDocument); }

CMainFrameBasis* CListViewBasis::GetMainFrame() const { return dynamic_cast<CMainFrameBasis*>(GetParentFrame()); }

QWidget* CListViewBasis::CreateWidget(QWidget* parent)
{
    // m_list is a QPointer and turns null once Qt destroys the control, which is why the methods
    // test it. The control is also the context object of the connections below, so they end with
    // it and cannot call into the view afterwards.
    m_list = new CListCtrlEx(parent);
    if (CDocumentBasis* doc = GetDocument()) m_list->SetImageList(doc->GetImageList());
    m_list->SetTextCallback([this](int row, int col) { return OnGetDispInfo(row, col); });
    QObject::connect(m_list, &QAbstractItemView::clicked, m_list, [this](const QModelIndex& i) { OnClick(i.row()); });
    QObject::connect(m_list, &QAbstractItemView::doubleClicked, m_list, [this](const QModelIndex& i) { OnDblclk(i.row()); });
    QObject::connect(m_list->header(), &QHeaderView::sectionClicked, m_list, [this](int col) { OnColumnclick(col); });
    m_list->m_onKeyDown = [this](int key) {
        OnKeyDown(key);
        return key == Qt::Key_Tab;
    };
    m_list->m_onRightClick = [this](QPoint p) { OnRightClick(p); };
    // Widths the user set survive a close that follows without another refill.
    m_list->m_onKillFocus = [this] {
        if (m_pFelder) RecordSpalten(m_pFelder, m_pSpalten, m_nFelder);
    };
    // A column the user widens stays so wide whatever refills the table; a column the table
    // is still setting up has no field yet.
    QObject::connect(m_list->header(), &QHeaderView::sectionResized, m_list, [this](int spalte, int, int breite) {
        if (!m_pFelder || spalte < 0 || spalte >= static_cast<int>(m_spaltenFeld.size())) return;
        const int feld = m_spaltenFeld[static_cast<size_t>(spalte)];
        if (feld >= 0 && feld < m_nFelder) m_pFelder[feld].iBreite = breite;
    });
    return m_list;
}

void CListViewBasis::OnInitialUpdate()
{
    // The table is filled by the document's first update.
    iTabelleAktivAktuell = 0;
    // CreateWidget can set the images only if the document is already attached by then; setting
    // them again here covers the other order.
    if (m_list && GetDocument()) m_list->SetImageList(GetDocument()->GetImageList());
}

CObjektListe* CListViewBasis::GetListTyp()
{
    // Stores the result in m_pListe as well as returning it. A list type without a case here
    // leaves null, and SetNewTyp then clears the table state so that no rows are shown.
    CDocumentBasis* doc = GetDocument();
    m_pListe = nullptr;
    if (!doc || !doc->GetTarveloObjekt()) return nullptr;
    CTarveloObjekt* system = doc->GetTarveloObjekt();
    switch (doc->GetListTyp()) {
    case 0: m_pListe = system->Objektliste; break;
    case 98: m_pListe = system->BemessungsregenListe; break;
    case 176: m_pListe = system->KalvectlListe; break;
    default: break;
    }
    return m_pListe;
}

void CListViewBasis::SetNewTyp()
{
    // The pointers taken below belong to the list's table description, not to the view. They are
    // fetched anew on a refill because the selection or the active table may have changed.
    m_pListe = GetListTyp();
    if (m_pListe) {
        m_pTabelle = m_pListe->GetTabellenInfo();
        m_pFelder = m_pTabelle ? m_pTabelle->GetFeldInfo() : nullptr;
        m_pSpalten = m_pTabelle ? m_pTabelle->GetSpaltenInfo() : nullptr;
        m_nFelder = m_pTabelle ? m_pTabelle->GetSpalten() : 0;
        iTabelleAktivAktuell = m_pListe->GetAktiveTabelle();
        m_pListe->InitAnzeige();
        m_bEinzel = m_pListe->GetEinzelAnzeige();
        CDocumentBasis* doc = GetDocument();
        // Single mode shows the events of one named object, so it cannot go on without a selected
        // name. m_pTabelle stays set, so the headings still appear; the null list stops
        // ShowEinzelData before it adds rows, and the null fields keep widths from being recorded.
        if (m_bEinzel && doc && doc->GetSelectedName().IsEmpty()) {
            AfxMessageBox(IDS_EINZEL_OHNE_AUSWAHL, MB_OK | MB_ICONEXCLAMATION);
            m_pListe = nullptr;
            m_pFelder = nullptr;
            m_pSpalten = nullptr;
        }
    } else {
        m_pTabelle = nullptr;
        m_pFelder = nullptr;
        m_pSpalten = nullptr;
        m_nFelder = 0;
        iTabelleAktivAktuell = 0;
        m_bEinzel = 0;
    }
}

void CListViewBasis::ShowData(int bSpeichern)
{
    CDocumentBasis* doc = GetDocument();
    m_pSystem = doc ? doc->GetTarveloObjekt() : nullptr;
    if (!m_pSystem) {
        // Without a model the old pointers could refer to lists that are gone, so the view forgets
        // them before it empties the control.
        m_pFelder = nullptr;
        m_pSpalten = nullptr;
        m_pTabelle = nullptr;
        m_nFelder = 0;
        m_pListe = nullptr;
        EraseList();
        return;
    }
    // Must run before SetNewTyp: at this point m_pFelder still describes the columns on screen.
    // Afterwards it may belong to another table, and the old widths would land in the wrong
    // fields.
    if (m_pFelder && bSpeichern) RecordSpalten(m_pFelder, m_pSpalten, m_nFelder);
    SetNewTyp();
    ShowDataVirtual(doc);
}

void CListViewBasis::ShowDataVirtual(CDocumentBasis* doc)
{
    if (!doc || !m_pSystem) return;
    // The selected type doubles as an image number: for 93 and 94 EinzelSatz looks for the record
    // carrying that image. Type 0 may show the summary, and other types show events or objects
    // depending on m_bEinzel.
    switch (doc->GetSelectedTyp()) {
    case 0: ShowObjektSummaryData(); break;
    case 93:
    case 94: ShowDataTextElement(EinzelSatz(doc->GetSelectedTyp())); break;
    default:
        if (m_bEinzel)
            ShowEinzelData(m_pSystem->Objektliste ? m_pSystem->Objektliste->find(doc->GetSelectedName()) : nullptr);
        else ShowObjektData();
        break;
    }
}

void CListViewBasis::EraseList()
{
    if (!m_list) return;
    // Columns going keep the widths their fields hold.
    m_spaltenFeld.clear();
    m_list->DeleteAllItems();
    while (m_list->GetColumnCount() > 0) m_list->DeleteColumn(0);
    m_list->viewport()->update();
}

void CListViewBasis::ShowSpalten(CTabellenInfo* tabelle)
{
    EraseList();
    if (!tabelle || !m_list) return;
    CFeldInfo* felder = tabelle->GetFeldInfo();
    for (int i = 0; i < tabelle->GetSpalten(); ++i) {
        const CFeldInfo& feld = felder[i];
        if (!feld.bAnzeigen) continue;
        const int format = feld.iAusrichtung == 1 ? LVCFMT_RIGHT : feld.iAusrichtung == 2 ? LVCFMT_CENTER : LVCFMT_LEFT;
        // Only the low 16 bits of the stored value are used as the width: 0x10064 gives 0x64, that
        // is 100.
        const int spalte = m_list->InsertColumn(m_list->GetColumnCount(), feld.sText, format, feld.iBreite & 0xFFFF);
        // A stored width narrower than the caption would cut it.
        const int noetig = m_list->header()->sectionSizeHint(spalte);
        if (m_list->GetColumnWidth(spalte) < noetig) m_list->SetColumnWidth(spalte, noetig);
        // Appended only after the width is set, so resize signals from the set-up find no entry
        // and leave the stored width alone. Hidden fields are skipped: with field 1 hidden, the
        // entries are 0 and 2, and column 1 stands for field 2.
        m_spaltenFeld.push_back(i);
    }
}

void CListViewBasis::RecordSpalten(CFeldInfo* felder, int*, int nFelder)
{
    if (!felder || !m_list) return;
    // Pairs shown fields and columns by position, so the bAnzeigen flags must be the same as when
    // ShowSpalten built the columns. After EraseList the column count is 0 and nothing is
    // overwritten.
    int spalte = 0;
    for (int i = 0; i < nFelder && spalte < m_list->GetColumnCount(); ++i)
        if (felder[i].bAnzeigen) felder[i].iBreite = m_list->GetColumnWidth(spalte++);
}

void CListViewBasis::ShowObjektData()
{
    ShowSpalten(m_pTabelle);
    if (!m_pListe || !m_list) return;
    const bool abflussListe = m_pSystem && m_pListe == m_pSystem->AbflussListe;
    int zeile = 0;
    const int n = static_cast<int>(m_spaltenFeld.size());
    for (CObjekt* objekt : *m_pListe) {
        if (!objekt) continue;
        // For calling program 6 these object types are left out, 8240 only when the discharge list
        // itself is shown. The row number grows only for rows really added, so skipped objects
        // leave no gaps.
        if (iCallingProgramm_g == 6) {
            const int typ = objekt->isTypeOf();
            if (typ == 8002 || typ == 8470 || (abflussListe && typ == 8240)) continue;
        }
        AddZeile(zeile++, n, objekt);
    }
}

// The column count is not needed, since the row takes just the object pointer and its texts are
// fetched later through OnGetDispInfo.
void CListViewBasis::AddZeile(int zeile, int, CObjekt* objekt) { m_list->AddItem(zeile, objekt); }

void CListViewBasis::ShowEinzelData(CObjekt* objekt)
{
    ShowSpalten(m_pTabelle);
    if (!objekt || !m_pListe) return;
    // The active table also decides which of the object's event lists is shown. A null object or a
    // missing event list leaves the headings without rows.
    CEreignisListe* ereignisse = objekt->GetAktiveEinzelListe(iTabelleAktivAktuell);
    if (!ereignisse) return;
    int zeile = 0;
    for (CEreignis* ereignis : *ereignisse) m_list->AddItem(zeile++, ereignis);
}

void CListViewBasis::LoescheEinzelData()
{
    // Removes the rows but keeps the columns and m_spaltenFeld, unlike EraseList.
    if (m_bEinzel && m_list) m_list->DeleteAllItems();
}

void CListViewBasis::ShowObjektSummaryData()
{
    // The second table of the base object class: one row per registered list and its count.
    CTabellenInfo* summe = CObjekt::pListenInfo ? CObjekt::pListenInfo->GetTabellenInfo(1) : nullptr;
    if (iTabelleAktivAktuell == 1 && summe && m_pSystem && m_list) {
        EraseList();
        // The members now follow the summary table instead of the list's own, so widths the user
        // sets are stored in its fields. The next SetNewTyp points them back to the list's active
        // table.
        m_pTabelle = summe;
        m_pFelder = summe->GetFeldInfo();
        m_pSpalten = summe->GetSpaltenInfo();
        m_nFelder = summe->GetSpalten();
        ShowSpalten(summe);
        m_pSystem->ShowObjektSummary(*m_list);
        return;
    }
    if (m_bEinzel) {
        CDocumentBasis* doc = GetDocument();
        ShowEinzelData(m_pSystem && m_pSystem->Objektliste && doc ? m_pSystem->Objektliste->find(doc->GetSelectedName())
                                                                  : nullptr);
    } else {
        ShowObjektData();
    }
}

CObjekt* CListViewBasis::EinzelSatz(int bild) const
{
    if (!m_pSystem || !m_pSystem->Objektliste) return nullptr;
    // A linear search in which the first object with the image number wins; null entries are
    // skipped.
    for (CObjekt* objekt : *m_pSystem->Objektliste)
        if (objekt && objekt->GetImageID() == bild) return objekt;
    return nullptr;
}

void CListViewBasis::ShowDataTextElement(CObjekt* record)
{
    EraseList();
    // A single record is not a list: with m_pListe null, sorting, switching tables and filling the
    // view box have no effect until the next refill.
    m_pListe = nullptr;
    if (CMainFrameBasis* frame = GetMainFrame()) frame->SendMessage(WM_TOOLBAR_RESET, IDR_ANSICHT_TOOLBAR, 0);
    if (!record) return;
    // The table description is looked up by the record's runtime class. Without one of its own the
    // record uses the base object's, and its first table is shown whatever table index is active.
    CListenInfo* info = CTarveloObjekt::GetListenInfo(record->GetRuntimeClass()->m_lpszClassName);
    if (!info) info = CObjekt::pListenInfo;
    m_pTabelle = info ? info->GetTabellenInfo(0) : nullptr;
    m_pFelder = m_pTabelle ? m_pTabelle->GetFeldInfo() : nullptr;
    m_nFelder = m_pTabelle ? m_pTabelle->GetSpalten() : 0;
    ShowSpalten(m_pTabelle);
    // Field and value, one row per field of the record.
    if (auto* text = dynamic_cast<CTextElement*>(record)) text->ShowData(*m_list);
    else m_list->AddItem(0, record);
    // The field names are known only now: a column narrower than the longest would cut it.
    if (m_list->GetColumnCount() > 0) {
        // Called through QAbstractItemView, where sizeHintForColumn is public; QTreeView overrides
        // it as protected.
        const int noetig = static_cast<QAbstractItemView*>(m_list)->sizeHintForColumn(0);
        if (m_list->GetColumnWidth(0) < noetig) m_list->SetColumnWidth(0, noetig);
    }
}

UxString CListViewBasis::FeldText(CObjekt* objekt, int feld)
{
    CDocumentBasis* doc = GetDocument();
    const int t = iTabelleAktivAktuell;
    // The qualified calls switch off virtual dispatch: the list type decides whose columns apply,
    // not the object's own class. In list 0, for instance, a storage object answers with the base
    // object's texts. If the cast fails or the type has no case, the virtual call answers.
    switch (doc ? doc->GetListTyp() : -1) {
    case 0: return objekt->CObjekt::GetTabellenText(t, feld);
    case 39:
    case 41:
    case 51:
    case 69:
        if (auto* abfluss = dynamic_cast<CAbfluss*>(objekt)) return abfluss->CAbfluss::GetTabellenText(t, feld);
        break;
    case 26:
        if (auto* abp = dynamic_cast<CAbflBildParamBasis*>(objekt)) return abp->CAbflBildParamBasis::GetTabellenText(t, feld);
        break;
    case 58:
        if (auto* speicher = dynamic_cast<CSpeicher*>(objekt)) return speicher->CSpeicher::GetTabellenText(t, feld);
        break;
    case 76:
        if (auto* becken = dynamic_cast<CKlaerBecken*>(objekt)) return becken->CKlaerBecken::GetTabellenText(t, feld);
        break;
    default: break;
    }
    return objekt->GetTabellenText(t, feld);
}

UxString CListViewBasis::OnGetDispInfo(int row, int col)
{
    // The bounds check also covers the time between EraseList and the end of ShowSpalten, when the
    // control may have a column that has no field yet.
    if (!GetDocument() || !m_list || col < 0 || col >= static_cast<int>(m_spaltenFeld.size())) return {};
    const int feld = m_spaltenFeld[static_cast<size_t>(col)];
    if (CEreignis* ereignis = m_list->GetItemEreignis(row)) return ereignis->GetTabellenText(feld);
    if (CObjekt* objekt = m_list->GetItemObjekt(row)) return FeldText(objekt, feld);
    return {};
}

int CListViewBasis::ListViewCompareProcText(const UxString& a, const UxString& b)
{
    CString ga = a;
    CString gb = b;
    ga.MakeUpper();
    gb.MakeUpper();
    double za = 0;
    double zb = 0;
    // Numbers decide only if both texts start with one: "9 m" comes before "10 m", though as text
    // it would follow. What comes after the number is then ignored, so "12 a" and "12 b" count as
    // equal.
    if (fuehrendeZahl(ga, za) && fuehrendeZahl(gb, zb)) return za < zb ? -1 : za > zb ? 1 : 0;
    const int n = std::min(ga.GetLength(), gb.GetLength());
    for (int i = 0; i < n; ++i) {
        // Compared as unsigned bytes, so characters above 127 sort after the ASCII letters instead
        // of before them. If one text is the start of the other, the shorter comes first: "AB"
        // before "ABC".
        const auto ca = static_cast<unsigned char>(ga[i]);
        const auto cb = static_cast<unsigned char>(gb[i]);
        if (ca != cb) return ca < cb ? -1 : 1;
    }
    return ga.GetLength() < gb.GetLength() ? -1 : ga.GetLength() > gb.GetLength() ? 1 : 0;
}

void CListViewBasis::OnColumnclick(int column)
{
    CDocumentBasis* doc = GetDocument();
    if (!doc || !m_list || column < 0 || column >= static_cast<int>(m_spaltenFeld.size())) return;
    const int feld = m_spaltenFeld[static_cast<size_t>(column)];
    const int listTyp = doc->GetListTyp();
    if (!m_bEinzel && (listTyp == 20 || listTyp == 92 || listTyp == 93 || listTyp == 94)) return;
    // Rows of text alone (a balance, a record's fields, the model summary) keep the order
    // they were given in: they carry no object to ask for a field's text.
    for (int zeile = 0; zeile < m_list->GetItemCount(); ++zeile)
        if (!m_list->GetItemObjekt(zeile) && !m_list->GetItemEreignis(zeile)) return;
    // The mode decides what the row pointers are cast to: events in single mode, objects
    // otherwise. The casts are unchecked, which is why the loop above first makes sure that no row
    // lacks a pointer.
    const bool einzel = m_bEinzel != 0;
    m_list->SortItems(
        [this, einzel](const void* a, const void* b, int f) {
            if (einzel) {
                auto* ea = static_cast<CEreignis*>(const_cast<void*>(a));
                auto* eb = static_cast<CEreignis*>(const_cast<void*>(b));
                return ListViewCompareProcText(ea->GetTabellenText(f), eb->GetTabellenText(f));
            }
            auto* oa = static_cast<CObjekt*>(const_cast<void*>(a));
            auto* ob = static_cast<CObjekt*>(const_cast<void*>(b));
            return ListViewCompareProcText(FeldText(oa, f), FeldText(ob, f));
        },
        feld);
}

void CListViewBasis::OnAnsichtTabelleSortieren()
{
    if (!m_pListe) return;
    // Reorders the list itself, whereas a click on a column header sorts only the rows of the
    // control. The refill then shows the list's order and drops an earlier column sort.
    m_pListe->Sort(0);
    ShowData(1);
}

void CListViewBasis::OnAnsichtOptionen()
{
    CDocumentBasis* doc = GetDocument();
    if (!doc) return;
    // Widths are stored before the sheet opens, and the closing ShowData(0) does not store them
    // again. The sheet may have changed which fields are shown while the control still has the old
    // columns: with field 0 newly hidden, the width of column 0 would go to field 1.
    if (m_pFelder) RecordSpalten(m_pFelder, m_pSpalten, m_nFelder);
    std::unique_ptr<COptionenPropSheetBasis> sheet(doc->OpenOptionenPropSheet(1));
    if (!sheet) return;
    if (m_pTabelle) sheet->m_pageTabellen.SetAktuelleTabelle(m_pTabelle);
    if (sheet->DoModal() == IDOK) {
        sheet->CopyToSystem();
        doc->SetModifiedFlag(true);
        if (m_list) m_list->viewport()->update();
    }
    ShowData(0);
}

void CListViewBasis::OnPopupCommand(UINT id)
{
    // Ten consecutive ids stand for table indexes 0 to 9, so 11730 shows table 3. The difference
    // is unsigned and therefore picks the index overload of ListNameChanged, not the one taking a
    // name.
    if (id >= 11727 && id <= 11736) ListNameChanged(id - 11727);
    else if (id == ID_TABELLE_OPTIONEN_MENU) OnAnsichtOptionen();
}

void CListViewBasis::FillAnsichtBox(QComboBox* box)
{
    if (!box) return;
    // Clearing, filling and setting the index would otherwise emit change signals, as if the user
    // had chosen another table.
    const QSignalBlocker stumm(box);
    box->clear();
    if (!m_pListe || m_pListe->GetAnzahlTabellen() > 20) return;
    for (int i = 0; i < m_pListe->GetAnzahlTabellen(); ++i)
        if (CTabellenInfo* t = m_pListe->GetTabellenInfo(i)) box->addItem(ToQString(t->GetName()));
    box->setCurrentIndex(iTabelleAktivAktuell);
}

void CListViewBasis::ListNameChanged(UxString name)
{
    if (!m_pListe) return;
    // The active table changes first, but m_pFelder still points to the old one, so ShowData(1)
    // stores the visible widths there before it switches.
    m_pListe->SetAktiveTabelle(name);
    ShowData(1);
}

void CListViewBasis::ListNameChanged(UINT index)
{
    if (!m_pListe) return;
    m_pListe->SetAktiveTabelle(index, 1);
    ShowData(1);
}

UxString CListViewBasis::GetSelectedName(int zeile)
{
    if (zeile < 0 || !m_list) return {};
    // The name is read from the displayed text, normally in column 0. For images 87, 88 and 171 to
    // 174 it is taken from column 1.
    const int bild = m_list->GetImageID(zeile);
    const bool massen = bild == 87 || bild == 88 || (bild >= 171 && bild <= 174);
    return m_list->GetItemText(zeile, massen ? 1 : 0);
}

void CListViewBasis::ObjektEntfernt(CObjekt* objekt)
{
    // Cell texts are fetched from the row's pointer on demand, so a repaint after the deletion
    // would read a destroyed object. The marked list holds the same pointer and has to drop it
    // too.
    if (m_list) m_list->ForgetData(objekt);
    m_markierteObjekte.remove(objekt);
}

void CListViewBasis::OnClick(int row)
{
    CDocumentBasis* doc = GetDocument();
    if (!doc || row < 0 || !m_list) return;
    UxString name = GetSelectedName(row);
    // The document's selection is set before the frame is told, so whatever the frame asks the
    // document for already concerns the clicked row.
    doc->ChangeItem(1, -1, m_list->GetImageID(row), name);
    if (CMainFrameBasis* frame = GetMainFrame()) frame->OnPSheetChanged(m_pSystem, m_list->GetImageID(row), name);
}

void CListViewBasis::OnDblclk(int row)
{
    CDocumentBasis* doc = GetDocument();
    if (!doc || row < 0 || !m_list) return;
    UxString name = GetSelectedName(row);
    doc->ChangeItem(1, -1, m_list->GetImageID(row), name);
    if (CMainFrameBasis* frame = GetMainFrame()) frame->OpenPropertyDialog(m_pSystem, m_list->GetImageID(row), name);
}

std::unique_ptr<QMenu> CListViewBasis::BaueMenuListe(UINT id)
{
    const auto* items = ErstesPopup(id);
    const auto* ansicht = ErstesPopup(IDR_LISTE_ANSICHT);
    if (!items || !m_list) return nullptr;
    // The view gets the command first, and the frame receives it only if the view does not handle
    // it. The lambda captures this, so the menu must not outlive the view.
    auto befehl = [this](UINT command) {
        if (!OnCmdMsg(command, nullptr))
            if (CMainFrameBasis* frame = GetMainFrame()) frame->SendCommand(command);
    };
    auto menu = std::make_unique<QMenu>(m_list);
    // The view part goes in front of the item part's leading separator.
    auto* sub = new QMenu(ToQString(text(IDS_ANSICHT)), menu.get());
    if (m_pListe && m_pListe->GetAnzahlTabellen() > 1) {
        // At most ten tables are offered, matching the ids 11727 to 11736 that OnPopupCommand
        // accepts. With a single table there is nothing to choose, and the entries are left out.
        for (int i = 0; i < m_pListe->GetAnzahlTabellen() && i < 10; ++i) {
            CTabellenInfo* t = m_pListe->GetTabellenInfo(i);
            const UINT command = 11727 + static_cast<UINT>(i);
            sub->addAction(ToQString(t ? t->GetName() : UxString()), [befehl, command] { befehl(command); });
        }
        sub->addSeparator();
    }
    if (ansicht) FuellePopupMenu(*sub, *ansicht, befehl);
    menu->addMenu(sub);
    FuellePopupMenu(*menu, *items, befehl);
    return menu;
}

void CListViewBasis::DoPopupMenuListe(UINT id)
{
    // exec returns only when the menu is closed, so the menu stays alive while it is open and is
    // deleted right after.
    if (auto menu = BaueMenuListe(id)) menu->exec(QCursor::pos());
}

void CListViewBasis::OnRightClick(QPoint point)
{
    CDocumentBasis* doc = GetDocument();
    if (!doc || !m_list) return;
    const int row = m_list->HitTest(point);
    // The row under the pointer is selected first, because the menu chosen below depends on the
    // document's item type. A click beside the rows keeps the selection and opens the menu for the
    // current item.
    if (row >= 0) {
        UxString name = GetSelectedName(row);
        doc->ChangeItem(1, -1, m_list->GetImageID(row), name);
        if (CMainFrameBasis* frame = GetMainFrame()) frame->OnPSheetChanged(m_pSystem, m_list->GetImageID(row), name);
    }
    switch (doc->GetItemTyp()) {
    case 0: DoPopupMenuListe(IDR_LISTE_GRUPPE); break;
    case 1:
    case 3: DoPopupMenuListe(IDR_LISTE_ELEMENT); break;
    case 2: DoPopupMenuListe(IDR_LISTE_EIGENSCHAFTEN); break;
    default: break;
    }
}

void CListViewBasis::OnKeyDown(int key)
{
    CDocumentBasis* doc = GetDocument();
    if (!doc || !m_list) return;
    m_pSystem = doc->GetTarveloObjekt();
    m_iAktZeile = m_list->GetSelectedItem();
    UxString name;
    // Keys other than Tab first make the selected row the document's selection, which also fills
    // the name Enter needs. Tab merely leaves the pane and must not change the selection.
    if (m_iAktZeile >= 0 && key != Qt::Key_Tab) {
        name = GetSelectedName(m_iAktZeile);
        doc->ChangeItem(1, -1, m_list->GetImageID(m_iAktZeile), name);
    }
    CMainFrameBasis* frame = GetMainFrame();
    switch (key) {
    case Qt::Key_Tab:
        if (frame) frame->SendMessage(WM_ACTIVATE_PANE, 0, 0);
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (frame && m_iAktZeile >= 0) frame->OpenPropertyDialog(m_pSystem, m_list->GetImageID(m_iAktZeile), name);
        break;
    case Qt::Key_Delete: OnElementLoeschen(); break;
    default: break;
    }
}

void CListViewBasis::OnActivateView(bool activate, CView* activateView, CView* deactiveView)
{
    if (!activate) return;
    if (CMainFrameBasis* frame = GetMainFrame()) frame->SetActivePaneIndicator(1);
    if (CDocumentBasis* doc = GetDocument(); doc && m_list) {
        // Brings the row of the document's selected name into view; if the table has no such row,
        // the first one is taken.
        int row = m_list->FindItem(doc->GetSelectedName());
        if (row < 0) row = 0;
        m_iAktZeile = row;
        m_list->SelectItem(row);
        m_list->EnsureVisible(row);
    }
    CView::OnActivateView(activate, activateView, deactiveView);
}

void CListViewBasis::OnUpdate(CView*, LPARAM, CObject*)
{
    // Sender and hint are ignored: a notification leads to a full refill, with the widths on
    // screen stored first.
    ShowData(1);
    if (m_list) m_list->viewport()->update();
}
