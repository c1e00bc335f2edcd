// A written report must open in a real word processor: it is converted to PDF by a
// headless office suite and its text looked up in the PDF.
#include "model/objects/RtfTabelle.h"

#include "platform/FakeUiServices.h"
#include "RtfTestSupport.h"


using rtftest::Count;
using rtftest::GroupsBalanced;
using rtftest::ReadAll;
using rtftest::FindeProgramm;
using rtftest::Starte;

namespace {

std::string Utf8(const char* cp1252)
{
    return Cp1252ToUtf8(cp1252);
}

class ObjectsRtfReader : public rtftest::TempFolder {};

// A report as the model writes one: head with header and footer, contents, numbered
// headings, texts, labelled values and a table, in several sections.
void SchreibeBericht(CRtfFile& datei)
{
    CRtfHeader kopf(&datei);
    kopf.StartHeader();
    UxString k = "Kopfzeile M\xfchlbach";
    kopf.SchreibeHeaderText(k);
    kopf.SeitenZahl();
    kopf.StopHeader();
    CRtfFooter fuss(&datei);
    fuss.StartFooter();
    UxString f = "Fu\xdfzeile B\xfcro S\xfc" "d";
    fuss.SchreibeFooterText(f);
    fuss.Datum();
    fuss.StopFooter();

    CRtfText text(&datei);
    text.SetGrad(4);
    text.SetTyp(1);
    UxString titel = "Entw\xe4sserungsbericht";
    text.SchreibeText(titel);
    text.NeueZeile();
    text.SetGrad(2);
    text.SetTyp(0);
    text.SchreibeInhVerz("1. Allgemeines", 1);
    text.SchreibeInhVerz("1.1 Fl\xe4" "chen", 2);
    text.SchreibeInhVerz("2. Zisternen", 1);
    datei.NeueSeite();

    UxString h1 = "1. Allgemeines", h11 = "1.1 Fl\xe4" "chen", h2 = "2. Zisternen";
    text.SchreibeUebText(h1, 1);
    text.NeueZeile();
    UxString modell = "Becken {Nord} liegt in C:\\Daten\\Plan und \\par ist Gr\xf6\xdf" "e";
    text.SchreibeText(modell);
    text.NeueZeile();
    UxString zeilen = "Erste Zeile\r\nZweite Zeile\nDritte";
    text.SchreibeTextZeilen(zeilen);
    UxString wert = "\xdc" "berlauf";
    text.SchreibeText(5107, 1, wert);
    text.Linie(2, 1);
    text.SchreibeUebText(h11, 2);
    text.NeueZeile();

    CRtfTabelle tabelle(&datei, 4, 3);
    const char* zellen[4][3] = {{"Bezeichnung", "Fl\xe4" "che", "Abflussbeiwert"},
                                {"", "m\xb2", "-"},
                                {"Dach Nord", "120,5", "0,9"},
                                {"Hof {West}", "45", "0,75"}};
    SZellAttribute kopfZelle;
    kopfZelle.nTyp = 1;
    kopfZelle.nGrad = 2;
    kopfZelle.nSchatten = 1;
    kopfZelle.nAusrichtung = 1;
    SZellAttribute wertZelle;
    wertZelle.nGrad = 2;
    wertZelle.nAusrichtung = 2;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 3; ++c) {
            tabelle.SetZellenText(zellen[r][c], r, c);
            tabelle.SetZellenAttr(r < 2 ? kopfZelle : wertZelle, r, c);
        }
    tabelle.SetSpaltenBreite(0, 150);
    tabelle.SetZeilenHoehe(0, 20);
    tabelle.SchreibeTabelle(4, 3);
    text.NeueZeile();

    datei.NeueSeite();
    text.SchreibeUebText(h2, 1);
    text.NeueZeile();
    UxString keine = "Keine Zisternen vorhanden.";
    text.SchreibeText(keine);
    text.NeueZeile();
}

TEST_F(ObjectsRtfReader, ReportOpensInAWordProcessorWithItsTexts)
{
    platform::ScopedFakeUi ui;
    std::filesystem::path rtf = dir / "bericht.rtf";
    UxString name = rtf.string().c_str();
    CRtfFile datei(name);
    ASSERT_EQ(datei.OeffneDatei(), 1);
    SchreibeBericht(datei);
    datei.SchliesseDatei();

    std::string inhalt = ReadAll(rtf);
    ASSERT_TRUE(GroupsBalanced(inhalt));
    // Headings with bookmarks and contents entries referring to them, header, footer, fields.
    EXPECT_EQ(Count(inhalt, "{\\*\\bkmkstart bkm"), 3);
    EXPECT_EQ(Count(inhalt, " PAGEREF bkm"), 3);
    EXPECT_EQ(Count(inhalt, "{\\header"), 1);
    EXPECT_EQ(Count(inhalt, "{\\footer"), 1);
    EXPECT_EQ(Count(inhalt, "{\\*\\fldinst PAGE "), 1);
    EXPECT_EQ(Count(inhalt, "{\\*\\fldinst NUMPAGES "), 1);
    EXPECT_EQ(Count(inhalt, "{\\*\\fldinst { DATE "), 1);

    std::string soffice = FindeProgramm("soffice");
    if (soffice.empty()) GTEST_SKIP() << "soffice (package libreoffice-writer-nogui) is not installed; scripts/setup installs it";
    std::string pdftotext = FindeProgramm("pdftotext");
    ASSERT_FALSE(pdftotext.empty()) << "pdftotext (package poppler-utils) is not installed; scripts/setup installs it";

    std::filesystem::path profil = dir / "office-profil";
    std::filesystem::path log = dir / "konvertierung.log";
    int rc = Starte({soffice, "-env:UserInstallation=file://" + profil.string(), "--headless", "--norestore",
                     "--convert-to", "pdf", "--outdir", dir.string(), rtf.string()},
                    log, std::chrono::seconds(180));
    std::filesystem::path pdf = dir / "bericht.pdf";
    ASSERT_EQ(rc, 0) << ReadAll(log);
    ASSERT_TRUE(std::filesystem::exists(pdf)) << ReadAll(log);
    std::filesystem::path txt = dir / "bericht.txt";
    ASSERT_EQ(Starte({pdftotext, "-enc", "UTF-8", pdf.string(), txt.string()}, log, std::chrono::seconds(60)), 0)
        << ReadAll(log);
    std::string seiten = ReadAll(txt);

    for (const char* erwartet :
         {"Entw\xe4sserungsbericht", "1. Allgemeines", "1.1 Fl\xe4" "chen", "2. Zisternen", "Kopfzeile M\xfchlbach",
          "Fu\xdfzeile B\xfcro S\xfc" "d", "Becken {Nord} liegt in C:\\Daten\\Plan und \\par ist Gr\xf6\xdf" "e",
          "Erste Zeile", "Zweite Zeile", "Dritte", "RTF-Datei existiert bereits!", "\xdc" "berlauf", "Bezeichnung",
          "Abflussbeiwert", "m\xb2", "Dach Nord", "120,5", "Hof {West}", "0,75", "Keine Zisternen vorhanden."}) {
        EXPECT_NE(seiten.find(Utf8(erwartet)), std::string::npos) << Utf8(erwartet) << " is not in the PDF:\n" << seiten;
    }
    // Every heading is listed twice: in the contents and where it stands.
    EXPECT_GE(Count(seiten, Utf8("1.1 Fl\xe4" "chen")), 2);
    EXPECT_GE(Count(seiten, "2. Zisternen"), 2);
    // Three pages: title and contents, the first chapter, the second.
    EXPECT_EQ(Count(seiten, "\f"), 3);
}

} // namespace
