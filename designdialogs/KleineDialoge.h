#pragma once
// Small dialogs of the design library: the warning with a button to the about box, the
// save dialog of the simulation system file with the same button, and the choice of the
// bill-of-quantities export.
#include "base/UxString.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/FileDialog.h"

#include <memory>

namespace Ui {
class WarnungTarvelo;
class ExportLVDlg;
} // namespace Ui

inline constexpr UINT IDD_WARNUNG_TARVELO = 11622;
inline constexpr UINT IDD_EXPORT_LV = 19402;
inline constexpr UINT IDD_TARVELO_DATEI = 19018;
inline constexpr UINT IDC_INFO_KALRESA = 10047;
inline constexpr UINT IDC_KALRESA_INFO = 19546;

class CWarnungTarvelo : public CDialog {
public:
    CWarnungTarvelo(CWnd* parent, const CString& text);
    ~CWarnungTarvelo() override;

    void DoDataExchange(CDataExchange* pDX) override;
    void OnInfo();

    UxString m_strWarnung;

private:
    std::unique_ptr<Ui::WarnungTarvelo> ui_;
};

class CTarveloFileDialog : public CFileDialog {
public:
    CTarveloFileDialog(bool openFileDialog, const char* defaultExt = nullptr, const char* fileName = nullptr,
                       UINT flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, const char* filter = nullptr,
                       CWnd* parent = nullptr);

    // Shows the file dialog with the information line below its file list.
    int DoModal() override;
    // The information button: the about box, modal; back to the file dialog afterwards.
    void OnInfo();
    // The information line (static 10046 and button 19546) as the dialog adds it.
    QWidget* ErstelleErweiterung(QWidget* parent);
};

class CExportLVDlg : public CDialog {
public:
    explicit CExportLVDlg(CWnd* parent = nullptr);
    ~CExportLVDlg() override;

    // The exports are the document's commands; these buttons do nothing.
    void OnCsv() {}
    void OnGaeb() {}

private:
    std::unique_ptr<Ui::ExportLVDlg> ui_;
};
