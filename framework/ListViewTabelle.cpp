// The table's clipboard (copy and paste of the shown table) and its commands on the
// selected rows (delete, export).
#include "framework/DocumentBasis.h"
#include "framework/ListViewBasis.h"
#include "framework/MainFrameBasis.h"
#include "framework/TreeViewBasis.h"
#include "model/container/TarveloObjekt.h"
#include "model/flow/Abfluss.h"
#include "model/objects/Fehler.h"
#include "model/objects/JaAlleFrage.h"
#include "model/objects/ListenInfo.h"
#include "model/objects/Kodes.h"
#include "model/objects/Objekt.h"
#include "model/objects/ObjektListe.h"
#include "platform/UiServices.h"

#include <algorithm>
#include <string>

namespace {

// Turns the shown table into text with ';' after every cell and reads such text back into the
// model. The copy side quotes cells in Zelle and the paste side undoes that in ZerlegeTabelle, so
// the two must change together. A paste runs from the clipboard through the parser to a check of
// the title line, and only then touches objects, row by row, with rejected rows and values
// collected and reported at the end. Delete and export both start from ListeAufbauen, which
// refills m_markierteObjekte from the selected rows.
constexpr UINT IDS_NEU_EINFUEGEN = 1179801;
constexpr UINT IDS_FORMAT_FEHLT = 1179802;
constexpr UINT IDS_TYP_NICHT_EINFUEGEN = 1179803;
constexpr UINT IDS_NAME_ANDERER_ART = 1179804;
constexpr UINT IDS_WERTE_ABGELEHNT = 1179805;
constexpr UINT IDS_ABLAGE_FEHLER = 1179806;
// Lines of a report box beyond which the rest is only counted.
constexpr size_t kMeldungZeilen = 15;

CString text(UINT id)
{
    CString s;
    s.LoadString(id);
    return s;
}

// A cell as the clipboard carries it: quoted when it holds a separator, quote or line break.
CString Zelle(const CString& wert)
{
    // Inner quotes are doubled, so 5" Rohr becomes "5"" Rohr" with the outer quotes added. A cell
    // without special characters, the empty one included, goes out unchanged.
    const std::string& s = wert.str();
    if (s.find_first_of(";\"\r\n") == std::string::npos) return wert;
    std::string q = "\"";
    for (char c : s) {
        if (c == '"') q += '"';
        q += c;
    }
    q += '"';
    return CString(q.c_str());
}

// An empty list shows no box, so callers need not check. With 18 lines the box holds the heading,
// the first 15 and then "... (3)".
void Melde(UINT kopfId, const std::vector<CString>& zeilen)
{
    if (zeilen.empty()) return;
    CString meldung = text(kopfId);
    for (size_t i = 0; i < zeilen.size() && i < kMeldungZeilen; ++i) meldung += "\n" + zeilen[i];
    if (zeilen.size() > kMeldungZeilen) {
        CString rest;
        rest.Format("\n... (%d)", static_cast<int>(zeilen.size() - kMeldungZeilen));
        meldung += rest;
    }
    AfxMessageBox(meldung, MB_OK | MB_ICONEXCLAMATION);
}

} // namespace

// Several command ids share one handler. The handlers capture this, so they must not be called
// after the view is gone.
void CListViewBasis::RegistriereTabellenBefehle()
{
    OnCommand(ID_TABELLE_KOPIEREN, [this] { OnAnsichtTabelleKopieren(); });
    OnCommand(ID_TABELLE_KOPIEREN_MENU, [this] { OnAnsichtTabelleKopieren(); });
    OnCommand(ID_TABELLE_EINFUEGEN, [this] { OnAnsichtTabelleEinfuegen(); });
    OnCommand(ID_TABELLE_EINFUEGEN_2, [this] { OnAnsichtTabelleEinfuegen(); });
    // Asked on every idle pass: it never shows a box.
    OnUpdateCommand(ID_TABELLE_EINFUEGEN, [](CCmdUI* ui) { ui->Enable(IsCsvClipboardFormatAvailable()); });
    OnCommand(ID_ELEMENT_LOESCHEN, [this] { OnElementLoeschen(); });
    // The toolbar's and the context menu's table options and permanent sort.
    OnCommand(ID_TABELLE_OPTIONEN, [this] { OnAnsichtOptionen(); });
    OnCommand(ID_TABELLE_OPTIONEN_MENU, [this] { OnAnsichtOptionen(); });
    // The ids of this range share one handler, which gets the id to tell them apart.
    OnCommandRange(11727, 11736, [this](UINT id) { OnPopupCommand(id); });
    OnCommand(ID_TABELLE_SORTIEREN, [this] { OnAnsichtTabelleSortieren(); });
    OnCommand(ID_TABELLE_SORTIEREN_MENU, [this] { OnAnsichtTabelleSortieren(); });
    OnCommand(ID_ELEMENT_EXPORT_BIN, [this] { OnElementExport(0); });
    OnCommand(ID_ELEMENT_EXPORT_CSV, [this] { OnElementExport(1); });
}

// ---- Copy ----

CString CListViewBasis::TabellenText()
{
    // The titles come from the table's field descriptions, the rows from the list control as it
    // displays them, in its current row order. Both must cover the same columns, because the paste
    // matches cells to fields by position alone. Without a list or table the text stays empty.
    CString ausgabe;
    if (!m_list || !m_pTabelle) return ausgabe;
    CFeldInfo* felder = m_pTabelle->GetFeldInfo();
    for (int i = 0; i < m_pTabelle->GetSpalten(); ++i)
        if (felder[i].bAnzeigen) ausgabe += Zelle(felder[i].sText) + ";";
    ausgabe += "\n";
    const int spalten = m_list->GetColumnCount();
    for (int zeile = 0; zeile < m_list->GetItemCount(); ++zeile) {
        for (int spalte = 0; spalte < spalten; ++spalte) ausgabe += Zelle(m_list->GetItemText(zeile, spalte)) + ";";
        ausgabe += "\n";
    }
    return ausgabe;
}

void CListViewBasis::OnAnsichtTabelleKopieren()
{
    if (!GetDocument()) return;
    const CString tabelle = TabellenText();
    // Spreadsheets take the plain text; the program's own paste finds its format.
    const std::vector<platform::ClipboardItem> inhalt = {{kCsvFormat, tabelle.str()},
                                                         {platform::kClipboardText, tabelle.str()}};
    platform::UiServices* ui = platform::GetUiServices();
    if (!ui || !ui->SetClipboard(inhalt)) AfxMessageBox(text(IDS_ABLAGE_FEHLER), MB_OK | MB_ICONEXCLAMATION);
}

// ---- Paste ----

bool CListViewBasis::IsCsvClipboardFormatAvailable()
{
    // There is no cheaper test here than fetching the block itself; the data is dropped again.
    platform::UiServices* ui = platform::GetUiServices();
    std::string daten;
    return ui && ui->GetClipboard(kCsvFormat, daten);
}

bool CListViewBasis::KannEinfuegen(int listenTyp)
{
    // The list types whose tables accept a paste. TabelleEinfuegen treats 12, 33 and 39 specially,
    // and those branches are reached only while the numbers stand here.
    static constexpr int arten[] = {6,  7,  8,  9,  12, 14, 16, 21, 22, 28, 29, 33,  38,  39,
                                    42, 43, 44, 45, 47, 48, 49, 53, 56, 73, 102, 112, 153};
    return std::find(std::begin(arten), std::end(arten), listenTyp) != std::end(arten);
}

// Walks the text once, character by character. The line a;"b;c"; gives the two cells a and b;c,
// and a;;b gives three with an empty one in the middle. Blank lines give no row, so each returned
// row has at least one cell, which TabelleEinfuegen relies on when it calls front().
std::vector<std::vector<CString>> CListViewBasis::ZerlegeTabelle(const CString& eingabe)
{
    std::vector<std::vector<CString>> zeilen;
    const std::string& s = eingabe.str();
    std::vector<CString> zeile;
    std::string zelle;
    // Marks a cell opened by a quote, so that "" at the end of a line still counts as an empty
    // cell although zelle holds nothing.
    bool zelleBegonnen = false;
    size_t i = 0;
    auto zeileEnde = [&] {
        // Every cell the copy writes ends with ';': what follows the last one is a cell only
        // when it holds something.
        if (zelleBegonnen || !zelle.empty()) zeile.emplace_back(zelle.c_str());
        if (!zeile.empty()) zeilen.push_back(std::move(zeile));
        // After the move the vector's content is unspecified; clearing makes it a defined empty
        // row again.
        zeile.clear();
        zelle.clear();
        zelleBegonnen = false;
    };
    while (i < s.size()) {
        const char c = s[i];
        // A quote opens a cell only as its first character. Later in an unquoted cell, as in 5"x,
        // it is ordinary text.
        if (c == '"' && zelle.empty() && !zelleBegonnen) {
            // A quoted cell: separators and line breaks inside belong to it, "" is a quote.
            zelleBegonnen = true;
            ++i;
            // A quoted cell with no closing quote runs to the end of the input. Text between the
            // closing quote and the next ';' is appended to the cell.
            while (i < s.size()) {
                if (s[i] == '"') {
                    if (i + 1 < s.size() && s[i + 1] == '"') {
                        zelle += '"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                zelle += s[i++];
            }
            continue;
        }
        if (c == ';') {
            zeile.emplace_back(zelle.c_str());
            zelle.clear();
            zelleBegonnen = false;
            ++i;
            continue;
        }
        // Skips the '\r' of a "\r\n" pair so that the '\n' ends the line; a lone '\r' ends one
        // too.
        if (c == '\r' && i + 1 < s.size() && s[i + 1] == '\n') {
            ++i;
            continue;
        }
        if (c == '\n' || c == '\r') {
            zeileEnde();
            ++i;
            continue;
        }
        zelle += c;
        ++i;
    }
    // Takes in a last line without a line break; after a final break it adds nothing.
    zeileEnde();
    return zeilen;
}

void CListViewBasis::OnAnsichtTabelleEinfuegen()
{
    if (!m_pListe) return;
    platform::UiServices* ui = platform::GetUiServices();
    std::string daten;
    // Only the program's own format is read, so plain text put there by another program leads to
    // the message.
    if (!ui || !ui->GetClipboard(kCsvFormat, daten)) {
        AfxMessageBox(text(IDS_FORMAT_FEHLT), MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    // The block may end in its NUL.
    if (const size_t nul = daten.find('\0'); nul != std::string::npos) daten.resize(nul);
    TabelleEinfuegen(CString(daten.c_str()));
}

// Nothing is changed until the list type and the title line have passed. From then on each row
// takes effect at once and there is no rollback: a cancel or an error keeps the rows already
// applied.
void CListViewBasis::TabelleEinfuegen(const CString& eingabe)
{
    CDocumentBasis* doc = GetDocument();
    CTarveloObjekt* system = doc ? doc->GetTarveloObjekt() : nullptr;
    if (!m_pListe || !m_pTabelle || !system) return;
    const int art = m_pListe->GetTyp();
    if (!KannEinfuegen(art)) {
        AfxMessageBox(text(IDS_TYP_NICHT_EINFUEGEN), MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    const std::vector<std::vector<CString>> tabelle = ZerlegeTabelle(eingabe);
    if (tabelle.empty()) return;

    // The title line names the shown columns in their order; fewer names pass.
    std::vector<int> gezeigt;
    CFeldInfo* felder = m_pTabelle->GetFeldInfo();
    for (int i = 0; i < m_pTabelle->GetSpalten(); ++i)
        if (felder[i].bAnzeigen) gezeigt.push_back(i);
    const std::vector<CString>& titel = tabelle.front();
    // The titles must equal the start of the shown columns. With Name, A, B shown, Name;A; passes
    // and Name;B; is refused.
    bool passt = titel.size() <= gezeigt.size();
    for (size_t i = 0; passt && i < titel.size(); ++i) passt = titel[i] == felder[gezeigt[i]].sText;
    if (!passt) {
        AfxMessageBox(IDS_FELDER_NICHT_IDENTISCH, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    // Field 0 is the name, which is taken from the row's first cell, so only the other shown
    // fields receive values. With fields 0, 2 and 3 shown this holds {2, 3}, and cell 1 of a row
    // goes to field 2.
    std::vector<int> wertFelder;
    for (int f : gezeigt)
        if (f >= 1) wertFelder.push_back(f);

    const int tabelleNr = iTabelleAktivAktuell;
    bool alle = false;
    bool geaendert = false;
    bool abgebrochen = false;
    // The answer given for the missing row before ("Ja" or "Nein"); at first none: skip.
    bool neuAnlegen = false;
    std::vector<CString> namenVergeben;
    std::vector<CString> abgelehnt;
    // Row 0 is the title line.
    for (size_t z = 1; z < tabelle.size() && !abgebrochen; ++z) {
        const std::vector<CString>& zeile = tabelle[z];
        UxString name = zeile.front();
        name.Trim();
        if (name.IsEmpty()) continue;
        // A row whose name is already in this list changes that object. If two rows carry the same
        // name, the later values win.
        CObjekt* objekt = m_pListe->find(name);
        if (!objekt) {
            // A name of another kind of element would give the row to a renamed new object.
            if (system->Objektliste && system->Objektliste->find(name)) {
                namenVergeben.push_back(name);
                continue;
            }
            if (!alle) {
                const int antwort = JaAlleFrage(text(IDS_NEU_EINFUEGEN), AfxGetMainWnd());
                if (antwort == IDABBRECHEN) {
                    abgebrochen = true;
                    break;
                }
                if (antwort == IDJA || antwort == IDNEIN) neuAnlegen = antwort == IDJA;
                // "Ja, alle" creates this row too, even after an earlier "Nein", since neuAnlegen
                // is not consulted on this branch.
                if (antwort == IDJAALLE) alle = true;
                // Closed without an answer: this row gets the answer the row before got.
                else if (!neuAnlegen) continue;
            }
            // The list knows which class its elements have, so the paste needs no switch over the
            // types. If no CObjekt comes out, the row is dropped without a message.
            const CRuntimeClass* klasse = m_pListe->GetRuntimeClass();
            CObject* neu = klasse ? klasse->CreateObject() : nullptr;
            objekt = dynamic_cast<CObjekt*>(neu);
            if (!objekt) {
                delete neu;
                continue;
            }
            try {
                objekt->EinfuegeInListe(system);
                objekt->Init2();
                objekt->Umbenennen(name);
            } catch (CFehler& fehler) {
                // No name left: the rows before stay applied, the paste ends here.
                objekt->LoescheAusListe();
                // Deleted only after it was taken out of the list, which would otherwise keep a
                // pointer to freed memory.
                delete objekt;
                fehler.Behandlung();
                // Leaves the row loop with abgebrochen still false, so the reports, the rebuilding
                // and the refresh below still run for the rows applied before.
                break;
            }
            geaendert = true;
        }
        // A short row leaves its remaining fields untouched; cells beyond the shown fields are
        // ignored.
        for (size_t c = 1; c < zeile.size() && c - 1 < wertFelder.size(); ++c) {
            const int feld = wertFelder[c - 1];
            // For type 39 the calls name CAbfluss explicitly, which bypasses virtual dispatch:
            // CAbfluss's own version runs even if the object's class overrides it.
            auto* abfluss = art == 39 ? dynamic_cast<CAbfluss*>(objekt) : nullptr;
            const UxString vorher = abfluss ? abfluss->CAbfluss::GetTabellenText(tabelleNr, feld)
                                            : objekt->GetTabellenText(tabelleNr, feld);
            int ok = 0;
            // A code outside its field's set is refused like any other value the cell cannot take.
            const bool kodes = KodesBewahren(*objekt, [&] {
                ok = abfluss ? abfluss->CAbfluss::SetTabellenText(zeile[c], tabelleNr, feld)
                             : objekt->SetTabellenText(zeile[c], tabelleNr, feld);
            });
            if (!kodes) ok = 0;
            // Read back after the write so that only a visible difference marks the document as
            // changed; pasting an unchanged table over itself does not.
            const UxString nachher = abfluss ? abfluss->CAbfluss::GetTabellenText(tabelleNr, feld)
                                             : objekt->GetTabellenText(tabelleNr, feld);
            if (nachher != vorher) geaendert = true;
            // A refused value does not stop the row; its other cells are still written.
            if (!ok) abgelehnt.push_back(name + ": " + felder[feld].sText + " = " + zeile[c]);
        }
    }
    Melde(IDS_NAME_ANDERER_ART, namenVergeben);
    Melde(IDS_WERTE_ABGELEHNT, abgelehnt);
    if (abgebrochen) {
        if (geaendert) doc->SetModifiedFlag(true);
        return;
    }
    // The curves are rebuilt for the whole list, not just for the pasted rows.
    if (art == 12 && system->BodenListe)
        for (CObjekt* boden : *system->BodenListe) boden->KennlinienAufbauen();
    if (art == 33) system->RegenschreiberABP();
    if (CMainFrameBasis* frame = GetMainFrame())
        if (auto* baum = dynamic_cast<CTreeViewBasis*>(frame->GetTreeView())) baum->PopulateTree();
    ShowData(1);
    if (geaendert) doc->SetModifiedFlag(true);
}

// ---- Marked rows ----

void CListViewBasis::ListeAufbauen()
{
    CDocumentBasis* doc = GetDocument();
    CTarveloObjekt* system = doc ? doc->GetTarveloObjekt() : nullptr;
    if (!system) return;
    // Emptied before the next check, so a view without a list ends with no marked objects instead
    // of the previous selection.
    m_markierteObjekte.RemoveAll();
    if (!m_list || !system->Objektliste) return;
    std::vector<int> zeilen = m_list->GetSelectedItems();
    // Puts the marked objects in the table's order from top to bottom, whatever order the control
    // reports the selection in.
    std::sort(zeilen.begin(), zeilen.end());
    for (int zeile : zeilen)
        if (CObjekt* objekt = system->Objektliste->find(GetSelectedName(zeile))) m_markierteObjekte.AddTail(objekt);
}

void CListViewBasis::OnElementLoeschen()
{
    ListeAufbauen();
    CMainFrameBasis* frame = GetMainFrame();
    auto* baum = frame ? dynamic_cast<CTreeViewBasis*>(frame->GetTreeView()) : nullptr;
    CDocumentBasis* doc = GetDocument();
    if (!baum || !doc || !doc->GetTarveloObjekt()) return;
    // By name: a deletion may take other marked objects with it.
    std::vector<UxString> namen;
    for (CObjekt* objekt : m_markierteObjekte) namen.push_back(objekt->getName());
    m_markierteObjekte.RemoveAll();
    bool alle = false;
    // Works from the bottom row up: with A, B and C selected the questions come for C, B, A.
    for (auto it = namen.rbegin(); it != namen.rend(); ++it) {
        const UxString& name = *it;
        CTarveloObjekt* system = doc->GetTarveloObjekt();
        // The system and the object are looked up afresh each time, so a name that went with an
        // earlier deletion is passed over without a question.
        if (!system || !system->Objektliste || !system->Objektliste->find(name)) continue;
        if (!alle) {
            const int antwort = JaAlleFrage(baum->LoeschFrage(name), AfxGetMainWnd());
            // Cancelling ends the loop, but what was already deleted stays deleted. Any answer
            // other than the two kinds of yes keeps just this object.
            if (antwort == IDABBRECHEN) break;
            if (antwort != IDJA && antwort != IDJAALLE) continue;
            if (antwort == IDJAALLE) alle = true;
        }
        baum->DeleteObjekt(name, 0);
    }
}

void CListViewBasis::OnElementExport(int format)
{
    ListeAufbauen();
    CDocumentBasis* doc = GetDocument();
    CMainFrameBasis* frame = GetMainFrame();
    auto* baum = frame ? dynamic_cast<CTreeViewBasis*>(frame->GetTreeView()) : nullptr;
    if (!doc || !baum) return;
    // ExportObjekt takes no argument, so the format, 0 for the binary command and 1 for CSV, has
    // to be in the document before the call.
    doc->m_iExportFormat = format;
    baum->ExportObjekt();
}
