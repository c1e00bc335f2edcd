#pragma once
// The system's dialog data exchange: numbers shown with a printf format or "SCIENTIFIC",
// read back with the program's decimal character; checks against a hard and a usual range
// with the library's messages 911 to 915.
#include "base/UxString.h"
#include "platform/ui/Dialog.h"

class QWidget;

// Messages of the library's string table.
inline constexpr UINT IDS_WERT_ZU_KLEIN = 911;
inline constexpr UINT IDS_WERT_ZU_GROSS = 912;
inline constexpr UINT IDS_WERT_UNUEBLICH_KLEIN = 913;
inline constexpr UINT IDS_WERT_UNUEBLICH_GROSS = 914;
inline constexpr UINT IDS_KEINE_ZAHL = 915;

// The text a control shows for a number: "SCIENTIFIC" or a printf format, trimmed, at most
// 20 characters.
CString DDXZahlText(double value, const UxString& format);
CString DDXZahlText(int value, const UxString& format);

// Reading a number typed into a control (its first 18 characters).
enum class DDXLesen { Leer, Zahl, KeineZahl };
// An empty text or blanks only: Leer, the value unchanged. A text that begins with a number:
// Zahl (the rest is ignored). The program's decimal character counts; with ',' a '.' does too.
DDXLesen DDXLiesDouble(const CString& text, double& value);
// Blanks only give 0 (Zahl); an empty text is Leer.
DDXLesen DDXLiesInt(const CString& text, int& value);

void DDX_Text(CDataExchange* pDX, int id, double& value, const UxString& format);
void DDX_Text(CDataExchange* pDX, int id, int& value, const UxString& format);
// Saving trims the text.
void DDX_Text(CDataExchange* pDX, int id, UxString& value);
// On the edit field of a combo box; loading leaves the list's selection alone. The int form
// shows "%d" whatever the format.
void DDX_CBString(CDataExchange* pDX, int id, double& value, const UxString& format);
void DDX_CBString(CDataExchange* pDX, int id, int& value, const UxString& format);

// Only on save: outside [min, max] message 911 or 912 and the exchange fails; outside
// [warnMin, warnMax] message 913 or 914, OK keeps the value (1), Cancel fails the exchange.
// Returns 0 never: a refusal ends the exchange by CUserException.
int DDV_MyMinMaxDouble(CDataExchange* pDX, double value, double min, double max, double warnMin, double warnMax);
int DDV_MyMinMaxInt(CDataExchange* pDX, int value, int min, int max, int warnMin, int warnMax);

// Only on save. MB_ICONEXCLAMATION: OK only, then the exchange fails. Any other icon: OK and
// Cancel; OK goes on, Cancel fails. The text is emptied. The exchange fails in the main
// window too, so no window keeps a refused value.
void MyDDVErrorMessage(CDataExchange* pDX, UxString& text, UINT style);

// 1 when the value lies in both ranges (bounds included), else 0; no message.
int MinMaxDouble(double value, double min, double max, double warnMin, double warnMax);
int MinMaxInt(int value, int min, int max, int warnMin, int warnMax);

// Puts the mouse cursor on the window's centre.
void SetCursorToCenter(QWidget* window);
