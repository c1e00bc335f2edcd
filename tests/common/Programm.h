#pragma once
// What an outside program (pdftotext, pdftoppm …) prints, for the tests that read the report's
// PDF as a user's tools see it.
#include <QProcess>
#include <QString>
#include <QStringList>

namespace testhilfe {

// Its standard output, or nothing when it does not end within a minute or ends with an error.
inline QString Ausgabe(const QString& programm, const QStringList& argumente)
{
    QProcess p;
    p.start(programm, argumente);
    if (!p.waitForFinished(60000) || p.exitCode() != 0) return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace testhilfe
