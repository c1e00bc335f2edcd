/*
 * Exports the bill of quantities held in a model's MassenTextListe as CSV or GAEB, and reads a
 * GAEB file through as a check. Both exports walk the list in order and pass over entries that are
 * not CMassenTextTitel. The GAEB export depends on a fixed order of calls: open, header, then for
 * each record PosInit, its texts and WritePosition, and a close at the end. A failure at any of
 * these steps ends in the same abort and message.
 */
#include "designdialogs/LvAustausch.h"

#include "base/UxCSV.h"
#include "framework/DateiDaneben.h"
#include "model/container/TarveloObjekt.h"
#include "model/objects/ObjektListe.h"
#include "model/results/MassenErmittlung.h"
#include "model/objects/TextElement.h"
#include "model/results/MassenText.h"
#include "platform/File.h"
#include "platform/GaebReader.h"
#include "platform/GaebWriter.h"
#include "platform/UiServices.h"

#include <cstdio>
#include <filesystem>
#include <string>

bool SchreibeLvCsv(CTarveloObjekt* system, const CString& pfad)
{
    if (!system || !system->MassenTextListe) return false;
    return SchreibeCsvDaneben(pfad, [&](UxCSVOutput& out) {
        // The header names every column that the lines carry.
        for (const UxString& titel : CMassenTextTitel::LVSpalten()) out << titel;
        out.nextline();
        for (CObjekt* o : *system->MassenTextListe)
            if (auto* text = dynamic_cast<CMassenTextTitel*>(o)) text->SchreibeLV(out);
    });
}

CString GaebEinheit(const CString& einheit)
{
    std::string aus;
    for (char c : std::string(einheit.c_str())) {
        if (c == '[' || c == ']' || c == '.') continue;
        // The text is handled byte by byte, and these two values are the superscript digits in the
        // single-byte Western code page.
        if (c == '\xB3') c = '3';
        else if (c == '\xB2') c = '2';
        aus += c;
    }
    // The cut comes after the filtering, so dropped characters do not use up the four places:
    // "[psch.]" still gives "psch".
    return CString(aus.substr(0, 4).c_str());
}

std::vector<CString> GaebLangtextZeilen(const CString& langtext, int teile)
{
    std::vector<CString> zeilen;
    const std::string text = langtext.c_str();
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t ende = text.find_first_of("\r\n", start);
        if (ende == std::string::npos) ende = text.size();
        const std::string zeile = text.substr(start, ende - start);
        // With `teile` 3 the line "abcdefg" gives "abc", "def" and "g". The cut goes by length
        // alone and does not look for word ends. An empty line never enters the loop, so it adds
        // nothing.
        if (teile > 0)
            for (std::size_t p = 0; p < zeile.size(); p += static_cast<std::size_t>(teile))
                zeilen.emplace_back(zeile.substr(p, static_cast<std::size_t>(teile)).c_str());
        else if (!zeile.empty())
            zeilen.emplace_back(zeile.c_str());
        // Steps over one separator only. For CR LF the next round starts at the LF and finds an
        // empty line, which neither branch adds.
        start = ende + 1;
    }
    return zeilen;
}

bool SchreibeLvGaeb(CTarveloObjekt* system, const CString& pfad, int teile)
{
    if (!system || !system->MassenTextListe) return false;
    platform::GaebWriter gaeb;
    // Answers false so that each step can leave with `return fehler()`. The export is aborted
    // first, then the reason is shown.
    auto fehler = [&] {
        gaeb.Abort();
        AfxMessageBox(CString(gaeb.Error().c_str()), MB_OK | MB_ICONEXCLAMATION);
        return false;
    };
    if (!gaeb.Open(pfad)) return fehler();
    platform::GaebExportHeader kopf{81, 'K', "11PPPP", {}};
    // The bill names the project it belongs to.
    if (system->pProjektdaten) kopf.project = EineZeile(system->pProjektdaten->sProjekt).c_str();
    if (!gaeb.WriteHeader(kopf)) return fehler();
    for (CObjekt* o : *system->MassenTextListe) {
        auto* text = dynamic_cast<CMassenTextTitel*>(o);
        if (!text) continue;
        char abschnitt[16];
        char position[16];
        std::snprintf(abschnitt, sizeof abschnitt, "%02d", text->iTitel);
        std::snprintf(position, sizeof position, "%04d", text->iPos);
        // Starts the record afresh before its texts are put; they go to the writer ahead of
        // WritePosition, which takes only number, quantity and unit.
        gaeb.PosInit();
        platform::GaebExportPosition satz;
        bool ok = gaeb.PutText(text->getName().c_str(), platform::GaebShortText);
        // A position number of -1 marks a title, which carries its section number alone: title 3
        // gives "03", while position 12 under it gives "030012".
        if (text->iPos == -1) {
            satz.itemNumber = abschnitt;
        } else {
            satz.itemNumber = std::string(abschnitt) + position;
            if (auto* item = dynamic_cast<CMassenTextAllg*>(text)) {
                satz.quantity = item->fGewaehlt;
                satz.unit = GaebEinheit(item->strEinheit).c_str();
                // Once a text has been refused, `ok &&` keeps further lines from being put, and
                // the check after the branches ends the export.
                for (const CString& zeile : GaebLangtextZeilen(item->GetLVLangtext(), teile))
                    ok = ok && gaeb.PutText(zeile.c_str(), platform::GaebLongText);
            }
        }
        if (!ok || !gaeb.WritePosition(satz)) return fehler();
    }
    if (!gaeb.Close()) return fehler();
    return true;
}

bool PruefeLvGaeb(const CString& pfad)
{
    platform::GaebReader gaeb;
    platform::GaebHeader kopf;
    // ReadHeader runs only on a file that opened, and either failure leads to the same message
    // with the reader's own error text.
    if (!gaeb.Open(pfad) || !gaeb.ReadHeader(kopf)) {
        // Missing, cut or no bill: the reader says what is wrong with it.
        AfxMessageBox(CMassenErmittlung::GaebFehler(UxString(pfad), gaeb.Error()), MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    platform::GaebRecord satz;
    // Every record is read into the same variable and dropped; the loop exists only to step
    // through the file.
    while (gaeb.NextRecord(satz)) {
    }
    gaeb.Close();
    return true;
}
