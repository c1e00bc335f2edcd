#pragma once
// A step of the window that may take longer than a second (opening a model, importing one,
// the report): after a short while a dialog with the step's name comes up, and each report of
// progress repaints it and the windows behind it, so that the program is not left frozen with
// stale pixels. Where stopping leaves the model as it was, "Abbrechen" (or Escape) stops the
// step at its next report of progress; past the point where the model is being replaced, the
// dialog only shows how far it is.
//
// The model's progress messages to the main window reach the innermost dialog open (the
// main frame passes them on), so a step need not report itself where the model does.
#include "platform/CString.h"
#include "platform/Exception.h"

#include <QElapsedTimer>
#include <QPointer>

#include <functional>
#include <memory>

namespace Ui {
class FortschrittDialog;
}
class QDialog;
class QWidget;

class CFortschrittDialog {
public:
    enum class EAbbruch {
        Nie,      // stopping would lose the model
        Danach,   // the step asks Abgebrochen() where it can stop
        Sofort,   // the next report of progress throws CAbbruchException
    };
    // `schritt`: the step's name.
    CFortschrittDialog(const CString& schritt, EAbbruch abbruch, QWidget* parent = nullptr);
    ~CFortschrittDialog();
    CFortschrittDialog(const CFortschrittDialog&) = delete;
    CFortschrittDialog& operator=(const CFortschrittDialog&) = delete;

    // How far the step is (0 to 100; below 0: as before) and what it does now (empty: as
    // before). Shows the dialog once the step has run its delay, and repaints it with the
    // windows behind it. Throws CAbbruchException when the user cancelled a step that stops
    // at once.
    void Melde(int prozent, const CString& stand = CString());
    // Reports of progress throw no more (the step asks Abgebrochen() itself).
    void AbbruchDanach();
    // From here on the step cannot stop without losing the model: "Abbrechen" goes, and a
    // report repaints the dialog alone, as the views may show a model that is being replaced.
    void NichtMehrAbbrechbar();
    // Whether the user said stop; a click still on its way counts too.
    bool Abgebrochen();
    // Work that touches neither the model nor a window (a long report's layout) runs on a
    // thread of its own, while the dialog and the windows behind it go on painting and
    // "Abbrechen" is heard: Qt's own long calls cannot give the event loop a turn. `arbeit`
    // tells how far it is (0 to 100) through its argument, which answers false once the user
    // stopped; `zeige` shows that on the UI thread (by default in this dialog). Returns when
    // the work has ended: what `arbeit` answered, false when the user stopped it. Stopped, it
    // returns soon after even when the work is in a long call of its own: the work then ends on
    // its thread, so `arbeit` must own (by value or shared) all that it touches.
    bool Nebenher(const std::function<bool(const std::function<bool(int)>&)>& arbeit,
                  const std::function<void(int)>& zeige = {});
    // The dialog on screen, or null while the step is younger than the delay.
    QDialog* Fenster() const;

    // The innermost dialog of a step that runs, or null.
    static CFortschrittDialog* Aktiv();
    // How long a step runs before its dialog comes up, in milliseconds (tests: 0).
    static void SetzeVerzoegerung(int ms);
    static int Verzoegerung();
    // How long at least between two paints of the dialog, in milliseconds (tests: longer).
    static void SetzeZeichenabstand(int ms);
    static int Zeichenabstand();

private:
    void zeige();
    void abbrechen();

    CString schritt_;
    EAbbruch abbruch_;
    bool abgebrochen_ = false;
    int prozent_ = 0;
    CString stand_;
    QPointer<QWidget> parent_;
    QElapsedTimer uhr_;
    QElapsedTimer seitZeichnen_;
    std::unique_ptr<Ui::FortschrittDialog> ui_;
    QPointer<QDialog> fenster_;
    CFortschrittDialog* aeusserer_;
};
