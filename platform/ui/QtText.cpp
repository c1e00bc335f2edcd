#include "platform/ui/QtText.h"

#include "platform/UiServices.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextEdit>

using namespace Qt::StringLiterals;

namespace {

// The string table's messages that name the characters: in typed text, in a file's path.
constexpr UINT IDS_ZEICHEN_OHNE_CP1252 = 57710;
constexpr UINT IDS_PFAD_OHNE_CP1252 = 57711;
// A line break pasted into a field of one line.
constexpr UINT IDS_ZEILENUMBRUCH = 57712;

// The character at i and its length in UTF-16 units; a lone surrogate from a broken source
// is the replacement character, which the code page lacks too.
char32_t ZeichenBei(const QString& text, qsizetype i, qsizetype& laenge)
{
    const QChar c = text[i];
    laenge = 1;
    if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
        laenge = 2;
        return QChar::surrogateToUcs4(c, text[i + 1]);
    }
    return c.isSurrogate() ? char32_t(0xFFFD) : char32_t(c.unicode());
}

bool InCp1252(char32_t zeichen)
{
    if (zeichen == U'?') return true;
    // The model's texts end at a zero byte: a text holding one could not be kept whole.
    if (zeichen == 0) return false;
    const QString einzeln = QString::fromUcs4(&zeichen, 1);
    return FromQString(einzeln) != CString("?");
}

} // namespace

QString ToQString(const CString& text)
{
    const std::string utf8 = Cp1252ToUtf8(text.str());
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

CString FromQString(const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    return CString(Utf8ToCp1252(std::string_view(utf8.constData(), static_cast<size_t>(utf8.size()))));
}

qsizetype ErstesZeichenOhneCp1252(const QString& text, qsizetype* laenge)
{
    qsizetype n = 0;
    for (qsizetype i = 0; i < text.size(); i += n) {
        if (InCp1252(ZeichenBei(text, i, n))) continue;
        if (laenge) *laenge = n;
        return i;
    }
    if (laenge) *laenge = 0;
    return -1;
}

QString ZeichenOhneCp1252(const QString& text)
{
    QString fehlend;
    qsizetype n = 0;
    for (qsizetype i = 0; i < text.size(); i += n) {
        const char32_t zeichen = ZeichenBei(text, i, n);
        if (InCp1252(zeichen)) continue;
        const QString einzeln = QString::fromUcs4(&zeichen, 1);
        if (!fehlend.contains(einzeln)) fehlend += einzeln;
    }
    return fehlend;
}

void MeldeZeichenOhneCp1252(const QString& zeichen, bool pfad)
{
    // The box shows the characters themselves; its code-page text, as the log and the tests
    // read it, names them by their codes alone.
    QString gezeigt;
    CString genannt;
    qsizetype n = 0;
    for (qsizetype i = 0; i < zeichen.size(); i += n) {
        const char32_t z = ZeichenBei(zeichen, i, n);
        const QString code = u"U+"_s + QString::number(static_cast<uint>(z), 16).toUpper().rightJustified(4, u'0');
        if (!gezeigt.isEmpty()) {
            gezeigt += u", "_s;
            genannt += ", ";
        }
        gezeigt += u"„"_s + QString::fromUcs4(&z, 1) + u"“ ("_s + code + u')';
        genannt += FromQString(code);
    }
    CString text;
    const UINT id = pfad ? IDS_PFAD_OHNE_CP1252 : IDS_ZEICHEN_OHNE_CP1252;
    text.LoadString(id);
    QString anzeige = ToQString(text);
    anzeige.replace(u"%1"_s, gezeigt);
    text.Replace("%1", genannt);
    platform::MessageBoxRequest request;
    request.text = text;
    request.textUtf8 = anzeige.toStdString();
    request.style = MB_OK | MB_ICONEXCLAMATION;
    request.stringId = id;
    platform::ShowMessageBox(request);
}

bool PfadHaltbar(const QString& pfad)
{
    const QString fehlend = ZeichenOhneCp1252(pfad);
    if (fehlend.isEmpty()) return true;
    MeldeZeichenOhneCp1252(fehlend, true);
    return false;
}

bool EingabeHaltbar(QWidget* control)
{
    QLineEdit* zeile = qobject_cast<QLineEdit*>(control);
    if (auto* c = qobject_cast<QComboBox*>(control)) zeile = c->isEditable() ? c->lineEdit() : nullptr;
    auto* einfach = qobject_cast<QPlainTextEdit*>(control);
    auto* reich = qobject_cast<QTextEdit*>(control);
    QString text;
    if (zeile) text = zeile->text();
    else if (einfach) text = einfach->toPlainText();
    else if (reich) text = reich->toPlainText();
    else return true;
    qsizetype laenge = 0;
    qsizetype stelle = ErstesZeichenOhneCp1252(text, &laenge);
    // A field of one line holds a name or a value, which the model's files keep on one line of
    // their own: a line break pasted in would end the record there.
    qsizetype umbruch = -1;
    for (qsizetype i = 0; zeile && umbruch < 0 && i < text.size(); ++i)
        if (text[i] == u'\r' || text[i] == u'\n') umbruch = i;
    if (umbruch >= 0 && (stelle < 0 || umbruch < stelle)) {
        stelle = umbruch;
        laenge = 1;
        AfxMessageBox(IDS_ZEILENUMBRUCH, MB_OK | MB_ICONEXCLAMATION);
    } else if (stelle >= 0) {
        MeldeZeichenOhneCp1252(ZeichenOhneCp1252(text));
    } else {
        return true;
    }
    // After the box: the focus back on the field, the first such character selected.
    control->setFocus(Qt::OtherFocusReason);
    if (zeile) {
        zeile->setSelection(static_cast<int>(stelle), static_cast<int>(laenge));
    } else {
        auto markiere = [&](auto* feld) {
            QTextCursor cursor = feld->textCursor();
            cursor.setPosition(static_cast<int>(stelle));
            cursor.setPosition(static_cast<int>(stelle + laenge), QTextCursor::KeepAnchor);
            feld->setTextCursor(cursor);
        };
        if (einfach) markiere(einfach);
        else markiere(reich);
    }
    return false;
}
