#pragma once
// The element property sheet of the design programs: every element page as a member, the
// page set of each element code (by host program), one working copy per element type made
// on first use and kept out of the model's lists, and the copy back on Apply with the
// water-balance check of the shares.
#include "designdialogs/ABPPages.h"
#include "designdialogs/AbflussWBPage.h"
#include "designdialogs/AngeFlaechenPage.h"
#include "designdialogs/BeckenNamePages.h"
#include "designdialogs/BodenPages.h"
#include "designdialogs/FVPages.h"
#include "designdialogs/MRERigolenPages.h"
#include "designdialogs/MuldenPages.h"
#include "designdialogs/RigolenPages.h"
#include "designdialogs/SVPages.h"
#include "designdialogs/SorvanPages.h"
#include "designdialogs/ZisternenPages.h"
#include "framework/GesamtWBPage.h"
#include "framework/PropertySheetBasis.h"
#include "framework/VorgaengerPage.h"
#include "framework/ZielPage.h"

#include <array>
#include <functional>
#include <vector>

class CAbfluss;
class CAbflBildParamBasis;

// The texts of the sheet's captions.
inline constexpr UINT IDS_FLAECHENTYP = 2544;
inline constexpr UINT IDS_ABFLUSSBILDUNGSPARAMETER = 19208;

class CPelvarPropertySheetBasis : public CPropertySheetBasis {
public:
    // The element types that have a working copy, in the order of the element codes.
    enum Art {
        BodenKlasse, ABP, ABPDurch, Flaeche, Mulden, Rigole, Sorvan, MuldenRigolenElement, Zisternen, Gruendach, FV,
        SV, RHB, Bodenfilterbecken, RegenKlaerBecken, Leitung, Durchlaufbecken, Fliessgewaesser, AnzahlArten
    };

    explicit CPelvarPropertySheetBasis(CWnd* parent = nullptr, int bWizard = 0);
    ~CPelvarPropertySheetBasis() override;

    int Create(CWnd* parent, DWORD style = 0, DWORD exStyle = 0) override;
    void CreatePages(int typ, UxString name) override;
    void CopyFromSystem(int typ, UxString name) override;
    int CopyToSystem() override;
    CObjekt* GetOriginal() const override;

    // The element type of an element code, or -1 (group codes and records have none).
    static int ArtVon(int code);
    // The element type whose caption a code shows (element and group codes), or -1.
    static int TitelArtVon(int code);
    // The caption text id of an element type in the running host program.
    static UINT TitelVon(int art);
    // The literal name of an element type's working copy.
    static const char* KopieNameVon(int art);

    CObjekt* GetKopie(int art) const { return art >= 0 && art < AnzahlArten ? m_kopie[art] : nullptr; }
    CObjekt* GetElement(int art) const { return art >= 0 && art < AnzahlArten ? m_element[art] : nullptr; }

    // Page-set builders.
    void CreateBodenKlassePropertySheet(CTarveloObjekt* system);
    void CreateABPPropertySheet(CTarveloObjekt* system);
    void CreateABPDurchPropertySheet(CTarveloObjekt* system);
    void CreateFlaechePropertySheet(CTarveloObjekt* system);
    void CreateMuldenPropertySheet(CTarveloObjekt* system);
    void CreateRigolePropertySheet(CTarveloObjekt* system);
    void CreateSorvanPropertySheet(CTarveloObjekt* system);
    void CreateMuldenRigolenElementPropertySheet(CTarveloObjekt* system);
    void CreateZisternenPropertySheet(CTarveloObjekt* system);
    void CreateGruendachPropertySheet(CTarveloObjekt* system);
    void CreateFVPropertySheet(CTarveloObjekt* system);
    void CreateSVPropertySheet(CTarveloObjekt* system);
    void CreateRHBPropertySheet(CTarveloObjekt* system);
    void CreateBodenfilterbeckenPropertySheet(CTarveloObjekt* system);
    void CreateRegenKlaerBeckenPropertySheet(CTarveloObjekt* system);
    void CreateLeitungPropertySheet(CTarveloObjekt* system);
    void CreateDurchlaufbeckenPropertySheet(CTarveloObjekt* system);
    void CreateFliessgewaesserPropertySheet(CTarveloObjekt* system);
    void CreateGesamtWBPropertySheet(CTarveloObjekt* system);

    // Copy-in of one type: makes the working copy once, loads the element into it and hands
    // it to the type's pages.
    void CopyFromSystemArt(int art, CTarveloObjekt* system, CObjekt* element);
    void CopyFromSystemGesamtWB(CTarveloObjekt* system, CObjekt* bilanz);
    // Copy-back of one type; 0 when the check refused it and nothing was written.
    int CopyToSystemArt(int art);

    // The same per type, by the type's word.
    void CopyFromSystemBodenKlasse(CTarveloObjekt* s, CObjekt* e) { CopyFromSystemArt(BodenKlasse, s, e); }
    int CopyToSystemBodenKlasse() { return CopyToSystemArt(BodenKlasse); }
    void CopyFromSystemABP(CTarveloObjekt* s, CObjekt* e) { CopyFromSystemArt(ABP, s, e); }
    int CopyToSystemABP() { return CopyToSystemArt(ABP); }
    void CopyFromSystemABPDurch(CTarveloObjekt* s, CObjekt* e) { CopyFromSystemArt(ABPDurch, s, e); }
    int CopyToSystemABPDurch() { return CopyToSystemArt(ABPDurch); }
    void CopyFromSystemFlaeche(CTarveloObjekt* s, CObjekt* e) { CopyFromSystemArt(Flaeche, s, e); }
    int CopyToSystemFlaeche() { return CopyToSystemArt(Flaeche); }
    void CopyFromSystemMulden(CTarveloObjekt* s, CObjekt* e) { CopyFromSystemArt(Mulden, s, e); }
    int CopyToSystemMulden() { return CopyToSystemArt(Mulden); }
    void CopyFromSystemRigole(CTarveloObjekt* s, CObjekt* e) { CopyFromSystemArt(Rigole, s, e); }
    int CopyToSystemRigole() { return CopyToSystemArt(Rigole); }
    void CopyFromSystemSorvan(CTarveloObjekt* s, CObjekt* e) { CopyFromSystemArt(Sorvan, s, e); }
    int CopyToSystemSorvan() { return CopyToSystemArt(Sorvan); }
    void CopyFromSystemMuldenRigolenElement(CTarveloObjekt* s, CObjekt* e) { CopyFromSystemArt(MuldenRigolenElement, s, e); }
    int CopyToSystemMuldenRigolenElement() { return CopyToSystemArt(MuldenRigolenElement); }
    void CopyFromSystemZisternen(CTarveloObjekt* s, CObjekt* e) { CopyFromSystemArt(Zisternen, s, e); }
    int CopyToSystemZisternen() { return CopyToSystemArt(Zisternen); }
    void CopyFromSystemGruendach(CTarveloObjekt* s, CObjekt* e) { CopyFromSystemArt(Gruendach, s, e); }
    int CopyToSystemGruendach() { return CopyToSystemArt(Gruendach); }
    void CopyFromSystemFV(CTarveloObjekt* s, CObjekt* e) { CopyFromSystemArt(FV, s, e); }
    int CopyToSystemFV() { return CopyToSystemArt(FV); }
    void CopyFromSystemSV(CTarveloObjekt* s, CObjekt* e) { CopyFromSystemArt(SV, s, e); }
    int CopyToSystemSV() { return CopyToSystemArt(SV); }
    void CopyFromSystemRHB(CTarveloObjekt* s, CObjekt* e) { CopyFromSystemArt(RHB, s, e); }
    int CopyToSystemRHB() { return CopyToSystemArt(RHB); }
    void CopyFromSystemBodenfilterbecken(CTarveloObjekt* s, CObjekt* e) { CopyFromSystemArt(Bodenfilterbecken, s, e); }
    int CopyToSystemBodenfilterbecken() { return CopyToSystemArt(Bodenfilterbecken); }
    void CopyFromSystemRegenKlaerBecken(CTarveloObjekt* s, CObjekt* e) { CopyFromSystemArt(RegenKlaerBecken, s, e); }
    int CopyToSystemRegenKlaerBecken() { return CopyToSystemArt(RegenKlaerBecken); }
    void CopyFromSystemLeitung(CTarveloObjekt* s, CObjekt* e) { CopyFromSystemArt(Leitung, s, e); }
    int CopyToSystemLeitung() { return CopyToSystemArt(Leitung); }
    void CopyFromSystemDurchlaufbecken(CTarveloObjekt* s, CObjekt* e) { CopyFromSystemArt(Durchlaufbecken, s, e); }
    int CopyToSystemDurchlaufbecken() { return CopyToSystemArt(Durchlaufbecken); }
    void CopyFromSystemFliessgewaesser(CTarveloObjekt* s, CObjekt* e) { CopyFromSystemArt(Fliessgewaesser, s, e); }
    int CopyToSystemFliessgewaesser() { return CopyToSystemArt(Fliessgewaesser); }
    // The model's own balance is shown, never written back.
    int CopyToSystemGesamtWB() { return 1; }

    // Runs `was` (a design of the open facility's working copy) with the model linked as the
    // sheet's pages have it: the areas connected or sent away on the areas page drain so for
    // the while, and the copy takes the connected areas and predecessors its model element
    // then has, under that element's name. The model's links come back afterwards; the copy
    // keeps what it was given, which is what Apply makes real.
    void MitBlattVerbindungen(const std::function<void()>& was);

    // The water-balance shares must sum to 99.9 to 100.1 %; 0 after the message otherwise.
    int CheckProz(CAbfluss* element);
    int CheckProzABP(CAbflBildParamBasis* parameter);

    // The pages of the sheet's members, in the order of construction.
    CAngeFlaechenPage m_pageAngeFlaechen;
    CAngeFlaechen2Page m_pageAngeFlaechen2;
    CZielPage m_pageZiel;
    CSickerPage m_pageSicker;
    CVorgaengerPage m_pageVorgaenger;
    CBodenartPage m_pageBodenart;
    CABPNamePage m_pageABPName;
    CABPWBPage m_pageABPWB;
    CABPWBNamePage m_pageABPWBName;
    CAbflussWBPage m_pageAbflussWB;
    CABPBodenPage m_pageABPBoden;
    CFlaechenABPPage m_pageFlaechenABP;
    CMuldenVordimPage m_pageMuldenVordim;
    CMuldenGeometriePage m_pageMuldenGeometrie;
    CMRESickerPage m_pageMRESicker;
    CMREVordimPage m_pageMREVordim;
    CMREZielPage m_pageMREZiel;
    CMRERigolenErgebnisPage m_pageMRERigolenErgebnis;
    CMRENamePage m_pageMREName;
    CRigolenGeometriePage m_pageRigolenGeometrie;
    CRigolenErgebnisPage m_pageRigolenErgebnis;
    CRigolenVordimPage m_pageRigolenVordim;
    CRigolenDrosselPage m_pageRigolenDrossel;
    CTiefbeetGeometriePage m_pageTiefbeetGeometrie;
    CSorvanVordimPage m_pageSorvanVordim;
    CSorvanRigolenGeometriePage m_pageSorvanRigolenGeometrie;
    CZisternenNutzungPage m_pageZisternenNutzung;
    CZisternenVordimPage m_pageZisternenVordim;
    CZisternenGeometriePage m_pageZisternenGeometrie;
    CFVDatenPage m_pageFVDaten;
    CFVSickerPage m_pageFVSicker;
    CFVVordimPage m_pageFVVordim;
    CSVDatenPage m_pageSVDaten;
    CSVVordimPage m_pageSVVordim;
    CGesamtWBPage m_pageGesamtWB;
    CZistNamePage m_pageZistName;
    CRHBNamePage m_pageRHBName;
    CGDachNamePage m_pageGDachName;

    // The pages an element code shows in the running host program and whether the sheet is a
    // wizard, in order; empty for codes the base's pages serve.
    std::vector<CMyPropertyPage*> SeitenVon(int typ);
    // The design pages of a facility code that this program shows after the pages of its water
    // balance: geometry, soil, throttle, link and use pages, the design page and the results.
    std::vector<CMyPropertyPage*> AnlagenSeiten(int typ);
    // Every page a type's working copy is handed to (shown in any host, or never shown).
    std::vector<CMyPropertyPage*> KopieSeitenVon(int art);

private:
    void FuegeHinzu(const std::vector<CMyPropertyPage*>& seiten, CTarveloObjekt* system);
    // The pages followed by the design pages of the code (in a wizard those that make it).
    std::vector<CMyPropertyPage*> MitAnlagenSeiten(std::vector<CMyPropertyPage*> seiten, int typ);
    void Uebergib(CMyPropertyPage* seite, CObjekt* objekt);
    int ArtDesTyps() const { return ArtVon(m_iTyp); }
    void SetzeTitel(UINT id);

    std::array<CObjekt*, AnzahlArten> m_kopie{};
    std::array<CObjekt*, AnzahlArten> m_element{};
};
