// kostra-maps [data folder] [output folder]: writes the twelve KOSTRA class maps of the
// design rain from the DWD's depth files. Defaults: ../shared/data/kostra beside the source
// tree and the source tree's resources/hydrenta/images.
#include <iostream>

#include "tools/kostra-maps/KostraMaps.h"

int main(int argc, char** argv)
{
    if (argc > 3 || (argc > 1 && (std::string(argv[1]) == "-h" || std::string(argv[1]) == "--help"))) {
        std::cerr << "usage: kostra-maps [data folder] [output folder]\n";
        return 2;
    }
    std::filesystem::path quelle = std::filesystem::path(KALVENA_SOURCE_DIR);
    std::filesystem::path daten = argc > 1 ? argv[1] : quelle / ".." / "shared" / "data" / "kostra";
    std::filesystem::path ziel = argc > 2 ? argv[2] : quelle / "resources" / "hydrenta" / "images";
    std::string fehler;
    if (!kostramaps::ErzeugeKarten(daten, ziel, fehler)) {
        std::cerr << "kostra-maps: " << fehler << '\n';
        return 1;
    }
    std::cout << "kostra-maps: " << KOSTRA_ANZ_KARTEN << " maps written to " << ziel.string() << '\n';
    return 0;
}
