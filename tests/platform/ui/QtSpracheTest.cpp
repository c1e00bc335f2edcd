#include "platform/ui/QtSprache.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QTranslator>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

TEST(QtSprache, StandardButtonsAndFileDialogSpeakGerman)
{
    ASSERT_TRUE(platform::InstalliereQtUebersetzung());
    QDialogButtonBox knoepfe(QDialogButtonBox::Cancel | QDialogButtonBox::Yes | QDialogButtonBox::No);
    EXPECT_EQ(knoepfe.button(QDialogButtonBox::Cancel)->text().remove(u'&'), u"Abbrechen"_s);
    EXPECT_EQ(knoepfe.button(QDialogButtonBox::Yes)->text().remove(u'&'), u"Ja"_s);
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Look in:"), u"Suchen in:"_s);
    // The other tests of this program see Qt's own texts.
    for (QTranslator* t : QCoreApplication::instance()->findChildren<QTranslator*>()) {
        QCoreApplication::removeTranslator(t);
        delete t;
    }
}

TEST(QtSprache, UnknownLanguageLeavesQtAlone)
{
    EXPECT_FALSE(platform::InstalliereQtUebersetzung(u"xx"_s));
}
