#pragma once
// The one place where text crosses between the program (CString, code page 1252) and Qt.
// Qt code never hands a narrow literal to QString: narrow literals are code page 1252 here,
// not the UTF-8 that QString assumes. Use u"..." literals or these functions.
#include "platform/CString.h"

#include <QString>

QString ToQString(const CString& text);
// Characters that code page 1252 lacks become '?'.
CString FromQString(const QString& text);
