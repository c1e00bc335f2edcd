#pragma once
// The dialog that picks a further connected area for a facility: the model's impervious and
// pervious areas that do not drain into it yet. It changes nothing in the model; the caller
// connects the area it returns.
#include "framework/MyTreeCtrl.h"
#include "platform/ui/Dialog.h"

#include <memory>
#include <set>
#include <string>

class CAbfluss;
class CMRFlaeche;

namespace Ui {
class FlaechenVerbindung;
}

inline constexpr UINT IDD_FLAECHEN_VERBINDUNG = 11017;

class CFlaechenVerbindungTreeCtrl : public CMyTreeCtrl {
public:
    explicit CFlaechenVerbindungTreeCtrl(QWidget* parent = nullptr);
    ~CFlaechenVerbindungTreeCtrl() override;

    // Without `oberhalb` the areas above the facility come from the model's links; a caller
    // with links of its own not yet applied names them.
    void PopulateTree(CTarveloObjekt* model, CAbfluss* facility, const std::set<std::string>* oberhalb = nullptr);
    int CheckSelection(int code) override { return code == 122 || code == 123 || code == 124 ? 1 : 0; }

    CTreeCursor m_root, m_undurch, m_durch;
    CObjektListe* GetOberhalb() const { return m_pOberhalb.get(); }

private:
    std::unique_ptr<CObjektListe> m_pOberhalb;
};

class CFlaechenVerbindung : public CDialog {
public:
    CFlaechenVerbindung(CWnd* parent, CTarveloObjekt* model, CAbfluss* facility);
    ~CFlaechenVerbindung() override;

    bool OnInitDialog() override;
    void OnSelchangedTreeFlaechen();
    void OnDblclkTreeFlaechen();

    // Areas the caller has connected or disconnected without applying yet.
    void SetOberhalb(const std::set<std::string>& namen) { m_oberhalb = namen; m_bOberhalb = true; }
    CMRFlaeche* GetGewaehlt() const { return m_pGewaehlt; }
    CFlaechenVerbindungTreeCtrl* Baum() const;

private:
    void Waehle();

    std::unique_ptr<Ui::FlaechenVerbindung> ui_;
    CTarveloObjekt* m_pSystem;
    CAbfluss* m_pFacility;
    UxString m_strName;
    CMRFlaeche* m_pGewaehlt = nullptr;
    std::set<std::string> m_oberhalb;
    bool m_bOberhalb = false;
    int m_bFuellen = 0;
};
