// What the model says each page takes of a dimension the design run adapts is what the page's
// own check takes: a value the page refuses, one it asks about and one it takes, typed into the
// page of every kind whose dimensions the run writes.
#include "AnlagenTestModell.h"

#include "designdialogs/FVPages.h"
#include "designdialogs/MuldenPages.h"
#include "designdialogs/RigolenPages.h"
#include "designdialogs/SVPages.h"
#include "designdialogs/SorvanPages.h"
#include "designdialogs/ZisternenPages.h"
#include "model/infiltration/Bodenfilterbecken.h"
#include "model/infiltration/FlaechenVersickerung.h"
#include "model/infiltration/Mulde.h"
#include "model/infiltration/MuldenRigolenElement.h"
#include "model/infiltration/Rigole.h"
#include "model/infiltration/SchachtVersickerung.h"
#include "model/infiltration/Sorvan.h"
#include "model/retention/BrauchwasserSpeicher.h"
#include "model/retention/RHB.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

using namespace anlagen;
using platform::UiCall;

namespace {

// An empty fixture of its own gives the test its suite name; the model and the recording UI are
// the shared ones.
class SeitenBereich : public Modell {};

// The page's check of the value typed: 0 taken without a word, 1 asked about, 2 refused.
int Urteil(const std::vector<UiCall>& boxen)
{
    // The first box that carries one of the known texts decides. A box with neither text, such as
    // a plain hint, is passed over, so a value that only brings hints still counts as 0.
    for (const UiCall& c : boxen) {
        const std::string t = c.text.str();
        // "zu gro" stops before the sharp s, so the search needs no character outside ASCII.
        // Refusal is looked for first: a box holding both kinds of text counts as 2.
        if (t.find("zu klein") != std::string::npos || t.find("zu gro") != std::string::npos) return 2;
        // The literal is split after \xfc because b is a hex digit and would otherwise be read as
        // part of the escape.
        if (t.find("im allgemeinen \xfc" "blich") != std::string::npos) return 1;
    }
    return 0;
}

// The page gets two decimals, 1.237 as "1.24", while the model judges the unrounded number. A test
// value therefore has to lie clear of a bound by more than this rounding, or the two would judge
// different numbers.
CString Zahl(double x)
{
    CString s;
    s.Format("%.2f", x);
    return s;
}

} // namespace

TEST_F(SeitenBereich, TheRangeTheModelGivesADimensionIsTheOneItsPageChecks)
{
    Host host{6};
    auto* mulde = new CMulde(&model, UxString("Mulde"));
    auto* rigole = new CRigole(&model, UxString("Rigole"));
    auto* mre = new CMuldenRigolenElement(&model, UxString("MRE"));
    auto* sorvan = new CSorvan(&model, UxString("Sorvan"));
    auto* zisterne = new CBrauchwasserSpeicher(&model, UxString("Zisterne"));
    auto* schacht = new CSchachtVersickerung(&model, UxString("Schacht"));
    auto* flv = new CFlaechenVersickerung(&model, UxString("FLV"));
    // The list type is spelled out because a braced list of different pointer types gives the loop
    // no type to deduce.
    for (CObjekt* o : std::initializer_list<CObjekt*>{mulde, rigole, mre, sorvan, zisterne, schacht, flv}) o->Neu();
    // Set before the page is initialised, as the last case of the table is stated for an area in
    // m².
    flv->iTypAnzeige = 0;

    CMuldenGeometriePage muldeSeite, mreMuldeSeite;
    CRigolenGeometriePage rigoleSeite, mreRigoleSeite;
    CTiefbeetGeometriePage bettSeite;
    CSorvanRigolenGeometriePage sorvanRigoleSeite;
    CZisternenGeometriePage zisterneSeite;
    CSVDatenPage schachtSeite;
    CFVDatenPage flvSeite;
    muldeSeite.SetObjekt(mulde);
    // The element's swale page is given the inner swale, its trench page the element itself. Both
    // Sorvan pages below are given the whole element.
    mreMuldeSeite.SetObjekt(mre->GetMulde());
    rigoleSeite.SetObjekt(rigole);
    mreRigoleSeite.SetObjekt(mre);
    bettSeite.SetObjekt(sorvan);
    sorvanRigoleSeite.SetObjekt(sorvan);
    zisterneSeite.SetObjekt(zisterne);
    schachtSeite.SetSystem(&model);
    schachtSeite.SetObjekt(schacht);
    flvSeite.SetSystem(&model);
    flvSeite.SetObjekt(flv);
    for (CDialogWnd* s : std::initializer_list<CDialogWnd*>{&muldeSeite, &mreMuldeSeite, &rigoleSeite, &mreRigoleSeite,
                                                             &bettSeite, &sorvanRigoleSeite, &zisterneSeite, &schachtSeite,
                                                             &flvSeite})
        s->InitDialog();

    struct Fall {
        const char* was;
        CBecken* element;
        // The part whose dimension is meant: the element itself or the swale inside it. The
        // question always goes to the element.
        const CBecken* teil;
        // 0 length, 1 width, 2 depth, 3 area.
        int i;
        CDialogWnd* seite;
        int id;
        // Leaves the field, which is what makes the page check the text typed.
        std::function<void()> verlassen;
    };
    // Generic, since each page class is a type of its own. The inner lambda holds the page by
    // reference, so the pages must outlive the table.
    auto l = [](auto& s) { return [&s] { s.OnKillfocusLaenge(); }; };
    auto b = [](auto& s) { return [&s] { s.OnKillfocusBreite(); }; };
    auto t = [](auto& s) { return [&s] { s.OnKillfocusTiefe(); }; };
    // The swale-trench element's swale width and trench length, and the Sorvan trench's width,
    // have no case here.
    const Fall faelle[] = {
        {"swale length", mulde, mulde, 0, &muldeSeite, 19544, l(muldeSeite)},
        {"swale width", mulde, mulde, 1, &muldeSeite, 19510, b(muldeSeite)},
        {"swale depth", mulde, mulde, 2, &muldeSeite, 19585, t(muldeSeite)},
        {"trench length", rigole, rigole, 0, &rigoleSeite, 19544, l(rigoleSeite)},
        {"trench width", rigole, rigole, 1, &rigoleSeite, 19510, b(rigoleSeite)},
        {"trench depth", rigole, rigole, 2, &rigoleSeite, 19585, t(rigoleSeite)},
        {"swale-trench element's swale length", mre, mre->GetMulde(), 0, &mreMuldeSeite, 19544, l(mreMuldeSeite)},
        {"swale-trench element's swale depth", mre, mre->GetMulde(), 2, &mreMuldeSeite, 19585, t(mreMuldeSeite)},
        {"swale-trench element's trench width", mre, mre, 1, &mreRigoleSeite, 19510, b(mreRigoleSeite)},
        {"swale-trench element's trench depth", mre, mre, 2, &mreRigoleSeite, 19585, t(mreRigoleSeite)},
        {"Sorvan bed length", sorvan, sorvan->GetMulde(), 0, &bettSeite, 19544, l(bettSeite)},
        {"Sorvan bed width", sorvan, sorvan->GetMulde(), 1, &bettSeite, 19510, b(bettSeite)},
        {"Sorvan bed depth", sorvan, sorvan->GetMulde(), 2, &bettSeite, 19585, t(bettSeite)},
        {"Sorvan trench length", sorvan, sorvan, 0, &sorvanRigoleSeite, 19544, l(sorvanRigoleSeite)},
        {"Sorvan trench depth", sorvan, sorvan, 2, &sorvanRigoleSeite, 19585, t(sorvanRigoleSeite)},
        {"cistern length", zisterne, zisterne, 0, &zisterneSeite, 19544, l(zisterneSeite)},
        {"cistern width", zisterne, zisterne, 1, &zisterneSeite, 19510, b(zisterneSeite)},
        {"cistern depth", zisterne, zisterne, 2, &zisterneSeite, 19585, t(zisterneSeite)},
        {"shaft depth", schacht, schacht, 2, &schachtSeite, 19585, t(schachtSeite)},
        {"area infiltration's area in m\xb2", flv, flv, 3, &flvSeite, 19532, [&] { flvSeite.OnKillfocusFlaeche(); }},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        CBecken::SBereich bereich{};
        // Read once, before anything is typed, so that all values of a case are held against the
        // same bounds. A missing range ends the whole test, not just this case.
        ASSERT_TRUE(f.element->SeitenBereich(f.teil, f.i, bereich));
        // Beyond each bound, and inside the usual range.
        std::vector<double> werte = {bereich.fMax * 2.0 + 1.0, bereich.fUeblichMax * 1.5 + 0.5, 0.0, -1.0,
                                     (bereich.fUeblichMin + std::min(bereich.fUeblichMax, bereich.fUeblichMin + 10.0)) / 2.0};
        // Below the usual range but above zero. With a usual minimum of 0 the half would only
        // repeat the 0.0 already listed.
        if (bereich.fUeblichMin > 0.0) werte.push_back(bereich.fUeblichMin / 2.0);
        // With a maximum of 100 and a usual range of 1 to 20 the values are 201, 30.5, 0, -1, 6
        // and 0.5. Were the maximum 25, 30.5 would lie beyond it too; that does no harm, as the
        // expected verdict is worked out anew for each value.
        for (double x : werte) {
            SCOPED_TRACE(x);
            // The model's verdict uses the same 0, 1 and 2 as the reading of the boxes above.
            const int erwartet = bereich.Urteil(x);
            // Drops the boxes of the value before, including those shown only to use up answers;
            // otherwise an old refusal would be counted again.
            ui.ClearCalls();
            // Asked: "Abbrechen" keeps the value out; refused: OK. A value taken may bring the
            // page's other hints, which are not what is looked at here.
            for (int k = 0; k < 4; ++k) ui.QueueMessageBoxAnswer(IDCANCEL);
            // Setting the text alone checks nothing; the handler called next does.
            f.seite->SetDlgItemText(f.id, Zahl(x));
            try {
                f.verlassen();
            } catch (const std::exception&) {
                // An answer the fake has no button for: the box is counted all the same.
            }
            EXPECT_EQ(Urteil(ui.CallsOf(UiCall::Kind::MessageBox)), erwartet);
            // Runs after the verdict is taken, so these extra boxes cannot change it. Without it
            // unused answers would pile up from value to value.
            while (ui.PendingAnswers() > 0) {
                // Left over: spent on a box nobody reads.
                platform::MessageBoxRequest r;
                // The queued answers are IDCANCEL, so the box needs a Cancel button to take them.
                r.style = MB_OKCANCEL;
                platform::ShowMessageBox(r);
            }
        }
    }
    // Kinds whose dimensions no page sets: nothing to hold a value against.
    auto* rhb = new CRHB(&model, UxString("RHB"));
    auto* bf = new CBodenfilterbecken(&model, UxString("BF"));
    CBecken::SBereich bereich{};
    // Covers each index the table uses. The filter basin is asked twice, for itself and for the
    // swale inside it.
    for (int i = 0; i < 4; ++i) {
        EXPECT_FALSE(rhb->SeitenBereich(rhb, i, bereich));
        EXPECT_FALSE(bf->SeitenBereich(bf, i, bereich));
        EXPECT_FALSE(bf->SeitenBereich(bf->GetMulde(), i, bereich));
    }
}
