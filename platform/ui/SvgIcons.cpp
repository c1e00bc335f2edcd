#include "platform/ui/SvgIcons.h"

#include "platform/Resources.h"

#include <QFile>
#include <QGuiApplication>
#include <QPainter>
#include <QSvgRenderer>

#include <algorithm>
#include <iterator>

using namespace Qt::Literals::StringLiterals;

namespace platform {
namespace {

struct Eintrag {
    unsigned id;
    const char* name;
};

// Bitmap and icon ids of the element kinds and groups -> the picture that stands for them.
// Single and group bitmaps and the map icon of one kind share its picture.
constexpr Eintrag kBilder[] = {
    // allgemein
    {9013, "allgemein"}, {9014, "allgemein"}, {9612, "allgemein"},
    // befestigt
    {9007, "befestigt"}, {9012, "befestigt"}, {9166, "befestigt"}, {9167, "befestigt"}, {9173, "befestigt"},
    // boden
    {9022, "boden"}, {9023, "boden"}, {9026, "boden"}, {9607, "boden"},
    // bodenfilter
    {9168, "bodenfilter"}, {9169, "bodenfilter"}, {9344, "bodenfilter"}, {19730, "bodenfilter"},
    // dokumentation
    {9000, "dokumentation"}, {9001, "dokumentation"}, {9300, "dokumentation"},
    // durchlaessig
    {9004, "durchlaessig"}, {9009, "durchlaessig"},
    // eingabe
    {9035, "eingabe"},
    // ergebnisse
    {9039, "ergebnisse"},
    // firma
    {9045, "firma"},
    // flaeche
    {9046, "flaeche"}, {9047, "flaeche"}, {9151, "flaeche"}, {9341, "flaeche"},
    // flaeche_durchlaessig
    {9034, "flaeche_durchlaessig"}, {9171, "flaeche_durchlaessig"}, {9342, "flaeche_durchlaessig"},
    // flaeche_natur
    {9107, "flaeche_natur"}, {9343, "flaeche_natur"},
    // flaechentyp
    {9008, "flaechentyp"},
    // flaechenversickerung
    {9052, "flaechenversickerung"}, {9053, "flaechenversickerung"}, {9313, "flaechenversickerung"},
    {24530, "flaechenversickerung"},
    // ganglinie
    {9055, "ganglinie"}, {9056, "ganglinie"}, {9057, "ganglinie"}, {9058, "ganglinie"}, {9059, "ganglinie"},
    {9060, "ganglinie"}, {9063, "ganglinie"}, {9064, "ganglinie"}, {9065, "ganglinie"}, {9066, "ganglinie"},
    {9160, "ganglinie"}, {9185, "ganglinie"}, {9609, "ganglinie"},
    // gebiet
    {9061, "gebiet"}, {9062, "gebiet"}, {9314, "gebiet"},
    // graben
    {9051, "graben"}, {9175, "graben"}, {9312, "graben"}, {19728, "graben"},
    // gruendach
    {9067, "gruendach"}, {9068, "gruendach"}, {9315, "gruendach"}, {19729, "gruendach"},
    // grundwasser
    {9069, "grundwasser"}, {9316, "grundwasser"},
    // kanal
    {9095, "kanal"}, {9096, "kanal"}, {9126, "kanal"}, {9321, "kanal"}, {19731, "kanal"},
    // kennlinie
    {9318, "kennlinie"},
    // klaeranlage
    {9015, "klaeranlage"}, {9016, "klaeranlage"}, {9017, "klaeranlage"}, {9088, "klaeranlage"},
    {9090, "klaeranlage"}, {9104, "klaeranlage"}, {9105, "klaeranlage"}, {9157, "klaeranlage"},
    {9158, "klaeranlage"}, {9302, "klaeranlage"}, {9303, "klaeranlage"}, {9319, "klaeranlage"},
    {9324, "klaeranlage"}, {9338, "klaeranlage"},
    // massen
    {9038, "massen"}, {9087, "massen"}, {9097, "massen"}, {9110, "massen"}, {9111, "massen"},
    // massnahmen
    {9003, "massnahmen"},
    // modell
    {9106, "modell"},
    // mulde
    {9101, "mulde"}, {9102, "mulde"}, {9323, "mulde"}, {24532, "mulde"},
    // mulderigole
    {9098, "mulderigole"}, {9099, "mulderigole"}, {9322, "mulderigole"}, {24534, "mulderigole"},
    // natur
    {9092, "natur"}, {9320, "natur"},
    // objekt
    {9002, "objekt"}, {9005, "objekt"}, {9010, "objekt"}, {9018, "objekt"}, {9019, "objekt"},
    {9021, "objekt"}, {9025, "objekt"}, {9027, "objekt"}, {9033, "objekt"}, {9036, "objekt"},
    {9037, "objekt"}, {9048, "objekt"}, {9049, "objekt"}, {9050, "objekt"}, {9054, "objekt"},
    {9086, "objekt"}, {9093, "objekt"}, {9108, "objekt"}, {9113, "objekt"}, {9114, "objekt"},
    {9127, "objekt"}, {9136, "objekt"}, {9144, "objekt"}, {9145, "objekt"}, {9150, "objekt"},
    {9156, "objekt"}, {9161, "objekt"}, {9162, "objekt"}, {9165, "objekt"}, {9172, "objekt"},
    {9174, "objekt"}, {9176, "objekt"}, {9178, "objekt"}, {9179, "objekt"}, {9180, "objekt"},
    {9181, "objekt"}, {9182, "objekt"}, {9188, "objekt"}, {9301, "objekt"},
    // projekt
    {9112, "projekt"},
    // regen
    {9020, "regen"}, {9115, "regen"}, {9184, "regen"}, {9186, "regen"}, {9326, "regen"},
    // rhb
    {9116, "rhb"}, {9117, "rhb"}, {9327, "rhb"}, {19727, "rhb"},
    // rigole
    {9024, "rigole"}, {9118, "rigole"}, {9119, "rigole"}, {9328, "rigole"}, {24533, "rigole"},
    // rkb
    {9120, "rkb"}, {9121, "rkb"}, {9329, "rkb"}, {24562, "rkb"},
    // rueb
    {9029, "rueb"}, {9030, "rueb"}, {9031, "rueb"}, {9032, "rueb"}, {9041, "rueb"}, {9042, "rueb"},
    {9043, "rueb"}, {9044, "rueb"}, {9103, "rueb"}, {9307, "rueb"}, {9308, "rueb"}, {9309, "rueb"},
    {9310, "rueb"}, {24563, "rueb"},
    // schacht
    {9142, "schacht"}, {9143, "schacht"}, {9334, "schacht"}, {24531, "schacht"},
    // senke
    {9109, "senke"}, {9325, "senke"},
    // sorvan
    {9084, "sorvan"}, {9085, "sorvan"}, {9317, "sorvan"}, {11619, "sorvan"},
    // sorvan_aufbau: the element in section, on its deep-bed page
    {19400, "sorvan_aufbau"},
    // stauraumkanal
    {9128, "stauraumkanal"}, {9129, "stauraumkanal"}, {9130, "stauraumkanal"}, {9131, "stauraumkanal"},
    {9332, "stauraumkanal"}, {9333, "stauraumkanal"},
    // stoff
    {9134, "stoff"}, {9135, "stoff"}, {9137, "stoff"}, {9138, "stoff"}, {9139, "stoff"}, {9140, "stoff"},
    {9141, "stoff"}, {9177, "stoff"}, {9187, "stoff"},
    // teich
    {9146, "teich"}, {9147, "teich"}, {9335, "teich"},
    // temperatur
    {9189, "temperatur"}, {9190, "temperatur"}, {9610, "temperatur"},
    // trockenwetter
    {9148, "trockenwetter"}, {9149, "trockenwetter"}, {9336, "trockenwetter"},
    // ueberlauf
    {9124, "ueberlauf"}, {9125, "ueberlauf"}, {9330, "ueberlauf"},
    // verdunstung
    {9152, "verdunstung"}, {9153, "verdunstung"}, {9340, "verdunstung"},
    // verzweigung
    {9154, "verzweigung"}, {9155, "verzweigung"}, {9337, "verzweigung"},
    // wasserbilanz
    {9159, "wasserbilanz"},
    // zisterne
    {9163, "zisterne"}, {9164, "zisterne"}, {9339, "zisterne"}, {11618, "zisterne"},
    // zufluss
    {9183, "zufluss"}, {9608, "zufluss"},
};

const Eintrag* finde(unsigned id)
{
    static const auto sortiert = [] {
        std::vector<Eintrag> v(std::begin(kBilder), std::end(kBilder));
        std::sort(v.begin(), v.end(), [](const Eintrag& a, const Eintrag& b) { return a.id < b.id; });
        return v;
    }();
    auto it = std::lower_bound(sortiert.begin(), sortiert.end(), id,
                               [](const Eintrag& e, unsigned wert) { return e.id < wert; });
    return it != sortiert.end() && it->id == id ? &*it : nullptr;
}

// The map draws these ids through its device context, which asks the resource chain.
[[maybe_unused]] const bool registriert = (RegisterDrawnImages([](unsigned id) { return finde(id) != nullptr; }), true);

} // namespace

QString SvgIconPath(unsigned id)
{
    const Eintrag* e = finde(id);
    return e ? u":/icons/"_s + QString::fromLatin1(e->name) + u".svg"_s : QString();
}

std::vector<unsigned> SvgIconIds()
{
    std::vector<unsigned> ids;
    for (const Eintrag& e : kBilder) ids.push_back(e.id);
    std::sort(ids.begin(), ids.end());
    return ids;
}

QPixmap SvgIconPixmap(unsigned id, QSize size, qreal dpr)
{
    const QString pfad = SvgIconPath(id);
    if (pfad.isEmpty() || !size.isValid()) return {};
    QSvgRenderer renderer(pfad);
    if (!renderer.isValid()) return {};
    if (dpr <= 0) dpr = 1;
    QPixmap bild(size * dpr);
    bild.fill(Qt::transparent);
    {
        QPainter p(&bild);
        p.setRenderHint(QPainter::Antialiasing);
        // Square pictures keep their shape in a list of other proportions.
        const int seite = std::min(bild.width(), bild.height());
        renderer.render(&p, QRectF((bild.width() - seite) / 2.0, (bild.height() - seite) / 2.0, seite, seite));
    }
    bild.setDevicePixelRatio(dpr);
    return bild;
}

QIcon SvgIcon(unsigned id)
{
    const QString pfad = SvgIconPath(id);
    return pfad.isEmpty() ? QIcon() : QIcon(pfad);
}

qreal BildschirmFaktor()
{
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? qGuiApp->devicePixelRatio() : 1.0;
}

} // namespace platform
