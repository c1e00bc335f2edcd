#pragma once
// What an element's pages show, page by page and control by control, and every field a user
// can change set to a value of its own as a user types and clicks it: for the tests that carry
// an element through a copy or a file and compare what its pages show before and after.
#include "designdialogs/PelvarPropertySheetBasis.h"

#include "platform/FakeUiServices.h"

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

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace testhilfe {

// Every question answered as a user keeps what was typed (Yes, OK), but the one whose text
// holds `nein`, which is answered No. The texts of the messages are kept.
class SeitenAntworten : public platform::FakeUiServices {
public:
    int MessageBox(const platform::MessageBoxRequest& r) override
    {
        texte.push_back(r.text.str());
        if (!nein.empty() && r.text.str().find(nein) != std::string::npos) return IDNO;
        switch (r.style & MB_TYPEMASK) {
        case MB_YESNO:
        case MB_YESNOCANCEL: return IDYES;
        default: return IDOK;
        }
    }
    platform::HintBoxResult HintBox(const platform::HintBoxRequest&) override { return {IDOK, false}; }
    std::string nein;
    std::vector<std::string> texte;
};

// The design's warning window, which a design page shows of a check its design fails, closed
// with OK as it shows.
class SeitenWarnungen : public QObject {
public:
    SeitenWarnungen()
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

namespace seiten {

using namespace Qt::Literals::StringLiterals;

// The choice a page makes for itself, not a value of the element: which dimension and part
// "Anpassen" adapts and the value it takes. The name goes through the model's references
// when it changes, which the sheet's own tests follow.
inline const std::set<int> kSeitenWahl = {10074, 10073, 10075, 19561, 19562, 19618, 10058};

inline int IdVon(const QWidget* w)
{
    const QString n = w->objectName();
    if (!n.startsWith(u"id"_s)) return 0;
    bool ok = false;
    const int id = n.mid(2).toInt(&ok);
    return ok ? id : 0;
}

// The controls of a page named after their ids, in the order Tab reaches them.
inline std::vector<QWidget*> Felder(QWidget* seite)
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

inline QString Blatt(QTreeWidgetItem* i)
{
    QString t = i->text(0);
    for (QTreeWidgetItem* p = i->parent(); p; p = p->parent()) t = p->text(0) + u"/"_s + t;
    return t;
}

// What one control shows.
inline QString Zeigt(QWidget* w)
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
inline Bild Zeige(CPelvarPropertySheetBasis& sheet)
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

inline std::vector<std::string> Unterschiede(const Bild& soll, const Bild& ist)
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
inline QString AndereZahl(const QString& alt, int id, double faktor)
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

// The user clicks into the field of the shown sheet, types over it and leaves it with Tab.
inline void Tippe(CPelvarPropertySheetBasis& sheet, QWidget* feld, const QString& text)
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
inline std::vector<std::string> Verstelle(CPelvarPropertySheetBasis& sheet)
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

} // namespace seiten

} // namespace testhilfe
