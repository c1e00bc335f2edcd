#pragma once
// The planning hint: a text and a check box "Planungshinweise nicht mehr anzeigen" bound to
// the caller's setting (1 hints shown, 0 not). Template 9600 has an OK button, 9601 the
// buttons "&Ja" (IDOK) and "&Nein" (IDCANCEL).
#include "platform/CString.h"
#include "platform/Types.h"

#include <QDialog>

class QCheckBox;
class QLabel;

inline constexpr UINT IDD_HINWEIS = 9600;
inline constexpr UINT IDD_HINWEIS_JANEIN = 9601;

class CHinweisBox : public QDialog {
public:
    CHinweisBox(UINT dialogId, int& showHints, UINT textId, QWidget* parent = nullptr);

    // IDOK or IDCANCEL.
    int DoModal();

    const CString& GetText() const { return text_; }
    QCheckBox* GetCheckBox() const { return box_; }
    QLabel* GetLabel() const { return label_; }

private:
    CString text_;
    int* showHints_;
    QCheckBox* box_;
    QLabel* label_;
};
