/*
 * Gives pages without their own form a caption and the class name, template and activation mode
 * handed in; the objects are set later through the header's setters.
 */
#include "designdialogs/PlatzhalterPages.h"

#include "platform/ui/QtText.h"

#include "ui_PlatzhalterPage.h"

CPlatzhalterPage::CPlatzhalterPage(UINT templateId, const char* klasse, const char* titel, int aktivierung)
    : CMyPropertyPage(templateId), ui_(std::make_unique<Ui::PlatzhalterPage>()), m_klasse(klasse)
{
    ui_->setupUi(GetWidget());
    const CString text(titel);
    SetPageTitle(text);
    GetWidget()->setWindowTitle(ToQString(text));
    ui_->titel->setText(ToQString(text));
    m_iActivationMode = aktivierung;
}

// Defined here because unique_ptr can only delete Ui::PlatzhalterPage where the type is complete.
CPlatzhalterPage::~CPlatzhalterPage() = default;
