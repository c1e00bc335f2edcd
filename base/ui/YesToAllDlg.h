#pragma once
// The question "yes, yes to all, no, cancel" before one item of a series is overwritten or
// deleted. The answer is the id of the button: 920 yes, 921 yes to all, 922 no, 923 cancel;
// 0 when it was closed without one.
#include "base/UxString.h"
#include "platform/ui/Dialog.h"

#include <memory>

namespace Ui {
class YesToAllDlg;
}

inline constexpr UINT IDD_YES_TO_ALL = 924;

class CYesToAllDlg : public CDialog {
public:
    CYesToAllDlg(const UxString& frage, CWnd* parent = nullptr);
    ~CYesToAllDlg() override;

    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

    void OnJa();
    void OnJaAlle();
    void OnNein();
    void OnAbbruch();
    void OnOK() override { OnNein(); }
    // Escape and the close box end it without an answer (0), not as "Abbrechen".

    UxString m_strFrage;
    int m_iAntwort = 0;

private:
    std::unique_ptr<Ui::YesToAllDlg> ui_;
};

// Asks the question in the dialog; the model's question function for the program to install.
int JaAlleDialog(const CString& frage, CWnd* eltern);
