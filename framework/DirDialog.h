#pragma once
// Choosing a folder: the toolkit's file dialog showing folders only, with a folder field
// below that completes folder names as they are typed, and an open button that checks the
// typed folder and offers to create a missing one. GetPath returns the folder with a
// trailing '/'. There are no drives here: the root "/" stands where a drive root stood.
#include "base/UxString.h"
#include "platform/ui/Dialog.h"

#include <QString>

#include <memory>

class QFileDialog;
class QLineEdit;

namespace Ui {
class DirDialog;
}

inline constexpr UINT IDS_NUR_ORDNER_FILTER = 11521;
inline constexpr UINT IDS_NUR_ORDNER = 11522;
inline constexpr UINT IDC_ORDNER_FELD = 181;
inline constexpr UINT IDC_ORDNER_OEFFNEN = 182;

class CDirDialog : public CDialog {
public:
    CDirDialog(const char* initialFolder = nullptr, const char* filter = nullptr, CWnd* parent = nullptr);
    ~CDirDialog() override;

    CString GetPath() const { return m_strPath; }
    const CString& GetFilter() const { return m_strFilter; }

    bool OnInitDialog() override;
    // The dialog now shows this folder.
    void OnFolderChange(const QString& ordner);
    // The open button: true when the typed folder was taken and the dialog ended.
    bool OnOpen();
    // Enter in the folder field.
    void OnEnter();
    // The field's text was changed by a key; completion only after a character that was
    // neither Backspace nor Delete, with the caret at the end.
    void OnTextEdited(bool loeschTaste);

    // The rest of the one folder whose name begins with the last component of the text,
    // relative to the folder `basis`; empty when none or several folders match.
    static QString Vervollstaendigung(const QString& text, const QString& basis);

    QLineEdit* Feld() const;
    QFileDialog* Dateien() const { return m_pDateien; }
    // The folder the file list shows.
    QString Ordner() const;

private:
    QString Absolut(const QString& text) const;
    void GeheZu(const QString& text);
    // Asks whether to create the missing folder and creates it; true when it exists then.
    bool Erzeuge(const QString& text, const char* letzteMeldung);
    void Meldung(const QString& text, const char* zusatz);

    CString m_strPath;
    CString m_strFilter;
    QFileDialog* m_pDateien = nullptr;
    std::unique_ptr<Ui::DirDialog> ui_;
    class Tasten;
    Tasten* m_pTasten = nullptr;
    bool m_bLoeschTaste = false;
};
