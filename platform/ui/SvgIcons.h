#pragma once
// The program's own drawn pictures (SVG, compiled in) of the element kinds and groups. They
// stand for the bitmap and icon resources that the model and the tree ask for by id; many ids
// share one picture.
#include <QIcon>
#include <QPixmap>
#include <QString>

#include <vector>

namespace platform {

// The Qt resource path of the picture of that id; empty when none stands for it.
QString SvgIconPath(unsigned id);
// Every id that has a picture, ascending.
std::vector<unsigned> SvgIconIds();
// The picture of that id drawn at size (device-independent pixels) for a screen of that pixel
// ratio; null when the id has none.
QPixmap SvgIconPixmap(unsigned id, QSize size, qreal dpr = 1.0);
// The picture as an icon that draws sharp at every size; null when the id has none.
QIcon SvgIcon(unsigned id);
// The highest device pixel ratio of the screens; 1 without a GUI application.
qreal BildschirmFaktor();

} // namespace platform
