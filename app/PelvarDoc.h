#pragma once
// The planning document of the program: the model with the progress marks of the guide,
// item kinds of the selection, the element images, and the exchange commands (model CSV
// object archive export, new elements by command).
#include "framework/DocumentBasis.h"

#include <array>

class CPelvarTreeView;

inline constexpr UINT ID_DATEI_EXPORT_CSV = 19716;
inline constexpr UINT ID_DATEI_EXPORT_ARCHIV = 19717;
inline constexpr UINT ID_DATEI_IMPORT_CSV = 19720;
inline constexpr UINT IDS_LV_OHNE_POSITIONEN = 24574;

class CPelvarDoc : public CDocumentBasis {
public:
    CPelvarDoc();
    // The design program's options sheet, with its report page.
    COptionenPropSheetBasis* OpenOptionenPropSheet(int iStartPage) override;

    void Serialize(CArchive& ar) override;
    bool OnNewDocument() override;
    bool OnOpenDocument(const char* path) override;
    // The marks belong to the model that goes.
    void DeleteContents() override;
    void SetImageList() override;
    void SetItemTyp() override;
    static int ItemTypPelvar(int code);

    // The element code of a new-element command; -1 for none.
    static int ElementCodeVonBefehl(UINT id);
    void OnNeuesElement(UINT id);
    void OnDateiExportArchiv();
    void OnDateiExportCsv();
    void OnDateiImportCsv();
    // Pre-dimensions every facility of the model in the pre-dimensioning dialog.
    void OnProjektDimNeu();
    // The printable report, from a fresh report database in the user's data folder.
    void OnBerichtDialog();

    // The bill of quantities as CSV and as a GAEB 90 file, and a GAEB file read through.
    // The exports leave the modified flag as it is: nothing was saved.
    void OnDateiExportierenLvcsvformat();
    void OnDateiExportierenLvgaebformat();
    void OnDateiImportierenLvgaebformat();
    // Whether the bill holds an item (not only titles); the exports refuse a bill without.
    bool HatLvPositionen() const;
    bool ExportLvCsv(const CString& path);
    bool ExportLvGaeb(const CString& path);
    bool ImportLvGaeb(const CString& path);
    // Recomputes the quantities of the bill from the facilities, rounded up when the user says so.
    void OnProjektMassenneuberechnen();

    bool ExportArchiv(const CString& path);
    // The model as the CSV system file; the modified flag stays as it is.
    bool ExportCsv(const CString& path);
    // A model read from a CSV system file replaces the current one only when the whole file
    // was read; the document then has no path, so that saving asks for a name.
    bool ImportCsv(const CString& path);

    CPelvarTreeView* GetTreeView() const;
    // The folder the file dialogs start in: the last one a file was read from or written to.
    CString LetzterOrdner() const;
    void MerkeOrdner(const CString& path);

    // The guide's marks follow the model: a record written back from its sheet, areas,
    // measures and bill items in the model, a report written.
    void SetModifiedFlag(bool modified = true) override;
    void SatzBearbeitet(int code) override;
    void BerichtGeschrieben() override;
    void MarkenNachModell();
    // Sets one mark (index of CStepByStepDialogBasis::Marke) and shows it in the guide.
    void SetzeMarke(int marke);

    // Report, company, areas, bill, measures, project, undeveloped water balance.
    std::array<int, 7> m_iMarken{};

private:
    // Says so when the bill has no item.
    bool PruefeLvPositionen() const;
    void ZeigeMarken();
};
