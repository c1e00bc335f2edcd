#pragma once
// The connected areas of a facility (and, in the second variant, of a pipe or stream): the
// areas draining into it, with their total, and connecting or disconnecting one. An area's
// target belongs to the area, not to the edited element, so the changes are kept on the page
// and reach the model's areas only when the sheet applies; Cancel drops them.
#include "framework/MyDialog.h"
#include "framework/MyTreeCtrl.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

class CAbfluss;
class CMRFlaeche;

namespace Ui {
class AngeFlaechenPage;
}

inline constexpr UINT IDD_ANGE_FLAECHEN_PAGE = 19004;
inline constexpr UINT IDS_FLAECHE_NULL = 19225;
inline constexpr UINT IDS_ZIEL_ERSETZEN = 19226;
inline constexpr UINT IDS_VERBINDUNG_LOESCHEN = 19227;

class CFlaecheTreeCtrl : public CMyTreeCtrl {
public:
    explicit CFlaecheTreeCtrl(QWidget* parent = nullptr);
    ~CFlaecheTreeCtrl() override;

    // The areas that drain into the element as the model links them.
    void PopulateTree(CAbfluss* element);
    // The given areas, in order.
    void PopulateTree(const std::vector<CMRFlaeche*>& flaechen);
    int CheckSelection(int) override { return 1; }

    CObjektListe* GetListe() const { return m_pListe.get(); }
    double GetSumme() const { return m_fSumme; }
    double GetSummeRed() const { return m_fSummeRed; }
    CTreeCursor m_root;

private:
    std::unique_ptr<CObjektListe> m_pListe;
    double m_fSumme = 0.0;
    double m_fSummeRed = 0.0;
};

class CAngeFlaechenPage : public CMyPropertyPage {
public:
    CAngeFlaechenPage();
    ~CAngeFlaechenPage() override;

    void SetObjekt(CObjekt* objekt);
    CAbfluss* GetObjekt() const { return m_pObjekt; }
    // The element's name in the model when the copy was renamed and not applied.
    void SetElementName(const UxString& name) { m_strElementName = name; }

    void DoDataExchange(CDataExchange* pDX) override;
    bool OnInitDialog() override;
    void UpdatePage() override;
    void DataChanged() override;
    // A facility without connected area is asked about when the sheet closes.
    int CheckBeimSchliessen() override;
    void BerechneFlaechenSummen();

    // Runs the connection dialog and connects what it returns.
    void OnAdd();
    // Connects an area to the element (after asking when it drains elsewhere); 1 when done.
    int Verbinde(CMRFlaeche* flaeche);
    // Sends the selected area to the outlet after asking; 1 when done.
    int OnDelete();
    // Writes the kept connections into the model's areas; the sheet calls it on Apply with
    // the model's element. Nothing when the page has no changes or edits another copy.
    void Anwenden(CObjekt* kopie, CAbfluss* element);
    bool HatAenderungen() const { return !m_vorgemerkt.empty(); }

    // The areas that drain into the element with the kept changes, in model order.
    std::vector<CMRFlaeche*> Flaechen() const;
    // Where an area drains with the kept changes.
    UxString Ziel(CMRFlaeche* flaeche) const;
    double GetGesamt() const { return m_fGesamt; }
    double GetReduziert() const { return m_fReduziert; }
    CFlaecheTreeCtrl* Baum() const;

protected:
    // The first page adds the own area of area infiltrations and green roofs.
    virtual bool MitEigenerFlaeche() const { return true; }
    virtual bool PruefeFlaeche() const { return true; }
    virtual bool LoescheUnterhalb() const { return true; }

private:
    std::unique_ptr<Ui::AngeFlaechenPage> ui_;
    CAbfluss* m_pObjekt = nullptr;
    UxString m_strElementName;
    // Area name -> true: connected to this element, false: sent to the outlet.
    std::map<std::string, bool> m_vorgemerkt;
    double m_fGesamt = 0.0;
    double m_fReduziert = 0.0;
};

// The variant of pipes and streams: no own area, no question on an empty total.
class CAngeFlaechen2Page : public CAngeFlaechenPage {
protected:
    bool MitEigenerFlaeche() const override { return false; }
    bool PruefeFlaeche() const override { return false; }
    bool LoescheUnterhalb() const override { return false; }
};
