#pragma once
// The printable report of a planning job: the model is written into the report database,
// the report definition's queries fill its layout, and the report opens in a print preview
// from which the user prints it or saves it as PDF.
#include "platform/CString.h"
#include "platform/ui/Dialog.h"

#include <memory>

namespace Ui {
class DruckberichtDialog;
}

class CDaoDatabase;
class CDruckbericht;
class CFortschrittDialog;
class CKreisGrafik;
class CTarveloObjekt;
class CBerichtVorschau;
class QPrinter;
class QProgressBar;

inline constexpr UINT IDD_DRUCKBERICHT = 22842;
inline constexpr UINT IDC_BERICHT_VIEWER = 22066;
inline constexpr UINT IDC_BERICHT_PFAD = 22006;
inline constexpr UINT IDC_BERICHT_OK = 23364;
inline constexpr UINT IDC_BERICHT_SPEICHERN = 19511;
inline constexpr UINT IDC_BERICHT_WAEHLEN = 23375;
inline constexpr UINT IDS_DATEI_FEHLT = 19238; // "Die Datei %1 ist nicht vorhanden !"

class CDruckberichtDialog : public CDialog {
public:
    explicit CDruckberichtDialog(CWnd* parent = nullptr);
    CDruckberichtDialog(CWnd* parent, const CString& datenbank, CTarveloObjekt* system);
    ~CDruckberichtDialog() override;

    // Writes the database and opens the report; false (and the dialog cancelled) when the
    // database is in use or could not be written, or the report definition is missing.
    bool OnInitDialog() override;
    // Shows nothing when the opening failed.
    int DoModal() override;

    // "&OK": the report of the database named in the path edit.
    void OnZeigeBericht();
    // "&Speichern": the model into a database the user names.
    void OnSpeichern();
    // "&Pfad": another database for the report.
    void OnPfad();
    // The viewer's commands.
    void OnDrucken();
    void OnPdf();
    // The printer of "Drucken": the report's page set-up, and the PDF proposal as the file
    // a print to a file writes.
    void RichteDruckerEin(QPrinter& printer) const;

    enum class EDatenbank { Geschrieben, Gesperrt, Fehler };
    // The model into a new database at path (the file there is replaced). In use: nothing
    // written. A failure is shown and leaves no file.
    EDatenbank SchreibeDatenbank(const CString& pfad);
    // The report of the database at path; false with the reason shown.
    bool ErzeugeBericht(const CString& pfad);
    // The report as a PDF file; false with the reason shown.
    bool SpeicherePdf(const CString& pfad);

    // The water-balance chart as the report shows it: the window's charts with the report's
    // words for the bar chart's title and series.
    static void BeschrifteBilanzGrafik(CKreisGrafik& grafik);

    // The report definition: beside the program, in the installed data folder, or in the
    // build tree; the first of them when none has it.
    static CString BerichtDefinition();
    // The report database of the program: "WB-RPT" in the user's data folder.
    static CString BerichtDatenbank();

    CString m_strDatenbank;      // as the caller gave it
    CString m_strPfad;           // the database in use
    CString m_strDefinition;     // the report definition file
    // The PDF that "Als PDF speichern" and a print to a file propose: the model's folder and
    // name, as the document proposes its other files.
    CString m_strPdfVorschlag;
    CTarveloObjekt* m_pSystem = nullptr;
    CDruckbericht* Bericht() const { return bericht_.get(); }
    CBerichtVorschau* Viewer() const { return viewer_; }
    bool BerichtSichtbar() const;

    // The viewer's progress bar while a PDF is written.
    QProgressBar* FortschrittsBalken() const { return balken_; }

private:
    void Aufbau();
    // The opening's progress in percent, in the main window's status bar and the step's own
    // dialog: the report's dialog is not on screen yet. 100 ends it.
    void OeffnenFortschritt(int prozent);
    // Whether the user stopped the opening; it then ends, the dialog cancelled.
    bool OeffnenAbgebrochen();
    void ZeigeViewer();
    // The report tables the model's own writer has no place for: every measure with its
    // design values, and the bill of quantities.
    void SchreibeBerichtTabellen(CDaoDatabase& db);

    std::unique_ptr<Ui::DruckberichtDialog> ui_;
    std::shared_ptr<CDruckbericht> bericht_;
    QWidget* viewerFlaeche_ = nullptr;
    CBerichtVorschau* viewer_ = nullptr;
    bool abgebrochen_ = false;
    bool oeffnet_ = false;
    QProgressBar* balken_ = nullptr;
    std::unique_ptr<CFortschrittDialog> fortschritt_;
};
