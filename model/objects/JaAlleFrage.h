#pragma once
// The question with the answers yes, yes to all, no and cancel that the model asks before
// it overwrites something of a series. The program installs its dialog at start-up; without
// one the question goes to the installed UI services as a yes/no/cancel box (no "yes to all").
#include "platform/CString.h"

class CWnd;

inline constexpr int IDJA = 920;
inline constexpr int IDJAALLE = 921;
inline constexpr int IDNEIN = 922;
inline constexpr int IDABBRECHEN = 923;
// The dialog closed (Escape, the close box) without an answer.
inline constexpr int IDKEINEANTWORT = 0;

// Returns IDJA, IDJAALLE, IDNEIN, IDABBRECHEN or IDKEINEANTWORT.
using JaAlleFrageFunktion = int (*)(const CString& frage, CWnd* eltern);

// Installs the dialog (null: back to the message box); returns the one installed before.
JaAlleFrageFunktion SetJaAlleFrage(JaAlleFrageFunktion frage);

// Asks the question; an answer outside these counts as cancel.
int JaAlleFrage(const CString& frage, CWnd* eltern = nullptr);
