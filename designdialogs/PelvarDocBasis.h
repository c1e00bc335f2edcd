#pragma once
// The document base of the design programs: the progress marks of the guide saved after the
// model, the short table of item kinds, new elements by command, and the model and bill of
// quantities exchange as CSV.
#include "framework/DocumentBasis.h"

#include <QWidget>

#include <array>
#include <vector>

inline constexpr UINT ID_DATEI_EXPORT_CSV_BASIS = 19716;
inline constexpr UINT ID_DATEI_EXPORT_TARVELO = 19717;
inline constexpr UINT IDS_SYSTEMDATEI_NICHT_GEFUNDEN = 5070;
inline constexpr UINT ID_DATEI_EXPORT_LV_CSV = 19718;
inline constexpr UINT ID_DATEI_EXPORT_LV_GAEB = 19719;
inline constexpr UINT ID_DATEI_IMPORT_CSV_BASIS = 19720;
inline constexpr UINT ID_DATEI_IMPORT_LV_GAEB = 19721;
inline constexpr UINT ID_PROJEKT_MASSEN_NEU = 19723;
inline constexpr UINT ID_SHOW_STEPBYSTEP = 19724;
inline constexpr UINT ID_DATEI_IMPORT_LV_CSV = 19725;
inline constexpr UINT IDS_MASSEN_AUFRUNDEN = 11556;

class CPelvarDocBasis : public CDocumentBasis {
public:
    // The marks: report, company, areas, bill, measures, project, undeveloped water balance.
    enum Marke { Bericht, Firma, Flaechen, LV, Massnahmen, Projekt, Wasserbilanz };

    CPelvarDocBasis();

    void Serialize(CArchive& ar) override;
    // A new model starts with no step done, and with the guide when the setting asks for it.
    bool OnNewDocument() override;
    // The framework's pictures, the area's taken from the model library.
    void SetImageList() override;
    void SetItemTyp() override;
    static int ItemTypBasis(int code);

    // The element code of a new-element command; -1 for none.
    static int ElementCodeVonBefehl(UINT id);
    void OnNewElement(UINT id) override;

    void OnDateiExportCsv();
    void OnDateiImportCsv();
    // The model as the CSV system file; the modified flag stays, as nothing was saved.
    bool ExportCsv(const CString& path);
    // A model read whole from a CSV system file replaces the current one; the document then
    // has no path. A file that fails leaves the model as it was.
    bool ImportCsv(const CString& path);

    // The model as one archive object (version 3.0), written beside the target and renamed
    // over it; a failure leaves the old file and shows message 5070.
    void OnDateiExportTarvelo();
    bool ExportTarvelo(const CString& path);

    void OnDateiExportierenLvcsvformat();
    void OnDateiImportierenLvcsvformat();
    bool ExportLvCsv(const CString& path);
    // Reads every line into a list of its own first; only a whole file replaces the bill.
    bool ImportLvCsv(const CString& path);
    // The text lines of a long text in a GAEB file: split at line breaks, empty lines left
    // out, then in pieces of at most 55 characters.
    static std::vector<UxString> GaebTextZeilen(const UxString& langtext);
    // The bill as a GAEB 90 file; a failure is shown and leaves no file. The modified flag
    // stays, as nothing was saved.
    void OnDateiExportierenLvgaebformat();
    bool ExportLvGaeb(const CString& path);

    // Reads the long texts of a GAEB file into the bill; without a quantity take-off nothing.
    void OnDateiImportierenLvgaebformat();
    bool ImportLvGaeb(const CString& path);

    void OnProjektMassenneuberechnen();
    // Designs every facility of the model anew in the framework's pre-dimensioning dialog.
    void OnProjektDimNeu();
    void OnShowStepbystep();
    // Marks the document changed, then writes the RTF report as the framework does.
    void OnBerichtSave();
    // The design program's options sheet, loaded from the document.
    COptionenPropSheetBasis* OpenOptionenPropSheet(int iStartPage) override;

    std::array<int, 7> m_iMarken{};

protected:
    CView* TreeView() const;
};
