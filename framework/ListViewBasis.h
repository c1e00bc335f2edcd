#pragma once
// The object table, right pane of the main frame: the model list of the document's
// selection as a report list, one row per object and one column per shown field of the
// list's active display table, the texts asked of the objects on demand.
#include "base/UxString.h"
#include "model/objects/ObjektListe.h"
#include "model/objects/ui/ListCtrlEx.h"
#include "platform/ui/DocView.h"

#include <QPointer>

#include <memory>
#include <vector>

class CDocumentBasis;
class CFeldInfo;
class CMainFrameBasis;
class CObjekt;
class CTabellenInfo;
class CTarveloObjekt;
class QComboBox;
class QMenu;

inline constexpr UINT IDS_EINZEL_OHNE_AUSWAHL = 11509;
inline constexpr UINT IDS_ANSICHT = 11738;
inline constexpr UINT IDR_LISTE_EIGENSCHAFTEN = 11212;
inline constexpr UINT IDR_LISTE_ELEMENT = 11213;
inline constexpr UINT IDR_LISTE_GRUPPE = 11214;
inline constexpr UINT IDR_LISTE_ANSICHT = 11215;
inline constexpr UINT ID_TABELLE_KOPIEREN = 11707;
inline constexpr UINT ID_TABELLE_KOPIEREN_MENU = 11737;
inline constexpr UINT ID_TABELLE_OPTIONEN = 11708;
inline constexpr UINT ID_TABELLE_OPTIONEN_MENU = 11745;
inline constexpr UINT ID_TABELLE_SORTIEREN = 11709;
inline constexpr UINT ID_TABELLE_SORTIEREN_MENU = 11754;
inline constexpr UINT ID_TABELLE_EINFUEGEN = 11787;
inline constexpr UINT ID_TABELLE_EINFUEGEN_2 = 11786;
inline constexpr UINT IDS_FELDER_NICHT_IDENTISCH = 1204;
// The clipboard format of tables.
inline constexpr const char* kCsvFormat = "Csv";

class CListViewBasis : public CView {
public:
    CListViewBasis();
    ~CListViewBasis() override;

    CDocumentBasis* GetDocument() const;
    CListCtrlEx& GetListCtrl() const { return *m_list; }

    virtual CObjektListe* GetListTyp();
    virtual void ShowData(int bSpeichern);
    virtual void ShowDataVirtual(CDocumentBasis* doc);

    void OnInitialUpdate() override;
    void OnActivateView(bool activate, CView* activateView, CView* deactiveView) override;
    void OnUpdate(CView* sender, LPARAM hint, CObject* pHint) override;

    void EraseList();
    void SetNewTyp();
    void ShowObjektData();
    void ShowObjektSummaryData();
    void ShowEinzelData(CObjekt* objekt);
    void LoescheEinzelData();
    // A project-level record (firm or project data) as the table's one row.
    void ShowDataTextElement(CObjekt* record);
    // The record of an image number in the model's list of all objects.
    CObjekt* EinzelSatz(int bild) const;
    void AddZeile(int zeile, int nSpalten, CObjekt* objekt);
    void FillAnsichtBox(QComboBox* box);
    void ListNameChanged(UxString name);
    void ListNameChanged(UINT index);
    UxString GetSelectedName(int zeile);
    // The object is about to be destroyed: its rows go now.
    void ObjektEntfernt(CObjekt* objekt);

    // The objects the element commands of the table act on.
    CObjektListe& GetMarkierteObjekte() { return m_markierteObjekte; }
    // The marked objects: those of the selected rows, in row order.
    void ListeAufbauen();
    // The table with its title line as clipboard text: cells end with ';', lines with a line
    // feed; a cell holding ';', a quote or a line break is quoted.
    CString TabellenText();
    // Copies the table to the clipboard ("Csv" and plain text).
    void OnAnsichtTabelleKopieren();
    // Writes a table from the clipboard into the objects of the shown list.
    void OnAnsichtTabelleEinfuegen();
    // Reads the table text into the shown list (the paste without the clipboard).
    void TabelleEinfuegen(const CString& text);
    // Whether the clipboard holds a table.
    static bool IsCsvClipboardFormatAvailable();
    // Deletes the objects of the selected rows, from the last row up, after asking.
    void OnElementLoeschen();
    // Exports the objects of the selected rows: 0 element file, 1 CSV.
    void OnElementExport(int format);
    // The kind codes of lists a table can be pasted into.
    static bool KannEinfuegen(int listenTyp);
    // The cells of a clipboard table, line by line.
    static std::vector<std::vector<CString>> ZerlegeTabelle(const CString& text);

    // Handlers of the control's notifications (also called by tests).
    void OnClick(int row);
    void OnDblclk(int row);
    virtual void OnRightClick(QPoint point);
    void OnKeyDown(int key);
    void OnColumnclick(int column);
    void OnAnsichtTabelleSortieren();
    // The options sheet on its table page, showing the table of this view; on OK the new
    // layout is shown and the document is marked changed.
    void OnAnsichtOptionen();
    // The table menu's own commands: 11727 to 11736 show the table of that index, 11745 the
    // table options; any other id does nothing.
    void OnPopupCommand(UINT id);
    std::unique_ptr<QMenu> BaueMenuListe(UINT id);

    // The text of a cell (the on-demand text of the control).
    UxString OnGetDispInfo(int row, int col);
    // Upper case, numbers by value: -1, 0 or 1.
    static int ListViewCompareProcText(const UxString& a, const UxString& b);

    CObjektListe* GetListe() const { return m_pListe; }
    CTabellenInfo* GetTabelle() const { return m_pTabelle; }

    static int iTabelleAktivAktuell;

protected:
    QWidget* CreateWidget(QWidget* parent) override;
    CMainFrameBasis* GetMainFrame() const;
    // The table's commands (clipboard, delete, export) in the view's message map.
    void RegistriereTabellenBefehle();
    void ShowSpalten(CTabellenInfo* tabelle);
    void RecordSpalten(CFeldInfo* felder, int* spalten, int nFelder);
    virtual void DoPopupMenuListe(UINT id);
    // The row's text of one field, by the document's list type.
    UxString FeldText(CObjekt* objekt, int feld);

    CTarveloObjekt* m_pSystem = nullptr;
    CObjektListe m_markierteObjekte;
    CObjektListe* m_pListe = nullptr;
    CTabellenInfo* m_pTabelle = nullptr;
    CFeldInfo* m_pFelder = nullptr;
    int* m_pSpalten = nullptr;
    int m_nFelder = 0;
    int m_bEinzel = 0;
    int m_iAktZeile = -1;
    std::vector<int> m_spaltenFeld;  // the field of each column of the control
    QPointer<CListCtrlEx> m_list;
};
