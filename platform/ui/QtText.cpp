#include "platform/ui/QtText.h"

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
