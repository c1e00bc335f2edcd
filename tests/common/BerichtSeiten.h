#pragma once
// How a laid-out print report stands on its pages, for the tests and the report's benchmark:
// where its headings and table rows fall, and what it must not show.
#include "platform/ui/Druckbericht.h"

#include <QAbstractTextDocumentLayout>
#include <QString>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextTable>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

namespace testhilfe {

// The height of a page as the layout counts it: its pages begin at multiples of it.
inline double Seitenhoehe(const QTextDocument& d) { return CDruckbericht::Seitenhoehe(d); }

// The page a point of the laid-out report lies on.
inline int Seite(const QTextDocument& d, double y) { return static_cast<int>(std::floor(y / Seitenhoehe(d))); }

// The block's place first: asking for it lays the report out as far as the block.
inline double ZeilenOben(QAbstractTextDocumentLayout* l, const QTextBlock& b)
{
    const double y = l->blockBoundingRect(b).top();
    return b.layout()->lineCount() > 0 ? y + b.layout()->lineAt(0).y() : y;
}

inline double ZeilenUnten(QAbstractTextDocumentLayout* l, const QTextBlock& b)
{
    const QRectF r = l->blockBoundingRect(b);
    const int n = b.layout()->lineCount();
    return (n > 0 ? r.top() + b.layout()->lineAt(n - 1).rect().bottom() : r.bottom()) - 0.001;
}

struct Ueberschrift {
    QString text;
    int seite;          // of its last line
    int folgendeSeite;  // where what follows it begins: a block's first line, a table's first body row
    bool umbruch;       // the report broke the page before it
};

// Each heading of the filled report, where it stands and where what it leads into begins.
inline std::vector<Ueberschrift> Ueberschriften(const QTextDocument& d)
{
    std::vector<Ueberschrift> liste;
    QAbstractTextDocumentLayout* l = d.documentLayout();
    for (auto it = d.rootFrame()->begin(); !it.atEnd(); ++it) {
        const QTextBlock b = it.currentBlock();
        if (it.currentFrame() || !b.isValid() || b.blockFormat().headingLevel() == 0) continue;
        auto weiter = it;
        ++weiter;
        if (weiter.atEnd()) continue;
        double oben = 0.0;
        if (auto* t = qobject_cast<QTextTable*>(weiter.currentFrame()))
            oben = ZeilenOben(l, t->cellAt(t->format().headerRowCount(), 0).firstCursorPosition().block());
        else
            oben = ZeilenOben(l, weiter.currentBlock());
        liste.push_back({b.text(), Seite(d, ZeilenUnten(l, b)), Seite(d, oben),
                         (b.blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore) != 0});
    }
    return liste;
}

// Where the text of a table row begins and ends: over all its cells.
struct Zeile {
    double oben = 0.0;
    double unten = 0.0;
    bool leer = true;
};

inline Zeile ZeileVon(const QTextDocument& d, QTextTable* t, int z)
{
    Zeile r;
    QAbstractTextDocumentLayout* l = d.documentLayout();
    for (int c = 0; c < t->columns(); ++c) {
        const QTextTableCell zelle = t->cellAt(z, c);
        // Qt finds a cell's row and column by a search over the document; one that spans
        // nothing begins where it was found.
        const QTextCharFormat f = zelle.format();
        if ((f.tableCellRowSpan() > 1 || f.tableCellColumnSpan() > 1) && (zelle.row() != z || zelle.column() != c)) continue;
        for (auto b = zelle.begin(); !b.atEnd(); ++b) {
            const QTextBlock block = b.currentBlock();
            if (!block.isValid() || !block.layout() || block.layout()->lineCount() == 0) continue;
            r.oben = r.leer ? ZeilenOben(l, block) : std::min(r.oben, ZeilenOben(l, block));
            r.unten = r.leer ? ZeilenUnten(l, block) : std::max(r.unten, ZeilenUnten(l, block));
            r.leer = false;
        }
    }
    return r;
}

inline std::vector<QTextTable*> Tabellen(const QTextDocument& d)
{
    std::vector<QTextTable*> t;
    for (auto it = d.rootFrame()->begin(); !it.atEnd(); ++it)
        if (auto* tabelle = qobject_cast<QTextTable*>(it.currentFrame())) t.push_back(tabelle);
    return t;
}

// The text of each page of the laid-out report: the lines that stand on it in the order of the
// document, one to a line; with `stellen`, each after the place on its page where it begins
// (in the report's pixels).
inline std::vector<QString> SeitenTexte(const QTextDocument& d, bool stellen = false)
{
    std::vector<QString> seiten(static_cast<size_t>(std::max(d.pageCount(), 0)));
    QAbstractTextDocumentLayout* l = d.documentLayout();
    const double hoehe = d.pageSize().height();
    for (QTextBlock b = d.begin(); b.isValid(); b = b.next()) {
        QTextLayout* zeilen = b.layout();
        if (!zeilen || zeilen->lineCount() == 0) continue;
        const QRectF r = l->blockBoundingRect(b);
        for (int i = 0; i < zeilen->lineCount(); ++i) {
            const QTextLine z = zeilen->lineAt(i);
            const double y = r.top() + z.y();
            const int s = Seite(d, y);
            if (s < 0 || s >= static_cast<int>(seiten.size())) continue;
            QString& text = seiten[static_cast<size_t>(s)];
            if (stellen) text += QString::number(y - s * hoehe, 'f', 2) + u' ';
            text += b.text().mid(z.textStart(), z.textLength()) + u'\n';
        }
    }
    return seiten;
}

// What the report must not show: a block laid out without a line (it is drawn nowhere), a line
// of the text across a page end (half at the foot of one page, half at the top of the next), a row
// (no taller than a page) broken over two pages, a page of a table that holds its heading rows
// and no row of its own, a heading at the foot of a page without what it leads into, a page
// without a line. Each found, as a text.
inline std::vector<std::string> Fehler(const QTextDocument& d)
{
    std::vector<std::string> f;
    d.pageCount(); // lays the report out whole: a block not yet laid out has no lines to check
    for (QTextBlock b = d.begin(); b.isValid(); b = b.next())
        if (b.isVisible() && (!b.layout() || b.layout()->lineCount() == 0))
            f.push_back("block " + std::to_string(b.blockNumber()) + " \"" + b.text().left(40).toStdString() + "\" without a line");
    QAbstractTextDocumentLayout* l = d.documentLayout();
    for (auto it = d.rootFrame()->begin(); !it.atEnd(); ++it) {
        const QTextBlock b = it.currentBlock();
        if (it.currentFrame() || !b.isValid() || !b.layout()) continue;
        const double y = l->blockBoundingRect(b).top();
        for (int i = 0; i < b.layout()->lineCount(); ++i) {
            const QTextLine z = b.layout()->lineAt(i);
            if (Seite(d, y + z.y()) != Seite(d, y + z.y() + z.height() - 0.001))
                f.push_back("line across a page end in \"" + b.text().left(40).toStdString() + "\"");
        }
    }
    const double hoehe = d.pageSize().height();
    for (QTextTable* t : Tabellen(d)) {
        const int kopf = std::min(t->format().headerRowCount(), t->rows() - 1);
        std::set<int> seiten;
        int erste = -1, letzte = -1;
        for (int z = std::max(kopf, 0); z < t->rows(); ++z) {
            const Zeile r = ZeileVon(d, t, z);
            if (r.leer) continue;
            if (Seite(d, r.oben) != Seite(d, r.unten) && r.unten - r.oben < hoehe)
                f.push_back("row " + std::to_string(z) + " broken");
            seiten.insert(Seite(d, r.oben));
            erste = erste < 0 ? Seite(d, r.oben) : erste;
            letzte = Seite(d, r.unten);
        }
        for (int s = erste; s >= 0 && s <= letzte; ++s)
            if (!seiten.count(s)) f.push_back("page " + std::to_string(s) + " without a row");
    }
    for (const Ueberschrift& u : Ueberschriften(d))
        if (u.seite != u.folgendeSeite) f.push_back("heading " + u.text.toStdString() + " alone");
    const std::vector<QString> seiten = SeitenTexte(d);
    for (size_t s = 0; s < seiten.size(); ++s)
        if (seiten[s].trimmed().isEmpty()) f.push_back("page " + std::to_string(s) + " empty");
    return f;
}

} // namespace testhilfe
