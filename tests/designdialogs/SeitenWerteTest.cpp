// What an element's pages show survives the sheet's working copy and the element file, for
// every kind the sheet edits: each field a user can change is set to a value of its own, the
// sheet applies, and a new sheet on the element, and on the element read back from its file
// into a model like it, shows on every page what the first showed before Apply. Turning to a
// second element of the kind with "Nein" to saving shows that element's own values.
#include "designdialogs/PelvarPropertySheetBasis.h"

#include "framework/TreeViewBasis.h"
#include "model/catchment/AbflBildParamDurch.h"
#include "model/catchment/AbflBildParamUndurch.h"
#include "model/catchment/BodenKlasse.h"
#include "model/container/TarveloObjekt.h"
#include "model/flow/Nirvana.h"
#include "model/infiltration/Bodenfilterbecken.h"
#include "model/infiltration/FlaechenVersickerung.h"
#include "model/infiltration/Mulde.h"
#include "model/infiltration/MuldenRigolenElement.h"
#include "model/infiltration/Rigole.h"
#include "model/infiltration/SchachtVersickerung.h"
#include "model/infiltration/Sorvan.h"
#include "model/network/Durchlaufbecken.h"
#include "model/network/Fliessgewaesser.h"
#include "model/network/RegenKlaerBecken.h"
#include "model/network/Rohrleitung.h"
#include "model/objects/Global.h"
#include "model/objects/ObjektListe.h"
#include "model/rain/Bemessungsregen.h"
#include "model/retention/BrauchwasserSpeicher.h"
#include "model/retention/Gruendach.h"
#include "model/retention/MRFlaeche.h"
#include "model/retention/RHB.h"
#include "platform/Archive.h"
#include "platform/FakeUiServices.h"
#include "platform/File.h"
#include "platform/ui/QtText.h"
#include "tests/common/Dezimal.h"
#include "tests/common/TempDir.h"
#include "tests/common/Host.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

using namespace platform;
using namespace Qt::Literals::StringLiterals;

namespace {

using testhilfe::Host;

// Every question answered as a user keeps what was typed (Yes, OK), but the one whose text
// holds `nein`, which is answered No.
class Antworten : public FakeUiServices {
public:
    int MessageBox(const MessageBoxRequest& r) override
    {
        if (!nein.empty() && r.text.str().find(nein) != std::string::npos) return IDNO;
        switch (r.style & MB_TYPEMASK) {
        case MB_YESNO:
        case MB_YESNOCANCEL: return IDYES;
        default: return IDOK;
        }
    }
    HintBoxResult HintBox(const HintBoxRequest&) override { return {IDOK, false}; }
    std::string nein;
};

// The design's warning window, which a design page shows of a check its design fails, closed
// with OK as it shows.
class Warnungen : public QObject {
public:
    Warnungen()
    {
        timer_.setInterval(0);
        QObject::connect(&timer_, &QTimer::timeout, this, [] {
            auto* w = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!w || !w->isVisible()) return;
            w->accept();
        });
        timer_.start();
    }

private:
    QTimer timer_;
};

// The choice a page makes for itself, not a value of the element: which dimension and part
// "Anpassen" adapts and the value it takes. The name goes through the model's references
// when it changes, which the sheet's own tests follow.
const std::set<int> kSeitenWahl = {10074, 10073, 10075, 19561, 19562, 19618, 10058};

int IdVon(const QWidget* w)
{
    const QString n = w->objectName();
    if (!n.startsWith(u"id"_s)) return 0;
    bool ok = false;
    const int id = n.mid(2).toInt(&ok);
    return ok ? id : 0;
}

// The controls of a page named after their ids, in the order Tab reaches them.
std::vector<QWidget*> Felder(QWidget* seite)
{
    std::vector<QWidget*> felder;
    for (QWidget* w : seite->findChildren<QWidget*>())
        if (IdVon(w) != 0) felder.push_back(w);
    std::stable_sort(felder.begin(), felder.end(), [](QWidget* a, QWidget* b) {
        const QPoint pa = a->mapTo(a->window(), QPoint()), pb = b->mapTo(b->window(), QPoint());
        return pa.y() != pb.y() ? pa.y() < pb.y() : pa.x() < pb.x();
    });
    return felder;
}

QString Blatt(QTreeWidgetItem* i)
{
    QString t = i->text(0);
    for (QTreeWidgetItem* p = i->parent(); p; p = p->parent()) t = p->text(0) + u"/"_s + t;
    return t;
}

// What one control shows.
QString Zeigt(QWidget* w)
{
    QString t;
    if (auto* e = qobject_cast<QLineEdit*>(w)) t = e->text().trimmed();
    else if (auto* p = qobject_cast<QPlainTextEdit*>(w)) t = p->toPlainText();
    else if (auto* c = qobject_cast<QComboBox*>(w)) t = c->currentText();
    else if (auto* b = qobject_cast<QAbstractButton*>(w)) t = b->isCheckable() ? (b->isChecked() ? u"[x]"_s : u"[ ]"_s) : QString();
    else if (auto* l = qobject_cast<QLabel*>(w)) t = l->text();
    else if (auto* baum = qobject_cast<QTreeWidget*>(w)) {
        QStringList zeilen;
        for (QTreeWidgetItemIterator it(baum); *it; ++it)
            zeilen << Blatt(*it) + ((*it)->checkState(0) == Qt::Checked ? u" [x]"_s : QString());
        t = zeilen.join(u", "_s);
        if (baum->currentItem()) t += u" | gewählt: "_s + Blatt(baum->currentItem());
    }
    if (!w->isEnabled()) t += u" (gesperrt)"_s;
    return t;
}

using Bild = std::map<std::string, std::string>;

// Every page of the sheet shown in turn, as the user clicks through its tabs, and what each
// of its controls shows, by page and id.
Bild Zeige(CPelvarPropertySheetBasis& sheet)
{
    Bild bild;
    for (int i = 0; i < sheet.GetPageCount(); ++i) {
        EXPECT_TRUE(sheet.SetActivePage(i)) << "page " << i;
        QApplication::processEvents();
        CPropertyPage* seite = sheet.GetPage(i);
        const std::string titel = std::to_string(i) + " " + std::string(CString(seite->GetTitle()));
        for (QWidget* w : Felder(seite->GetWidget()))
            bild[titel + " / " + std::to_string(IdVon(w))] = Zeigt(w).toStdString();
    }
    return bild;
}

std::vector<std::string> Unterschiede(const Bild& soll, const Bild& ist)
{
    std::vector<std::string> u;
    for (const auto& [feld, text] : soll) {
        auto it = ist.find(feld);
        if (it == ist.end()) u.push_back(feld + ": missing");
        else if (it->second != text) u.push_back(feld + ": \"" + text + "\" became \"" + it->second + "\"");
    }
    for (const auto& [feld, text] : ist)
        if (!soll.count(feld)) u.push_back(feld + ": new \"" + text + "\"");
    return u;
}

// A number of its own for a field that shows `alt`: `faktor` times it, in the field's decimals.
QString AndereZahl(const QString& alt, int id, double faktor)
{
    // The water-balance shares together make 100 %.
    if (id == 19637 || id == 19237) return u"11.0"_s;
    if (id == 19638 || id == 19238) return u"22.0"_s;
    if (id == 19639 || id == 19239) return u"67.0"_s;
    bool ok = false;
    const double v = alt.toDouble(&ok);
    if (!ok) return QString();
    if (alt.contains(u'E', Qt::CaseInsensitive)) return QString::number(v == 0.0 ? 2.5e-5 : v * faktor * faktor, 'E', 1);
    const int punkt = static_cast<int>(alt.indexOf(u'.'));
    const int stellen = punkt < 0 ? 0 : static_cast<int>(alt.size()) - punkt - 1;
    const double schritt = std::pow(10.0, -stellen);
    double neu = v == 0.0 ? 2.0 : v * faktor;
    QString t = QString::number(neu, 'f', stellen);
    if (t == QString::number(v, 'f', stellen)) t = QString::number(v + schritt, 'f', stellen);
    return t;
}

class SeitenWerte : public ::testing::Test {
protected:
    // The user clicks into the field of the shown sheet, types over it and leaves it with Tab.
    static void Tippe(CPelvarPropertySheetBasis& sheet, QWidget* feld, const QString& text)
    {
        QWidget* w = sheet.GetDialog();
        w->show();
        for (int i = 0; i < 20 && QApplication::activeWindow() != w; ++i) {
            w->activateWindow();
            QTest::qWait(10);
        }
        feld->setFocus(Qt::MouseFocusReason);
        if (auto* e = qobject_cast<QLineEdit*>(feld)) e->selectAll();
        else if (auto* p = qobject_cast<QPlainTextEdit*>(feld)) p->selectAll();
        QTest::keyClicks(feld, text);
        QTest::keyClick(feld, Qt::Key_Tab);
        QApplication::processEvents();
    }

    // Each field of each page that the user can change, set to another value: numbers a sixth
    // more, texts longer, boxes ticked or cleared, another radio button of each group, another
    // entry of each list and tree. The fields left as they were, by page and id.
    std::vector<std::string> Verstelle(CPelvarPropertySheetBasis& sheet)
    {
        std::vector<std::string> geblieben;
        for (int i = 0; i < sheet.GetPageCount(); ++i) {
            if (!sheet.SetActivePage(i)) {
                geblieben.push_back("page " + std::to_string(i) + " not shown");
                continue;
            }
            QApplication::processEvents();
            CPropertyPage* seite = sheet.GetPage(i);
            const std::string titel = std::to_string(i) + " " + std::string(CString(seite->GetTitle()));
            std::set<QWidget*> gruppen;
            for (QWidget* w : Felder(seite->GetWidget())) {
                const int id = IdVon(w);
                if (kSeitenWahl.count(id) || !w->isVisible() || !w->isEnabled()) continue;
                const QString vorher = Zeigt(w);
                if (auto* e = qobject_cast<QLineEdit*>(w)) {
                    if (e->isReadOnly()) continue;
                    QString neu = AndereZahl(vorher, id, 7.0 / 6.0);
                    if (neu.isEmpty()) neu = vorher + u" Nr. "_s + QString::number(id);
                    Tippe(sheet, e, neu);
                    // A value above its field's range: a sixth less.
                    if (Zeigt(w) == vorher && !AndereZahl(vorher, id, 5.0 / 6.0).isEmpty()) Tippe(sheet, e, AndereZahl(vorher, id, 5.0 / 6.0));
                } else if (auto* p = qobject_cast<QPlainTextEdit*>(w)) {
                    if (p->isReadOnly()) continue;
                    Tippe(sheet, p, vorher + u" Nr. "_s + QString::number(id));
                } else if (auto* c = qobject_cast<QComboBox*>(w)) {
                    if (c->count() < 2) continue;
                    int k = -1;
                    for (int z = 0; z < c->count() && k < 0; ++z)
                        if (c->itemText(z) != c->currentText()) k = z;
                    if (k < 0) continue;
                    c->setCurrentIndex(k);
                    emit c->activated(k);
                } else if (auto* r = qobject_cast<QRadioButton*>(w)) {
                    // One other button of each group.
                    if (r->isChecked() || !gruppen.insert(r->parentWidget()).second) continue;
                    r->click();
                } else if (auto* b = qobject_cast<QCheckBox*>(w)) {
                    b->click();
                } else if (auto* baum = qobject_cast<QTreeWidget*>(w)) {
                    // Another entry without entries below it, clicked.
                    QTreeWidgetItem* anderer = nullptr;
                    for (QTreeWidgetItemIterator it(baum); *it && !anderer; ++it)
                        if ((*it)->childCount() == 0 && *it != baum->currentItem() && ((*it)->flags() & Qt::ItemIsSelectable))
                            anderer = *it;
                    if (!anderer) continue;
                    for (QTreeWidgetItem* p = anderer->parent(); p; p = p->parent()) p->setExpanded(true);
                    baum->scrollToItem(anderer);
                    QTest::mouseClick(baum->viewport(), Qt::LeftButton, {}, baum->visualItemRect(anderer).center());
                } else {
                    continue;
                }
                QApplication::processEvents();
                if (Zeigt(w) == vorher) geblieben.push_back(titel + " / " + std::to_string(id) + ": \"" + vorher.toStdString() + "\"");
            }
        }
        return geblieben;
    }

    std::unique_ptr<CPelvarPropertySheetBasis> Sheet(CTarveloObjekt& m, int code, const char* name)
    {
        auto sheet = std::make_unique<CPelvarPropertySheetBasis>(&fenster, 0);
        sheet->Create(&fenster);
        sheet->Fuelle(&m, code, UxString(name));
        sheet->GetDialog()->resize(900, 700);
        sheet->GetDialog()->show();
        return sheet;
    }

    testhilfe::Dezimal punkt{'.'};
    Antworten ui;
    ScopedUiServices dienste{ui};
    Warnungen warnungen;
    CFakeWnd fenster;
    testhilfe::TempDir dir;
};

// One kind: its element code and how the tree makes an element of it.
struct Art {
    int code;
    std::function<CObjekt*(CTarveloObjekt&, const char*)> neu;
};

template <class T>
CObjekt* Neu(CTarveloObjekt& m, const char* name)
{
    auto* o = new T(&m, UxString(name));
    o->Neu();
    // A soil class names itself anew.
    if (UxString n(name); o->getName() != n) o->setName(n);
    return o;
}

CObjekt* Flaeche(CTarveloObjekt& m, const char* name)
{
    auto* f = new CMRFlaeche(&m, UxString(name));
    f->Neu(0);
    return f;
}

const std::vector<Art>& Arten()
{
    static const std::vector<Art> arten = {
        {101, Neu<CBodenKlasse>},           {109, Neu<CAbflBildParamUndurch>}, {110, Neu<CAbflBildParamDurch>},
        {122, Flaeche},                     {128, Neu<CMulde>},                {129, Neu<CRigole>},
        {130, Neu<CSorvan>},                {131, Neu<CMuldenRigolenElement>}, {133, Neu<CBrauchwasserSpeicher>},
        {134, Neu<CGruendach>},             {135, Neu<CFlaechenVersickerung>}, {136, Neu<CSchachtVersickerung>},
        {138, Neu<CRHB>},                   {139, Neu<CBodenfilterbecken>},    {140, Neu<CRegenKlaerBecken>},
        {141, Neu<CRohrleitung>},           {143, Neu<CDBH>},                  {153, Neu<CFliessgewaesser>},
    };
    return arten;
}

// A new model as the program makes it, with the design rain by Reinhold, a roof draining
// into the element "E1" (where it takes areas) and the elements "E1" (unless left out) and
// "E2" of the kind, each made as the tree makes it and draining to the outlet.
std::unique_ptr<CTarveloObjekt> Modell(const Art& art, bool mitE1, CObjekt** e1 = nullptr)
{
    auto m = std::make_unique<CTarveloObjekt>(nullptr, UxString("Modell"), 0.0);
    if (m->pBemessungsregen) {
        m->pBemessungsregen->SetRegenTyp(BR_REINHOLD);
        m->pBemessungsregen->SetRegenspende(UxString("Kassel"), 100.0);
    }
    auto* dach = new CMRFlaeche(m.get(), UxString("Dach"));
    dach->Neu(0);
    dach->setFlaeche(0.012);
    for (const char* name : {"E1", "E2"}) {
        if (!mitE1 && std::string(name) == "E1") continue;
        CObjekt* o = art.neu(*m, name);
        if (e1 && std::string(name) == "E1") *e1 = o;
        EXPECT_EQ(o->getName().str(), std::string(name)) << art.code;
        if (auto* a = dynamic_cast<CAbfluss*>(o); a && m->pNirvana) {
            a->setZiel(m->pNirvana);
            a->setNameZiel(m->pNirvana->getName());
        }
    }
    // A facility takes the roof; the other kinds leave it to the outlet.
    dach->setNameZiel(art.code >= 128 ? UxString("E1") : m->pNirvana ? m->pNirvana->getName() : UxString());
    m->RegenschreiberABP();
    m->Zuordnen();
    m->SetzeVorgaenger(1);
    m->bWBBerechnet = 0;
    m->BerechnenWB();
    return m;
}

} // namespace

TEST_F(SeitenWerte, EveryFieldOfEveryKindsPagesSurvivesTheWorkingCopyAndTheElementFile)
{
    std::vector<std::string> fehler;
    // This program's page sets, and those of the family's simulation host, which show the
    // facilities' design pages without the water balance.
    for (int hostCode : {6, 2})
    for (const Art& art : Arten()) {
        Host host(hostCode);
        // The tables the program sets up with its first document: the trench's fill materials.
        CTarveloObjekt::InitTabellen();
        SCOPED_TRACE(art.code);
        const std::string kind = "host " + std::to_string(hostCode) + ", kind " + std::to_string(art.code) + ": ";
        CObjekt* e1 = nullptr;
        auto a = Modell(art, true, &e1);
        ASSERT_NE(e1, nullptr);
        Bild zweites;
        {
            auto frisch = Sheet(*a, art.code, "E2");
            zweites = Zeige(*frisch);
        }

        // Typed on E1, then E2 with "Nein": E2 as it is.
        auto sheet = Sheet(*a, art.code, "E1");
        const Bild unberuehrt = Zeige(*sheet);
        for (const std::string& g : Verstelle(*sheet)) fehler.push_back(kind + "not changed: " + g);
        ui.nein = "nderungen speichern";
        sheet->Fuelle(a.get(), art.code, UxString("E2"));
        ui.nein.clear();
        for (const std::string& u : Unterschiede(zweites, Zeige(*sheet))) fehler.push_back(kind + "E2 after E1 with Nein: " + u);

        // Typed again, applied, shown by a new sheet.
        sheet->Fuelle(a.get(), art.code, UxString("E1"));
        Verstelle(*sheet);
        const Bild vorher = Zeige(*sheet);
        if (vorher == unberuehrt) fehler.push_back(kind + "nothing changed");
        EXPECT_EQ(sheet->OnApplyBtnClicked(), 1) << art.code;
        sheet.reset();
        const std::string name1 = e1->getName().str();
        {
            auto neu = Sheet(*a, art.code, name1.c_str());
            for (const std::string& u : Unterschiede(vorher, Zeige(*neu))) fehler.push_back(kind + "applied: " + u);
        }

        // The element file read into a model like the first.
        const std::string datei = dir.file(("e" + std::to_string(art.code) + ".qxe").c_str());
        ASSERT_TRUE(CTreeViewBasis::SchreibeElementDatei(a.get(), CString(datei.c_str()), {e1}));
        auto b = Modell(art, false);
        {
            CFile file;
            ASSERT_TRUE(file.Open(datei.c_str(), CFile::modeRead | CFile::typeBinary));
            CArchive ar(&file, CArchive::load);
            ASSERT_NE(b->ImportObjekt(ar), 0);
        }
        b->Zuordnen();
        b->SetzeVorgaenger(1);
        b->bWBBerechnet = 0;
        b->BerechnenWB();
        {
            auto gelesen = Sheet(*b, art.code, name1.c_str());
            for (const std::string& u : Unterschiede(vorher, Zeige(*gelesen))) fehler.push_back(kind + "file: " + u);
        }
    }
    for (const std::string& f : fehler) ADD_FAILURE() << f;
}
