#pragma once
// The document of every program of the family: owns the one model container while it is
// open, reads and writes it through the document file, keeps the object-type images, the
// selection that the views and the property sheet share, and the per-user settings.
#include "base/UxFilename.h"
#include "base/UxString.h"
#include "platform/ui/DocView.h"
#include "platform/ui/ImageList.h"

#include <filesystem>
#include <functional>
#include <utility>
#include <string>
#include <vector>

class CAppBasis;
class CTarveloObjekt;
class COptionenPropSheetBasis;

// Texts of the document.
inline constexpr UINT IDS_UNBEKANNT = 11528;           // "Unbekannt"
inline constexpr UINT IDS_GEAENDERT = 11548;           // " (geändert)"
inline constexpr UINT IDS_KEIN_PROJEKT = 11557;
inline constexpr UINT IDS_FEHLER_LESEN = 5019;         // "Fehler beim Lesen von Datei: "
inline constexpr UINT IDS_FEHLER_SCHREIBEN = 5020;     // "Fehler beim Schreiben auf Datei: "
inline constexpr UINT IDS_FORTSCHRITT_OEFFNEN = 11831; // "Öffnen des Modells %1"
inline constexpr UINT IDS_FORTSCHRITT_IMPORT = 11832;  // "Import der CSV-Datei %1"
inline constexpr UINT IDS_FORTSCHRITT_BERICHT = 11833; // "Erstellen des Berichts"
inline constexpr UINT IDS_MASSEN_RUNDEN = 11555;
// The positions the take-off fills; that there is none, and how a user makes one.
inline constexpr UINT IDS_MASSEN_POSITIONEN = 11562;
inline constexpr UINT IDS_MASSEN_KEINE_POSITION = 11563;
inline constexpr UINT ID_ELEMENT_EIGENSCHAFTEN = 11717;
inline constexpr UINT ID_ELEMENT_KOPIEREN = 11718;
inline constexpr UINT ID_ELEMENT_LOESCHEN = 11719;
inline constexpr UINT ID_ELEMENT_NEU = 11720;
inline constexpr UINT ID_BERICHT_SAVE = 11712;
inline constexpr UINT ID_PROJEKT_DIM_NEU = 19715;
inline constexpr UINT ID_EDIT_REGEN = 11715;
inline constexpr UINT ID_PROJECT_FIRMENDATEN = 11758;
inline constexpr UINT ID_PROJECT_PROJEKTDATEN = 11759;
inline constexpr UINT ID_PROJEKT_OPTIONEN = 11760;
inline constexpr UINT ID_ELEMENT_EXPORT_BIN = 11790;
inline constexpr UINT ID_ELEMENT_EXPORT_CSV = 11791;
inline constexpr UINT ID_ELEMENT_IMPORT = 11792;
inline constexpr UINT IDS_VIEWER_FEHLT = 11515;
inline constexpr UINT IDS_OPTIONEN = 11537;

class CTreeViewBasis;

class CDocumentBasis : public CDocument {
public:
    // Element commands on the selection: a new element of the selected code, a copy or the
    // deletion of the selected element, its property sheet.
    void OnElementNeu();
    void OnElementKopieren();
    void OnElementLoeschen();
    void OnElementEigenschaften();
    CTreeViewBasis* BaumAnsicht() const;

    // Project-level records and settings: the firm data, the project data, the design rain
    // (the water balance of the undeveloped site) in the property sheet; the options.
    void OnProjectFirmendaten();
    void OnProjectProjektdaten();
    void OnEditRegen();
    void OnProjektOptionen();
    // Shows the options sheet modally from the start page; on OK its settings are taken and
    // the document is marked modified. IDOK, or IDCANCEL (also when there is no sheet).
    virtual int ZeigeOptionen(int iStartPage);
    // Whether the document has an options sheet to show; the commands that open it are
    // greyed otherwise.
    virtual bool HatOptionen() const { return true; }

    // The selected element alone exported in the binary (qxe) or CSV format; elements read
    // from such a file.
    void OnElementExportBin();
    void OnElementExportCsv();
    void OnElementImport();

    // The RTF report of the model, opened in the viewer afterwards.
    void OnBerichtSave();
    // The report file proposed for the document: its path, or "Unbekannt", with ".rtf".
    CString BerichtVorschlag() const { return AusgabeVorschlag(".rtf"); }
    // A file the document's model writes out: the model's folder and name with the given
    // extension; without a model file "Unbekannt" in the folder last used or the home folder.
    CString AusgabeVorschlag(const char* extension) const;
    // Writes the model's report; false after a message.
    bool SchreibeBericht(const CString& datei);
    // Opens the report in the viewer of the settings, or in the desktop's program; message
    // 11515 when it does not start.
    bool StarteViewer(const CString& datei);
    // The viewer's argument vector (program first) and its command line with both paths quoted.
    static std::vector<std::string> ViewerArgumente(const CString& viewer, const CString& datei);
    static CString ViewerBefehlszeile(const CString& viewer, const CString& datei);
    // Starts a program from an argument vector without waiting; tests put their own in its place.
    using ProgrammStarter = std::function<bool(const std::vector<std::string>& argumente)>;
    static void SetProgrammStarter(ProgrammStarter starter);

    CDocumentBasis();
    ~CDocumentBasis() override;

    virtual void SetPathName(UxFilename& datei);
    using CDocument::SetPathName;
    virtual void SetImageList();
    virtual void ChangeItem(int iFromView, int iListTyp, int iSelectedTyp, UxString& name);
    virtual void UpdateViews(int iFromView, int bListChanged, int bSelectionChanged, int iHint);
    virtual void SetItemTyp();
    // A new options sheet loaded from the document; the caller shows and deletes it.
    virtual COptionenPropSheetBasis* OpenOptionenPropSheet(int iStartPage);

    void Serialize(CArchive& ar) override;
    // The title is the full path, or "Unbekannt", with " (geändert)" while modified; the
    // argument is not used.
    void SetTitle(const char* ignored) override;
    // "Speichern unter" of a new model proposes the name of the title without its marker.
    CString NameOhnePfad() const override;
    void SetModifiedFlag(bool modified = true) override;
    void DeleteContents() override;
    bool OnNewDocument() override;
    bool OnOpenDocument(const char* path) override;
    bool OnSaveDocument(const char* path) override;
    void OnCloseDocument() override { CDocument::OnCloseDocument(); }

    int GetItemTyp() const { return m_iItemTyp; }
    UxString GetSelectedName() const { return m_strSelectedName; }
    int GetSelectedTyp() const { return m_iSelectedTyp; }
    void SetSelectedTyp(int typ) { m_iSelectedTyp = typ; }
    int GetListTyp() const { return m_iListTyp; }
    CImageList* GetImageList() { return &m_imageList; }
    CTarveloObjekt* GetTarveloObjekt() const { return m_pSystem; }
    // Dimensions changed (the pre-dimensioning): the quantity take-off is recomputed when
    // a quantity item is selected next.
    void SetMassenNeu() { m_bMassenNeu = 1; }
    // The take-off on the user's command: names the positions it fills and asks idFrage
    // (round the chosen quantities?) first; without such a position says how to make one.
    void MassenNeuBerechnen(UINT idFrage);
    int GetMassenNeu() const { return m_bMassenNeu; }
    QPixmap GetBitmap(int index) const { return m_imageList.GetImage(index); }
    void AddBmpToImageList(int index, UINT bitmapId);
    // The bitmap id that the image list holds for an element code; the empty picture's id for
    // a code without one.
    static UINT BildId(int code);
    // Every (element code, bitmap id) of the image list.
    static std::vector<std::pair<int, UINT>> BildTabelle();
    void MassenBerechnung();
    void ErgebnisseLoeschen(UINT idPrompt);
    virtual void OnNewElement(UINT) {}
    // A record (element code) was written back from its sheet; the report was written.
    // Programs that follow the user's progress note them.
    virtual void SatzBearbeitet(int) {}
    virtual void BerichtGeschrieben() {}

    // The kind of item of an element code: 0 group node, 1 editable element, 2 project-level
    // record, 3 quantity title or group, 4 anything else.
    static int ItemTypVon(int elementCode);
    // The backup of a document file: the same path with ".~wb".
    static CString BackupName(const CString& path);

    // The table layouts "tab.ini" in the user's configuration folder, beside the profile.
    static std::filesystem::path TabellenDatei();
    // Reads the layouts unless the file is missing, older than the program or broken (the
    // defaults stay); false when the defaults stay.
    static bool LeseTabellen();
    // Writes the layouts into a new file renamed over the old one; false when not written.
    static bool SchreibeTabellen();

    // Drops the model and leaves a new empty one without a path, not modified.
    void LeeresModell();

    CAppBasis* m_pApp;
    CTarveloObjekt* m_pSystem = nullptr;
    CImageList m_imageList;
    UxString m_strSelectedName;
    int m_iSelectedTyp = 0;
    int m_iListTyp = 0;
    int m_bStepByStepAuto = 1;
    int m_bPropertyDialogAuto = 1;
    int m_bSkinSet = 0;
    UxFilename m_viewerPath;
    int m_bViewerAuto = 1;
    UxFilename m_reportFile;
    int m_bMassenNeu = 0;
    COptionenPropSheetBasis* m_pOptionen = nullptr;
    int m_bBackup = 1;
    int m_iItemTyp = 0;
    int m_iExportFormat = 0;

private:
    // The project, report, options and element exchange commands.
    void RegistriereBefehle();
    // Hides the main frame's modeless property sheet.
    void VerbirgEigenschaften();
    // A file is being read: the views and the property sheet go on with the model kept aside.
    bool m_bLiestDatei = false;

};
