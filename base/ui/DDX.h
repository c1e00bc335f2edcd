#pragma once
// The system's dialog data exchange: numbers shown with a printf format or "SCIENTIFIC",
// read back with a decimal point or a decimal comma; checks against a hard and
// a usual range with the library's messages 911 to 915. A text that is no number shows 915,
// puts the value kept back into the control and fails the exchange.
#include "base/UxString.h"
#include "platform/ui/Dialog.h"

#include <optional>
#include <string_view>

class QWidget;

// Messages of the library's string table.
inline constexpr UINT IDS_WERT_ZU_KLEIN = 911;
inline constexpr UINT IDS_WERT_ZU_GROSS = 912;
inline constexpr UINT IDS_WERT_UNUEBLICH_KLEIN = 913;
inline constexpr UINT IDS_WERT_UNUEBLICH_GROSS = 914;
inline constexpr UINT IDS_KEINE_ZAHL = 915;

// Areas as their pages show them: square metres whole unless typed with decimals (at most
// two: "2500", "45.5"), hectares with three decimals, or up to six where typed so ("0.250",
// "0.00455"). A format with fewer decimals would round a typed area when the page shows it
// and reads it back.
inline constexpr const char* kFlaecheM2 = "FLAECHE_M2";
inline constexpr const char* kFlaecheHa = "FLAECHE_HA";

// The text a control shows for a number: "SCIENTIFIC", kFlaecheM2, kFlaecheHa or a printf
// format, trimmed, at most 20 characters.
CString DDXZahlText(double value, const UxString& format);
CString DDXZahlText(int value, const UxString& format);

// Reading a number typed into a control. The whole text must be the number (blanks around it
// aside); nothing of it is cut off. A point and a comma are each a decimal mark, whatever the
// program's own: alone it is the decimal mark ("0.125" and "0,125" are 0.125); one that comes
// several times groups thousands ("1.234.567"); with both, the last is the decimal mark and the
// other groups ("1.234,5" and "1,234.5" are 1234.5). Grouping takes groups of three digits
// and no exponent. The exchange then shows the number read in the program's own way ("2.500"
// becomes "2,500" under ',', "1.234,5" becomes "1234,5").
enum class DDXLesen { Leer, Zahl, KeineZahl };
// The number of a field's text, or none when the text is not wholly one.
std::optional<double> DDXLiesZahl(std::string_view text);
// An empty text or blanks only: Leer, the value unchanged. Zahl or KeineZahl as above.
DDXLesen DDXLiesDouble(const CString& text, double& value);
// Blanks only give 0 (Zahl); an empty text is Leer; a number that is not whole is KeineZahl.
DDXLesen DDXLiesInt(const CString& text, int& value);

// A number shown by the exchange and read back with its text unchanged keeps the value it was
// shown for, not the value of its rounded digits; a text the user changed is read.
void DDX_Text(CDataExchange* pDX, int id, double& value, const UxString& format);
// Shows a number in a control as the exchange does, so that it reads back whole.
void DDXZeigeZahl(CDialogWnd& dialog, int id, double value, const UxString& format);
// The number a control stands for without a message: the value it was shown for while its
// text is as shown, else the number of its text; none for an empty text or one that is no
// number.
std::optional<double> DDXZahl(const CDialogWnd& dialog, int id);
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
