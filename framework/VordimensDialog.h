#pragma once
// The pre-dimensioning of every facility of the model in one run: which dimensions the
// designs overwrite (all, only those still zero, none) and which one is adapted (length,
// width, depth), the run with its progress, stoppable between two elements.
#include "platform/ui/Dialog.h"

#include <memory>
#include <optional>
#include <vector>

namespace Ui {
class VordimensDialog;
}

class CTarveloObjekt;
class CDocumentBasis;

inline constexpr UINT IDD_VORDIMENSIONIERUNG = 11018;
// To the dialog from the model's design driver: wParam the percentage done.
inline constexpr UINT WM_VORDIM_IN_PROGRESS = WM_USER + 10;

class CVordimensDialog : public CDialog {
public:
    CVordimensDialog(CTarveloObjekt* system, CWnd* parent = nullptr);
    ~CVordimensDialog() override;

    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

    // Radio groups: how the designs overwrite, and which dimension.
    void OnAlleAnpassen();
    void OnNullAnpassen();
    void OnNichtUeberschreiben();
    void OnLaenge();
    void OnBreite();
    void OnTiefe();

    // Runs the design of every facility; a run the user stops ends after the element at work.
    void OnStart();
    // During a run: stops it. Otherwise closes the dialog, cancelled.
    void OnStop();
    // Closes the dialog: IDOK after a run that went to its end, IDCANCEL otherwise.
    void OnDone();
    // Enter starts a run, as the default button does.
    void OnOK() override;
    // Escape and the window's close button act as "Abbruch".
    void OnCancel() override;

    virtual LRESULT OnVordimInProgress(WPARAM percent, LPARAM);

    int GetProgress() const;
    bool IsRunning() const { return m_bLaeuft; }
    // Whether the last run changed any facility.
    bool HatGeaendert() const { return m_bGeaendert; }
    // Whether the last run was stopped by the user.
    bool WurdeAbgebrochen() const { return m_bAbgebrochen; }

    int m_iAnpassen = -1;
    int m_iAbmessung = -1;
    CTarveloObjekt* m_pSystem;
    int m_iWhich = 0;
    int m_iMode = 2;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // The document to mark after a run: the main frame's active one, else none.
    virtual CDocumentBasis* Dokument() const;

private:
    void SetzeModus(int modus);
    void SetzeAbmessung(int abmessung);
    void KnoepfeNachLauf();
    // The facilities as bytes, to tell whether a run changed any of them.
    std::optional<std::vector<unsigned char>> Abbild() const;

    bool m_bLaeuft = false;
    bool m_bStopp = false;
    bool m_bAbgebrochen = false;
    bool m_bVollstaendig = false;
    bool m_bGeaendert = false;
    std::unique_ptr<Ui::VordimensDialog> ui_;
};
