#pragma once
// The framework's about dialog ("Info") and version dialog ("Versionsinfo"): the product
// line and the version of the model library.
#include "base/UxString.h"
#include "platform/ui/Dialog.h"

#include <memory>

class QWidget;

namespace Ui {
class VersionsDialog;
}

inline constexpr UINT IDD_ABOUT_FRAMEKO = 11020;
inline constexpr UINT IDD_VERSIONSINFO = 11021;

// What both dialogs share: the picture, the product line and the library's version.
class CVersionsDialogBasis : public CDialog {
public:
    CVersionsDialogBasis(UINT templateId, UINT bildId, double version, QWidget* parent);
    ~CVersionsDialogBasis() override;

    void DoDataExchange(CDataExchange* pDX) override;
    // The version of the model library's file.
    static double BibliotheksVersion();

    UxString m_strProdukt;
    double m_fVersion;

private:
    std::unique_ptr<Ui::VersionsDialog> ui_;
};

class CAboutDlg : public CVersionsDialogBasis {
public:
    explicit CAboutDlg(double version, QWidget* parent = nullptr);
    bool OnInitDialog() override;
};

class CVersionsinfoDialog : public CVersionsDialogBasis {
public:
    CVersionsinfoDialog(double version, QWidget* parent);
    bool OnInitDialog() override;
};

// The version text "3.761" of a decimal version, with the program's decimal character.
class CString;
CString VersionsText(double version);
