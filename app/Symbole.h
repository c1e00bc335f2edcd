#pragma once
// The pictures of the program's commands and of the element-type chooser: the drawn pictures
// of the element kinds (resources/icons) where a command adds or shows an element.
#include "platform/Types.h"

#include <QIcon>

// The picture of an element code (through the image list's bitmap id); null for a code
// without one.
QIcon ElementSymbol(int code);
// The symbol of a command of the menus and toolbars; a null icon when it has none.
QIcon BefehlsSymbol(UINT command);
// The picture beside a button of the element-type chooser (bitmap id of its table).
QIcon WahlSymbol(UINT bitmapId);
