#pragma once
// The program's step-by-step guide: company, project, undeveloped water balance, areas,
// measures (with the element-type chooser) and report, each refused before the step it
// needs, each marked in the planning document when done.
#include "designdialogs/MainFramePelvarBasis.h"

#include <functional>
#include <memory>

namespace Ui {
class ElementTypDialog;
}

inline constexpr UINT IDD_ELEMENTTYP = 24520;
inline constexpr UINT ID_BERICHT_DIALOG = 44028;

// "Welchen Typ wünschen Sie?": one button per element type.
class CElementTypDialog : public CDialog {
public:
    explicit CElementTypDialog(CWnd* parent = nullptr);
    ~CElementTypDialog() override;

    // The element code of a button's index; -1 for none.
    static int ElementCode(int index);
    // The button of an index (the control id).
    static int Knopf(int index);
    // The bitmap id of the picture beside a button; 0 for none.
    static UINT Bild(int index);
    void Waehle(int index);
    int m_iTyp = -1;

private:
    std::unique_ptr<Ui::ElementTypDialog> ui_;
};

class CStepByStepDialog : public CStepByStepDialogBasis {
public:
    CStepByStepDialog(CWnd* frame, CDocumentBasis* doc);

    bool OnInitDialog() override;
    int* Marken() override;
    void OnButtonRegenspende() override;
    void OnButtonFlaeche() override;
    void OnButtonMassnahmen() override;
    void OnButtonBericht() override;

    // The chooser: the index of the chosen type, or -1 when cancelled. Tests set it.
    std::function<int()> m_waehleTyp;

protected:
    // Runs the report dialog command of the main frame.
    virtual void Berichtsdialog();
};
