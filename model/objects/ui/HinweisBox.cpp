#include "model/objects/ui/HinweisBox.h"

#include "platform/UiServices.h"
#include "platform/ui/QtText.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

CHinweisBox::CHinweisBox(UINT dialogId, int& showHints, UINT textId, QWidget* parent)
    : QDialog(parent), showHints_(&showHints)
{
    text_.LoadString(textId);
    setWindowTitle(u"Planungshinweis"_s);
    auto* layout = new QVBoxLayout(this);
    auto* zeile = new QHBoxLayout;
    auto* symbol = new QLabel(this);
    symbol->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(32, 32));
    symbol->setAlignment(Qt::AlignTop);
    label_ = new QLabel(ToQString(text_), this);
    label_->setObjectName(u"9500"_s);
    label_->setWordWrap(true);
    zeile->addWidget(symbol);
    zeile->addWidget(label_, 1);
    layout->addLayout(zeile);
    box_ = new QCheckBox(u"Planungshinweise nicht mehr anzeigen"_s, this);
    box_->setObjectName(u"9501"_s);
    box_->setChecked(showHints == 0);
    // The setting follows the box at once.
    connect(box_, &QCheckBox::toggled, this, [this](bool checked) { *showHints_ = checked ? 0 : 1; });
    layout->addWidget(box_);
    auto* buttons = new QDialogButtonBox(this);
    if (dialogId == IDD_HINWEIS_JANEIN) {
        buttons->addButton(u"&Ja"_s, QDialogButtonBox::AcceptRole);
        buttons->addButton(u"&Nein"_s, QDialogButtonBox::RejectRole);
    } else {
        buttons->addButton(QDialogButtonBox::Ok);
    }
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

int CHinweisBox::DoModal()
{
    const int result = exec();
    *showHints_ = box_->isChecked() ? 0 : 1;
    return result == QDialog::Accepted ? IDOK : IDCANCEL;
}
