#include "app/PelvarPropertySheet.h"

#include "framework/DocumentBasis.h"
#include "model/container/TarveloObjekt.h"
#include "model/objects/ObjektListe.h"
#include "model/results/MassenText.h"
#include "platform/UiServices.h"

namespace {

// A working copy that knows the model but stands in none of its lists.
template <class T>
T* NeueKopie(CTarveloObjekt* system, const char* name)
{
    auto* kopie = new T(system, 0, 0, 0, UxString(name));
    kopie->LoescheAusListe();
    if (system)
        for (CObjektListe* liste : system->GetListen())
            if (liste) liste->remove(kopie);
    return kopie;
}

// Copy-in of one record class: the copy is made once and then reassigned.
template <class T>
T* Lade(CTarveloObjekt* system, T*& kopie, T*& satz, CMassenTextTitel* gefunden, const char* name)
{
    satz = dynamic_cast<T*>(gefunden);
    if (!satz) return nullptr;
    if (!kopie) kopie = NeueKopie<T>(system, name);
    kopie->T::operator=(satz);
    return kopie;
}

} // namespace

CPelvarPropertySheet::CPelvarPropertySheet(CWnd* parent, int bWizard) : CPelvarPropertySheetBasis(parent, bWizard) {}

CPelvarPropertySheet::~CPelvarPropertySheet()
{
    // No page may show a copy that is gone.
    while (GetPageCount() > 0) RemovePage(0);
    delete m_pTitelKopie;
    delete m_pAllgKopie;
    delete m_pFormteilKopie;
    delete m_pSchachtKopie;
}

int CPelvarPropertySheet::Create(CWnd* parent, DWORD style, DWORD exStyle)
{
    return CPelvarPropertySheetBasis::Create(parent, style, exStyle);
}

bool CPelvarPropertySheet::IstMassenCode(int typ)
{
    return typ == 87 || typ == 88 || (typ >= 171 && typ <= 174);
}

CMassenTextTitel* CPelvarPropertySheet::FindeSatz(const UxString& name) const
{
    CObjektListe* liste = m_pSystem ? m_pSystem->MassenTextListe : nullptr;
    return liste ? dynamic_cast<CMassenTextTitel*>(liste->find(name)) : nullptr;
}

std::vector<CMyPropertyPage*> CPelvarPropertySheet::MassenSeitenVon(int typ, bool satzDa)
{
    switch (typ) {
    case 87:
    case 88:
    case 171: return {&m_pageMassenTextTitel};
    case 172:
        if (satzDa) return {&m_pageMassenTextAllg, &m_pageMassenLangText};
        return {&m_pageMassenTextAllg};
    case 173: return {&m_pageMassenTextAllg, &m_pageMassenTextFormteil, &m_pageMassenLangText};
    case 174: return {&m_pageMassenTextAllg, &m_pageMassenTextSchacht, &m_pageMassenLangText};
    default: return {};
    }
}

void CPelvarPropertySheet::CreatePages(int typ, UxString name)
{
    if (!IstMassenCode(typ)) {
        CPelvarPropertySheetBasis::CreatePages(typ, name);
        return;
    }
    for (CMyPropertyPage* seite : MassenSeitenVon(typ, FindeSatz(name) != nullptr)) MyAddPage(seite, m_pSystem, m_bWizard);
}

void CPelvarPropertySheet::BindeSeiten(CMassenTextTitel* kopie)
{
    auto* allg = dynamic_cast<CMassenTextAllg*>(kopie);
    m_pageMassenTextTitel.SetObjekt(kopie);
    m_pageMassenTextAllg.SetObjekt(allg);
    m_pageMassenLangText.SetObjekt(allg);
    m_pageMassenTextFormteil.SetObjekt(dynamic_cast<CMassenTextFormteil*>(kopie));
    m_pageMassenTextSchacht.SetObjekt(dynamic_cast<CMassenTextSchacht*>(kopie));
}

void CPelvarPropertySheet::CopyFromSystem(int typ, UxString name)
{
    CPelvarPropertySheetBasis::CopyFromSystem(typ, name);
    if (!IstMassenCode(typ)) return;
    // The base's generic copy is not this sheet's: Apply must not write it back.
    m_pObjekt = nullptr;
    // A take-off that waits for recomputation is settled before the record is copied, so that
    // the sheet shows and writes back the quantities the user decided on.
    if (m_pDoc) m_pDoc->MassenBerechnung();
    CMassenTextTitel* gefunden = FindeSatz(name);
    CMassenTextTitel* kopie = nullptr;
    switch (typ) {
    case 172: kopie = Lade(m_pSystem, m_pAllgKopie, m_pAllg, gefunden, "MassenTextAllg_Kopie"); break;
    case 173: kopie = Lade(m_pSystem, m_pFormteilKopie, m_pFormteil, gefunden, "MassenTextFormteil_Kopie"); break;
    case 174: kopie = Lade(m_pSystem, m_pSchachtKopie, m_pSchacht, gefunden, "MassenTextSchacht_Kopie"); break;
    default: kopie = Lade(m_pSystem, m_pTitelKopie, m_pTitel, gefunden, "MassenTextTitel_Kopie"); break;
    }
    BindeSeiten(kopie);
    SetTitle(IDS_MASSENERMITTLUNG);
}

CMassenTextTitel* CPelvarPropertySheet::Satz() const
{
    switch (m_iTyp) {
    case 87:
    case 88:
    case 171: return m_pTitel;
    case 172: return m_pAllg;
    case 173: return m_pFormteil;
    case 174: return m_pSchacht;
    default: return nullptr;
    }
}

CObjekt* CPelvarPropertySheet::GetOriginal() const
{
    if (IstMassenCode(m_iTyp)) return Satz();
    return CPelvarPropertySheetBasis::GetOriginal();
}

int CPelvarPropertySheet::CopyToSystem()
{
    const int ergebnis = CPelvarPropertySheetBasis::CopyToSystem();
    if (!ergebnis || !IstMassenCode(m_iTyp)) return ergebnis;
    CMassenTextTitel* satz = Satz();
    CMassenTextTitel* kopie = nullptr;
    switch (m_iTyp) {
    case 172: kopie = m_pAllgKopie; break;
    case 173: kopie = m_pFormteilKopie; break;
    case 174: kopie = m_pSchachtKopie; break;
    default: kopie = m_pTitelKopie; break;
    }
    if (!satz || !kopie) return 1;
    const UxString neu = kopie->getName();
    if (neu != satz->getName()) {
        // The name was checked when typed; the model may have changed since.
        if (neu.IsEmpty() || (m_pSystem && m_pSystem->Objektliste && m_pSystem->Objektliste->NameVergeben(neu, satz))) {
            AfxMessageBox(neu.IsEmpty() ? IDS_NAME_LEER : IDS_NAME_VERGEBEN, MB_OK | MB_ICONEXCLAMATION);
            return 0;
        }
        // While the record still has its old name, what refers to it takes the new one. A
        // moulded part or shaft renames itself by its selections, without the name flag.
        satz->BezuegeAktualisieren(neu);
    }
    m_strNeuName = neu;
    switch (m_iTyp) {
    case 172: m_pAllg->CMassenTextAllg::operator=(m_pAllgKopie); break;
    case 173: m_pFormteil->CMassenTextFormteil::operator=(m_pFormteilKopie); break;
    case 174: m_pSchacht->CMassenTextSchacht::operator=(m_pSchachtKopie); break;
    default: m_pTitel->CMassenTextTitel::operator=(m_pTitelKopie); break;
    }
    m_bNameGeaendert = 0;
    m_bDatenGeaendert = 0;
    return 1;
}
