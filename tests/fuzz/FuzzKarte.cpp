// The readers of shapefiles: the model's folder of shapefiles, a layer of a map and the
// NAGIS imports of catchments and connected areas; and the inputs of several files.
#include "FuzzLeser.h"

#include "map/Kartavo.h"
#include "model/container/TarveloObjekt.h"
#include "model/objects/Fehler.h"
#include "model/objects/KoorObjekt.h"
#include "model/objects/ObjektListe.h"
#include "platform/Dc.h"
#include "platform/MapControl.h"
#include "platform/MoData.h"

#include <zlib.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string_view>
#include <tuple>

namespace fuzz {

namespace fs = std::filesystem;

namespace {

// TeileShapefile looks for the .dbf marker behind the .shx marker, so the parts have to be packed
// in this order. The .shp comes first and needs no marker.
const std::string kShx = "@@SHX@@", kDbf = "@@DBF@@", kDatei = "@@DATEI ";

std::string Lies(const std::string& pfad)
{
    // Binary mode keeps line ends as they are. A file that cannot be opened reads as an empty
    // string, because the iterator of a failed stream is at its end at once.
    std::ifstream f(pfad, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

void Text(const std::string& pfad, std::string_view s)
{
    std::ofstream(pfad, std::ios::binary | std::ios::trunc).write(s.data(), static_cast<std::streamsize>(s.size()));
}

// A name inside the folder: the layers are named after their lists, in the file system's
// UTF-8 ("Maßnahmen"), and may hold blanks.
bool PlainName(std::string_view n)
{
    // The length counts bytes, so an umlaut in UTF-8 takes two of the 64. The names "." and ".."
    // consist of allowed characters but mean the folder itself and its parent, so they are refused
    // here.
    if (n.empty() || n.size() > 64 || n == "." || n == "..")
        return false;
    for (char c : n) {
        // isalnum is undefined for a negative char, hence the cast. Bytes from 0x80 up pass
        // without a check that they form valid UTF-8. Slash, backslash and NUL fail the test,
        // which keeps the written file inside the folder.
        const auto b = static_cast<unsigned char>(c);
        if (!(std::isalnum(b) || b >= 0x80 || c == '_' || c == '.' || c == '-' || c == ' '))
            return false;
    }
    return true;
}

// What a place-holding element of a model had: its name, place and target.
using Ort = std::tuple<std::string, double, double, std::string>;

std::vector<Ort> Orte(const CTarveloObjekt& m)
{
    std::vector<Ort> v;
    for (CObjekt* o : Objekte(m))
        if (auto* k = dynamic_cast<CKoorObjekt*>(o))
            v.emplace_back(k->getName().str(), k->getGKKRechts(), k->getGKKHoch(), k->getTypName().str());
    return v;
}

// The layer read into a new connection on the folder; null when it is refused.
CMoRecordset Ebene(const std::string& ordner, const char* name)
{
    CMoDataConnection verbindung;
    verbindung.SetDatabase(ordner.c_str());
    if (!verbindung.Connect())
        return CMoRecordset();
    CMoMapLayer ebene;
    ebene.SetGeoDataset(verbindung.FindGeoDataset(name));
    return ebene.GetRecords();
}

bool Flaeche(const CMoRectangle& r)
{
    // Finiteness is tested for each side, since an extent from 0 to infinity also has a width
    // above zero. A NaN fails isfinite as well.
    return !r.IsNull() && std::isfinite(r.GetLeft()) && std::isfinite(r.GetRight()) && std::isfinite(r.GetBottom()) &&
           std::isfinite(r.GetTop()) && r.GetWidth() > 0.0 && r.GetHeight() > 0.0;
}

[[noreturn]] void Befund(const char* was, const CString& text)
{
    // The text goes out before the abort, which a fuzzer records as a crash of this input.
    std::fprintf(stderr, "fuzz: world file: %s: %s\n", was, text.c_str());
    std::abort();
}

} // namespace

std::string LeererOrdner(const std::string& name)
{
    // What an earlier input left under this name goes first; otherwise an old .dbf could complete
    // a set that now lacks one. The error codes keep the file system calls from throwing on a
    // failure.
    const std::string ordner = TempDatei(name);
    std::error_code ec;
    fs::remove_all(ordner, ec);
    fs::create_directories(ordner, ec);
    return ordner;
}

// TeileShapefile undoes this as long as the bytes of no part contain a marker themselves.
std::string PackeShapefile(const std::string& basis)
{
    // A part that is not there has no marker, so that it stays missing when split again.
    std::string out = Lies(basis + ".shp");
    std::error_code ec;
    if (fs::exists(basis + ".shx", ec))
        out += kShx + Lies(basis + ".shx");
    if (fs::exists(basis + ".dbf", ec))
        out += kDbf + Lies(basis + ".dbf");
    return out;
}

void TeileShapefile(const std::uint8_t* data, std::size_t size, const std::string& basis)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::size_t shx = text.find(kShx);
    // A .dbf marker in front of the .shx marker is not seen and stays part of the .shp bytes.
    // Without a .shx marker the search covers the whole input.
    const std::size_t dbf = text.find(kDbf, shx == std::string_view::npos ? 0 : shx + kShx.size());
    // npos is the largest size_t, so min picks the marker that exists, and the whole input when
    // there is none. With markers at 100 and 215, the .shp gets bytes 0 to 99, the .shx starts at
    // 107 and has 108 bytes, and the .dbf starts at 222.
    Text(basis + ".shp", text.substr(0, std::min(shx, dbf)));
    // Each part without its marker is missing, not empty: a reader must meet a set that
    // lacks one.
    if (shx != std::string_view::npos) {
        const std::size_t anfang = shx + kShx.size();
        Text(basis + ".shx", text.substr(anfang, (dbf == std::string_view::npos ? text.size() : dbf) - anfang));
    }
    if (dbf != std::string_view::npos)
        Text(basis + ".dbf", text.substr(dbf + kDbf.size()));
}

std::string PackeOrdner(const std::string& ordner)
{
    std::vector<fs::path> dateien;
    // Subfolders are passed over, and a folder that does not exist makes the iterator throw.
    for (const auto& e : fs::directory_iterator(ordner))
        if (e.is_regular_file())
            dateien.push_back(e.path());
    // The iterator's order is unspecified; sorting gives the same folder the same bytes each time.
    std::sort(dateien.begin(), dateien.end());
    std::string out;
    for (const fs::path& p : dateien)
        out += kDatei + p.filename().string() + "@@\n" + Lies(p.string());
    return out;
}

void TeileOrdner(const std::uint8_t* data, std::size_t size, const std::string& ordner)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::size_t p = text.find(kDatei);
    // Bytes before the first marker are ignored. Refused names count towards the 100 too, so the
    // limit bounds the work and not just the files written.
    for (int n = 0; p != std::string_view::npos && n < 100; ++n) {
        const std::size_t nameAnfang = p + kDatei.size();
        // A header that is not closed ends the splitting; the files already written stay.
        const std::size_t nameEnde = text.find("@@\n", nameAnfang);
        if (nameEnde == std::string_view::npos)
            return;
        const std::size_t anfang = nameEnde + 3;
        const std::size_t naechste = text.find(kDatei, anfang);
        const std::string_view name = text.substr(nameAnfang, nameEnde - nameAnfang);
        // A refused name is skipped together with its bytes, and the loop goes on with the next
        // marker. A name that comes twice keeps the later content.
        if (PlainName(name))
            Text((fs::path(ordner) / std::string(name)).string(),
                 text.substr(anfang, (naechste == std::string_view::npos ? text.size() : naechste) - anfang));
        p = naechste;
    }
}

bool EntpackeTar(const std::uint8_t* data, std::size_t size, const std::string& ordner)
{
    const std::string tar = Entpackt(data, size);
    // The first header block has 512 bytes with the magic "ustar" at offset 257. Nothing has been
    // written when this answers false, so ShapeOrdnerGanz can go on to read the same bytes as a
    // packed folder.
    if (tar.size() < 512 || tar.compare(257, 5, "ustar") != 0)
        return false;
    std::size_t p = 0;
    // The archive ends in blocks of zeros, so an empty name stops the loop.
    for (int n = 0; p + 512 <= tar.size() && tar[p] != '\0' && n < 200; ++n) {
        // A name that fills all 100 bytes of its field has no terminator, hence strnlen.
        const std::string name(tar.c_str() + p, ::strnlen(tar.c_str() + p, 100));
        std::size_t groesse = 0;
        // The size is octal text that ends at the first other character: "00000001750" gives 512 +
        // 448 + 40 = 1000.
        for (std::size_t i = p + 124; i < p + 136 && tar[i] >= '0' && tar[i] <= '7'; ++i)
            groesse = groesse * 8 + static_cast<std::size_t>(tar[i] - '0');
        // The loop condition guarantees p + 512 <= tar.size(), so the subtraction cannot wrap,
        // whereas adding a huge size to p could.
        if (groesse > tar.size() - p - 512)
            break;
        const char art = tar[p + 156];
        const std::string datei = fs::path(name).filename().string();
        // Both type marks stand for a regular file. With the folders dropped, two entries of the
        // same file name end in one file, and the later one wins.
        if ((art == '0' || art == '\0') && PlainName(datei))
            Text((fs::path(ordner) / datei).string(), std::string_view(tar).substr(p + 512, groesse));
        // Contents are padded to whole blocks: 1000 bytes take 1024, so p moves on by 1536 with
        // the header.
        p += 512 + (groesse + 511) / 512 * 512;
    }
    return true;
}

std::string Entpackt(const std::uint8_t* data, std::size_t size)
{
    const std::string roh(reinterpret_cast<const char*>(data), size);
    if (size < 2 || data[0] != 0x1f || data[1] != 0x8b)
        return roh;
    z_stream z{};
    // Adding 16 to the window bits makes zlib expect a gzip header instead of its own.
    if (inflateInit2(&z, 16 + MAX_WBITS) != Z_OK)
        return roh;
    z.next_in = const_cast<Bytef*>(reinterpret_cast<const Bytef*>(data));
    z.avail_in = static_cast<uInt>(size);
    std::string out;
    char puffer[65536];
    int r = Z_OK;
    // Not more than a reader's input could be: a bomb is cut at 64 MiB.
    while (r == Z_OK && out.size() < (64u << 20)) {
        z.next_out = reinterpret_cast<Bytef*>(puffer);
        z.avail_out = sizeof puffer;
        r = inflate(&z, Z_NO_FLUSH);
        out.append(puffer, sizeof puffer - z.avail_out);
    }
    inflateEnd(&z);
    return out;
}

int ShapeOrdner(const std::uint8_t* data, std::size_t size)
{
    Host host(2);
    CTarveloObjekt& m = VorlageModell();
    const std::string ordner = LeererOrdner("shape");
    // The reader looks for the layer under the list's own name, which the model holds in code page
    // 1252 and the file system in UTF-8.
    TeileShapefile(data, size, ordner + "/" + Cp1252ToUtf8(m.AbflussListe->GetShapeName().str()));
    const std::vector<CObjekt*> vorher = Objekte(m);
    // The pointers show elements added, removed or reordered; the places show one that was
    // renamed, moved or given another target while staying in its list.
    const std::vector<Ort> orte = Orte(m);
    int ergebnis = 0;
    try {
        ergebnis = m.LeseShapeDateien(UxString(ordner.c_str()), 0);
    } catch (CFehler&) {
    }
    return Abschluss(ergebnis, Objekte(m) == vorher && Orte(m) == orte, "shapefile folder");
}

int ShapeOrdnerGanz(const std::uint8_t* data, std::size_t size)
{
    const std::string ordner = LeererOrdner("shape-ordner");
    if (!EntpackeTar(data, size, ordner))
        TeileOrdner(data, size, ordner);
    // The model belongs to this input alone, so nothing has to be compared or rebuilt after a
    // refusal.
    CTarveloObjekt m(nullptr, UxString("Fuzz"), 0.0);
    try {
        return m.LeseShapeDateien(UxString(ordner.c_str()), 0);
    } catch (CFehler&) {
        return 0;
    }
}

int KartenEbene(const std::uint8_t* data, std::size_t size)
{
    const std::string ordner = LeererOrdner("karte");
    TeileShapefile(data, size, ordner + "/ebene");
    CMap1 karte;
    karte.SetClientSize(64, 48);
    try {
        if (!AddLayer(karte, CString((ordner + "/ebene.shp").c_str()), MoNoColor))
            return 0;
    } catch (const char*) {
        return 0;
    }
    // Every value of every record, then the map drawn.
    CMoMapLayer ebene = karte.GetLayers().Item(0).AsMapLayer();
    ebene.GetExtent();
    CMoRecordset rs = ebene.GetRecords();
    long n = 0;
    // The values are thrown away: reading each field as text and as a number is the test.
    for (rs.MoveFirst(); !rs.GetEof() && n < 100000; rs.MoveNext(), ++n) {
        CMoFields felder = rs.GetFields();
        for (long i = 0; i < felder.GetCount(); ++i) {
            CMoField f = felder.Item(i);
            f.GetValueAsString();
            double zahl = 0.0;
            GetValue(felder, f.GetName().c_str(), zahl);
        }
    }
    ZoomFull(karte);
    karte.ExportMap(MoExportSvgFile, (ordner + "/karte.svg").c_str(), 1.0);
    return 1;
}

int Nagis(const std::uint8_t* data, std::size_t size)
{
    Host host(2);
    const std::string ordner = LeererOrdner("nagis");
    TeileShapefile(data, size, ordner + "/nagis");
    int gelesen = 0;
    // The layer as catchments, then as connected areas, each into the kept model.
    for (int import = 0; import < 2; ++import) {
        CMoRecordset rs = Ebene(ordner, "nagis");
        if (rs.IsNull())
            return 0;
        // Fetched in each pass, because Abschluss rebuilds the model after a successful import and
        // a reference from the first pass would then dangle.
        CTarveloObjekt& m = VorlageModell();
        const std::vector<CObjekt*> vorher = Objekte(m);
        int ergebnis = 0;
        try {
            ergebnis = import == 0 ? m.LeseNagisTG(rs, 1, 1) : m.LeseNagisEFL(rs, 1, 0, 0, 1);
        } catch (CFehler&) {
        }
        gelesen += Abschluss(ergebnis, Objekte(m) == vorher, "NAGIS layer");
    }
    return gelesen == 2 ? 1 : 0;
}

int Weltdatei(const std::uint8_t* data, std::size_t size)
{
    const std::string ordner = LeererOrdner("welt");
    const std::string welt = ordner + "/bild.tfw";
    Schreibe(welt, data, size);
    int genommen = 0;
    // Images of one pixel, of a photograph's size and of the largest sizes a picture has.
    const std::pair<int, int> groessen[] = {{1, 1}, {640, 480}, {46341, 46341}, {1, 2147483647}};
    for (const auto& [breite, hoehe] : groessen) {
        Bildkarte karte(breite, hoehe);
        karte.SetClientSize(64, 48);
        CMoImageLayer bild;
        // No bild.tif is written: Bildkarte supplies the size in place of the picture, and only
        // the world file comes from the input.
        bild.SetFile((ordner + "/bild.tif").c_str());
        if (!karte.GetLayers().Add(bild)) {
            // Refused: the reason names the file, and the map holds nothing.
            if (karte.grund.str().find(welt) == std::string::npos)
                Befund("refused without naming the file", karte.grund);
            if (karte.GetLayers().GetCount() != 0 || !karte.GetFullExtent().IsNull())
                Befund("a refused image is in the map", karte.grund);
            continue;
        }
        ++genommen;
        // Taken: the image and the map's view of it lie at a finite place with an area, and
        // the map's pixels convert both ways.
        if (!Flaeche(bild.GetExtent()) || !Flaeche(karte.GetFullExtent()))
            Befund("the image has no finite area", karte.grund);
        ZoomFull(karte);
        if (!Flaeche(karte.GetExtent()))
            Befund("the map's extent has no finite area", karte.grund);
        long x = 0, y = 0;
        // The corners and the middle of the 64 by 48 window; the converted values are not
        // compared.
        for (const auto& [px, py] : {std::pair<long, long>{0, 0}, {32, 24}, {64, 48}}) {
            CMoPoint punkt = ToMapPoint(karte, px, py);
            FromMapPoint(karte, punkt, x, y);
        }
    }
    return genommen > 0 ? 1 : 0;
}

} // namespace fuzz
