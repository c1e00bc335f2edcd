#pragma once
// What the tests of the facility design pages share: the host program and the decimal point
// set for a test, a model with a design rain and areas that drain into a facility, and the
// screenshot of a page in the build folder.
#include "designdialogs/PelvarPropertySheetBasis.h"

#include "base/ui/DDX.h"
#include "model/catchment/AbflBildParamUndurch.h"
#include "model/container/TarveloObjekt.h"
#include "model/objects/Global.h"
#include "model/rain/Bemessungsregen.h"
#include "model/retention/MRFlaeche.h"
#include "platform/FakeUiServices.h"
#include "platform/Number.h"
#include "tests/common/Host.h"

#include <QDir>
#include <QImage>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <memory>

namespace anlagen {

using testhilfe::Host;

struct Dezimal {
    Dezimal() : alt(platform::DecimalChar()) { platform::SetDecimalChar('.'); }
    ~Dezimal() { platform::SetDecimalChar(alt); }
    char alt;
};

// The control's text without the blanks of its format.
inline CString Text(CDialogWnd& p, int id) { return CString(p.GetDlgItemText(id)).Trim(); }

inline bool NurLesen(CDialogWnd& p, int id)
{
    auto* e = qobject_cast<QLineEdit*>(p.GetDlgItem(id));
    return e && e->isReadOnly();
}

inline void Bildschirmfoto(CDialogWnd& p, const char* name)
{
    const QString dir = QStringLiteral(KALVENA_BUILD_DIR "/screenshots");
    QDir().mkpath(dir);
    EXPECT_TRUE(p.Grab().save(dir + QStringLiteral("/") + QString::fromLatin1(name) + QStringLiteral(".png")));
}

class Modell : public ::testing::Test {
protected:
    void SetUp() override
    {
        model.InitNirvanaEtc();
        dach = new CAbflBildParamUndurch(&model, UxString("Dach"));
        dach->setWBProz(0.0, 100.0, 0.0, 0);
        regen = new CBemessungsregen(&model, UxString("BR"));
        model.pBemessungsregen = regen;
        regen->SetRegenTyp(BR_REINHOLD);
        regen->SetRegenspende(UxString("Testort"), 100.0);
    }

    // A roof of `ha` draining into the named element.
    CMRFlaeche* Flaeche(const char* name, double ha, const char* ziel)
    {
        auto* f = new CMRFlaeche(&model, UxString(name));
        f->setFlaeche(ha);
        f->setNameABP(UxString("Dach"));
        f->setNameZiel(UxString(ziel));
        return f;
    }

    void Verknuepfe()
    {
        model.Zuordnen();
        model.SetzeVorgaenger(0);
    }

    std::unique_ptr<CPelvarPropertySheetBasis> Sheet(int code, const char* name)
    {
        auto sheet = std::make_unique<CPelvarPropertySheetBasis>(&fenster, 0);
        sheet->Create(&fenster);
        sheet->Fuelle(&model, code, UxString(name));
        return sheet;
    }

    Dezimal dezimal;
    platform::ScopedFakeUi ui;
    platform::CFakeWnd fenster;
    CTarveloObjekt model;
    CAbflBildParamUndurch* dach = nullptr;
    CBemessungsregen* regen = nullptr;
};

} // namespace anlagen
