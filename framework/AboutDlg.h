#pragma once
// The framework's about dialog ("Info") and version dialog ("Versionsinfo"): the product
// line and the version of the model library.
class QWidget;

class CAboutDlg {
public:
    explicit CAboutDlg(double version, QWidget* parent = nullptr) : m_fVersion(version), parent_(parent) {}
    int DoModal();
    double m_fVersion;

private:
    QWidget* parent_;
};

class CVersionsinfoDialog {
public:
    CVersionsinfoDialog(double version, QWidget* parent) : m_fVersion(version), parent_(parent) {}
    int DoModal();
    double m_fVersion;

private:
    QWidget* parent_;
};

// The version text "3.761" of a decimal version, with the program's decimal character.
class CString;
CString VersionsText(double version);
