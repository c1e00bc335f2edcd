#pragma once
// The one place where text crosses between the program (CString, code page 1252) and Qt.
// Qt code never hands a narrow literal to QString: narrow literals are code page 1252 here,
// not the UTF-8 that QString assumes. Use u"..." literals or these functions.
#include "platform/CString.h"

#include <QString>

class QWidget;

QString ToQString(const CString& text);
// Characters that code page 1252 lacks become '?': text the user typed is checked first
// (ZeichenOhneCp1252, EingabeHaltbar below), so that nothing changes silently.
CString FromQString(const QString& text);

// The characters of text that code page 1252 has no place for, each once, in the order they
// first stand; empty when the text converts unchanged.
QString ZeichenOhneCp1252(const QString& text);
// The index (in UTF-16 units) of the first such character and its length; -1 for none.
qsizetype ErstesZeichenOhneCp1252(const QString& text, qsizetype* laenge = nullptr);

// Tells the user that typed text (or with `pfad` a chosen file's path) holds characters the
// model's files and reports cannot keep, naming each with its code ("„⁻“ (U+207B)");
// `zeichen` as ZeichenOhneCp1252 gives them.
void MeldeZeichenOhneCp1252(const QString& zeichen, bool pfad = false);

// A path a file dialog gave: one that holds such characters would name another file once in
// code page 1252; the message names them and the result is false, so that the user chooses
// again.
bool PfadHaltbar(const QString& pfad);

// Text typed into a control for the model: one that holds characters code page 1252 lacks is
// refused where it was typed. The message names them; the control keeps its text and the
// focus, the first of them selected, so the user mends it. True when the text converts
// unchanged (and for controls that hold no typed text).
bool EingabeHaltbar(QWidget* control);
