#pragma once
// The program's own symbols of its commands and element codes: a tile in the colour of the
// element's family with a short mark, drawn at any size.
#include "platform/Types.h"

#include <QIcon>
#include <QPixmap>

// The symbol of an element code; a null pixmap for a code without one.
QPixmap ElementSymbol(int code, int size = 16);
// The symbol of a command of the menus and toolbars; a null icon when it has none.
QIcon BefehlsSymbol(UINT command);
