#pragma once
// The open and save file dialogs. The filter is the class library's text: pairs of a
// description and patterns separated by '|' ("Kalvena Dateien (*.qxd)|*.qxd|Alle (*.*)|*.*||");
// a pattern without a wildcard ("mdb") stands for the files of that extension.
#include "platform/CString.h"

#include <QString>

#include <functional>

class CWnd;

inline constexpr UINT OFN_READONLY = 0x1;
inline constexpr UINT OFN_OVERWRITEPROMPT = 0x2;
inline constexpr UINT OFN_HIDEREADONLY = 0x4;
inline constexpr UINT OFN_PATHMUSTEXIST = 0x800;
inline constexpr UINT OFN_FILEMUSTEXIST = 0x1000;

class CFileDialog {
public:
    CFileDialog(bool openFileDialog, const char* defaultExt = nullptr, const char* fileName = nullptr,
                UINT flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, const char* filter = nullptr,
                CWnd* parent = nullptr);
    virtual ~CFileDialog() = default;

    // IDOK or IDCANCEL.
    virtual int DoModal();

    CString GetPathName() const { return path_; }
    CString GetFileName() const;
    CString GetFileExt() const;

    bool IsOpenDialog() const { return open_; }
    const CString& DefaultExt() const { return defaultExt_; }
    const CString& InitialName() const { return initial_; }
    UINT Flags() const { return flags_; }
    // The filter in Qt's form ("Kalvena Dateien (*.qxd);;Alle (*)").
    QString QtFilter() const { return QtFilter(filter_); }
    static QString QtFilter(const CString& filter);

    CString m_title;              // empty: the toolkit's caption
    CString m_initialDir;

    // Answers the dialogs instead of showing them (tests): the function gets the dialog and
    // returns the chosen path, or an empty text for Cancel. An empty function shows them again.
    using Answer = std::function<CString(const CFileDialog&)>;
    static void SetAnswer(Answer answer);

protected:
    // What a derived dialog's own window chose.
    void SetPathName(const CString& path) { path_ = path; }

private:
    bool open_;
    CString defaultExt_;
    CString initial_;
    UINT flags_;
    CString filter_;
    CWnd* parent_;
    CString path_;
};
