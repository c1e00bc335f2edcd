#pragma once
// Stand-ins for the element pages that are not built yet: an empty page with the page's
// caption that knows the object it is to edit. Each class here is replaced by the real page
// of the same name; the sheet's page sets and working copies already use them.
#include "base/UxString.h"
#include "framework/MyDialog.h"
#include "designdialogs/ABPPages.h"
#include "designdialogs/AbflussWBPage.h"
#include "designdialogs/AngeFlaechenPage.h"
#include "designdialogs/BeckenNamePages.h"
#include "designdialogs/BodenPages.h"
#include "designdialogs/ZisternenPages.h"
#include "designdialogs/MuldenPages.h"
#include "designdialogs/RigolenPages.h"
#include "designdialogs/MRERigolenPages.h"
#include "framework/VorgaengerPage.h"
#include "framework/ZielPage.h"

#include <memory>

class CObjekt;

namespace Ui {
class PlatzhalterPage;
}

class CPlatzhalterPage : public CMyPropertyPage {
public:
    CPlatzhalterPage(UINT templateId, const char* klasse, const char* titel, int aktivierung);
    ~CPlatzhalterPage() override;

    void SetObjekt(CObjekt* objekt) { m_pObjekt = objekt; }
    CObjekt* GetObjekt() const { return m_pObjekt; }
    // A second record some pages are given beside the element (withdrawal, swale part).
    void SetZweites(CObjekt* objekt) { m_pZweites = objekt; }
    CObjekt* GetZweites() const { return m_pZweites; }
    // The element's name in the model (the water-balance page keeps it).
    void SetElementName(const UxString& name) { m_strElementName = name; }
    const UxString& GetElementName() const { return m_strElementName; }
    const char* KlassenName() const { return m_klasse; }

private:
    std::unique_ptr<Ui::PlatzhalterPage> ui_;
    const char* m_klasse;
    CObjekt* m_pObjekt = nullptr;
    CObjekt* m_pZweites = nullptr;
    UxString m_strElementName;
};

#define PAGRENA_PLATZHALTER(Klasse, Vorlage, Titel, Modus)                                                             \
    class Klasse : public CPlatzhalterPage {                                                                           \
    public:                                                                                                            \
        Klasse() : CPlatzhalterPage(Vorlage, #Klasse, Titel, Modus) {}                                                 \
    };


#undef PAGRENA_PLATZHALTER
