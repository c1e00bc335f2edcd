#include "app/Symbole.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>

using namespace Qt::Literals::StringLiterals;

namespace {

struct Zeichen {
    int code;
    QColor farbe;
    const char16_t* marke;
};

// Families: areas in greys and greens, infiltration in teal, storage in blues, the sewer
// network in slate, the water balance in sky blue.
const Zeichen kZeichen[] = {
    {98, QColor(70, 150, 220), u"WB"},  {109, QColor(120, 120, 120), u"bF"}, {110, QColor(70, 150, 60), u"dF"},
    {122, QColor(170, 120, 60), u"Fl"}, {133, QColor(30, 80, 170), u"Zi"},  {135, QColor(0, 128, 128), u"FV"},
    {136, QColor(0, 110, 110), u"SV"},  {128, QColor(0, 150, 120), u"Mu"},  {131, QColor(0, 130, 100), u"MR"},
    {129, QColor(0, 100, 90), u"Ri"},   {130, QColor(0, 90, 120), u"So"},   {134, QColor(90, 160, 40), u"GD"},
    {141, QColor(80, 90, 110), u"Ka"},  {153, QColor(60, 120, 160), u"Gr"}, {139, QColor(120, 100, 60), u"BF"},
    {138, QColor(40, 70, 150), u"RR"},  {140, QColor(60, 60, 130), u"RK"},  {143, QColor(90, 50, 130), u"RÜ"},
};

// Commands that add or show an element of a code.
const std::pair<UINT, int> kBefehle[] = {
    {11715, 98},  {19702, 109}, {19701, 110}, {19704, 122}, {19714, 133}, {19705, 135},
    {19713, 136}, {19708, 128}, {19709, 131}, {19712, 129}, {19706, 130}, {19731, 134},
    {19728, 141}, {19730, 153}, {19727, 139}, {19729, 138}, {19732, 140}, {19726, 143},
};

} // namespace

QPixmap ElementSymbol(int code, int size)
{
    for (const Zeichen& z : kZeichen) {
        if (z.code != code) continue;
        QPixmap bild(size, size);
        bild.fill(Qt::transparent);
        QPainter p(&bild);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF kachel(0.5, 0.5, size - 1.0, size - 1.0);
        p.setPen(QPen(z.farbe.darker(150), 1));
        p.setBrush(z.farbe);
        p.drawRoundedRect(kachel, size / 5.0, size / 5.0);
        QFont font = QApplication::font();
        font.setPixelSize(qMax(6, size * 9 / 16));
        font.setBold(true);
        p.setFont(font);
        p.setPen(Qt::white);
        p.drawText(kachel, Qt::AlignCenter, QString::fromUtf16(z.marke));
        return bild;
    }
    return {};
}

QIcon BefehlsSymbol(UINT command)
{
    for (const auto& [befehl, code] : kBefehle) {
        if (befehl != command) continue;
        QIcon icon;
        for (int size : {16, 20, 24, 32}) icon.addPixmap(ElementSymbol(code, size));
        return icon;
    }
    QStyle* style = QApplication::style();
    switch (command) {
    case 44028: return style->standardIcon(QStyle::SP_FileDialogDetailedView); // report
    case 11712: return style->standardIcon(QStyle::SP_FileIcon);              // RTF report
    case 19715: return style->standardIcon(QStyle::SP_BrowserReload);         // design all facilities
    case 11718: return style->standardIcon(QStyle::SP_FileLinkIcon);          // duplicate
    case 11719: return style->standardIcon(QStyle::SP_TrashIcon);             // delete
    case 11717: return style->standardIcon(QStyle::SP_FileDialogInfoView);    // properties
    case 11701: return style->standardIcon(QStyle::SP_FileDialogListView);    // view selection
    case 11709: return style->standardIcon(QStyle::SP_ArrowDown);             // sort
    case 11708: return style->standardIcon(QStyle::SP_FileDialogContentsView); // table options
    case 11707: return style->standardIcon(QStyle::SP_DialogApplyButton);     // copy table
    default: return {};
    }
}
