#pragma once
// Qt's own texts (file dialogs, standard buttons, context menus of edits) in the program's
// language, from the translations installed with Qt.
#include <QString>

namespace platform {

// Installs Qt's translations of the language ("de") in the running application. False when
// they are not installed; the dialogs then keep Qt's English texts.
bool InstalliereQtUebersetzung(const QString& sprache = QStringLiteral("de"));

} // namespace platform
