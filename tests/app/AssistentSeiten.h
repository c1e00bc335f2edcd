#pragma once
// What the wizard of a new element shows and what it makes, for the sweeps that drive it.
#include "TestProgramm.h"
#include "app/PelvarPropertySheet.h"
#include "base/UxCSV.h"
#include "model/objects/Objekt.h"
#include "platform/ui/QtText.h"

#include <QDialog>
#include <QStackedWidget>
#include <QString>
#include <QStringList>

#include <sstream>
#include <vector>

namespace assistentseiten {

// The wizard's own buttons.
constexpr int kZurueck = 0x3023;
constexpr int kWeiter = 0x3024;
constexpr int kAbbrechen = 2;

struct Seite {
    QString titel;
    std::vector<int> felder;
};

// The pages of the kind's wizard and the fields each checks on leaving, read from a wizard made
// for an element of the kind and never shown.
inline std::vector<Seite> SeitenVon(testapp::Programm& p, int art)
{
    std::vector<Seite> seiten;
    p.doc()->m_bPropertyDialogAuto = 0;
    CObjekt* muster = p.tree()->InsertObjekt(static_cast<UINT>(art), UxString("?"));
    if (!muster) return seiten;
    // A new title of the bill (made from the bill's node) has the sheet of a title.
    const int typ = art == 86 ? 87 : art;
    CPelvarPropertySheet blatt(p.frame(), 1);
    blatt.CreatePropertySheet(p.model(), typ, muster->getName());
    blatt.CopyFromSystem(typ, muster->getName());
    for (int i = 0; i < blatt.GetPageCount(); ++i) {
        auto* seite = dynamic_cast<CMyPropertyPage*>(blatt.GetPage(i));
        seiten.push_back({seite ? ToQString(seite->GetTitle()) : QString(), seite ? seite->GepruefteFelder() : std::vector<int>()});
    }
    return seiten;
}

// The element's record as its CSV line, its name left out: what a wizard took into it.
inline QString Satz(CObjekt* o)
{
    using namespace Qt::Literals::StringLiterals;
    if (!o) return QString();
    std::stringbuf puffer;
    {
        UxCSVOutput aus(puffer, "satz", 0, 0, 1, ';', '.');
        o->SchreibeObjekt(aus, 0);
        aus.flush();
    }
    // The files' characters are Windows-1252, as the names are.
    const std::string name = o->getName().c_str();
    std::string text = puffer.str();
    for (std::size_t i = text.find(name); !name.empty() && i != std::string::npos; i = text.find(name, i))
        text.replace(i, name.size(), "<name>");
    // The column titles come with a class's first record only.
    QStringList zeilen = QString::fromLatin1(text).split(u'\n');
    zeilen.removeIf([](const QString& z) { return z.startsWith(u"REM_"_s); });
    // A new record of the bill takes the next free position of its section.
    for (QString& z : zeilen)
        if (z.startsWith(u"MASSEN"_s)) {
            QStringList felder = z.split(u';');
            for (int i : {4, 5})
                if (felder.size() > i) felder[i] = u"<nr>"_s;
            z = felder.join(u';');
        }
    return zeilen.join(u'\n');
}

// The page of the wizard on show, or -1.
inline int SeiteVon(QDialog* w)
{
    auto* stapel = w ? w->findChild<QStackedWidget*>() : nullptr;
    return stapel ? stapel->currentIndex() : -1;
}

} // namespace assistentseiten
