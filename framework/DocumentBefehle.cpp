// The document's commands that route to the property sheet, the options and the tree's
// element exchange, and the RTF report with its viewer.
#include "framework/AppBasis.h"
#include "framework/BerichtDialog.h"
#include "framework/DocumentBasis.h"
#include "framework/ListViewBasis.h"
#include "framework/MainFrameBasis.h"
#include "framework/OptionenSheet.h"
#include "framework/TreeViewBasis.h"
#include "model/container/TarveloObjekt.h"
#include "model/objects/Allgemein.h"
#include "model/objects/Fehler.h"
#include "model/objects/TextElement.h"
#include "model/objects/Objekt.h"
#include "model/objects/ObjektListe.h"
#include "model/objects/RtfFile.h"
#include "model/rain/Bemessungsregen.h"
#include "platform/DateiDaneben.h"
#include "platform/Exception.h"
#include "platform/File.h"
#include "platform/UiServices.h"
#include "platform/ui/QtText.h"

#include <QDir>
#include <QProcess>
#include <QStringList>

#include <filesystem>
#include <memory>

namespace {

// The starter sits in a function-local static, so it is built on first use and shared by every
// document. While it is empty, StarteViewer starts a real process.
CDocumentBasis::ProgrammStarter& Starter()
{
    static CDocumentBasis::ProgrammStarter starter;
    return starter;
}

// Null when the document has no template, the template has no frame, or the frame is of another
// class, so the callers test the result before they use it.
CMainFrameBasis* Rahmen(const CDocumentBasis* doc)
{
    return dynamic_cast<CMainFrameBasis*>(doc->GetDocTemplate() ? doc->GetDocTemplate()->GetFrame() : nullptr);
}

} // namespace

// The handlers capture this and may run only while the document lives. The options command is
// greyed by the same HatOptionen test that OnProjektOptionen makes again when it runs.
void CDocumentBasis::RegistriereBefehle()
{
    OnCommand(ID_BERICHT_SAVE, [this] { OnBerichtSave(); });
    OnCommand(ID_PROJECT_FIRMENDATEN, [this] { OnProjectFirmendaten(); });
    OnCommand(ID_PROJECT_PROJEKTDATEN, [this] { OnProjectProjektdaten(); });
    OnCommand(ID_EDIT_REGEN, [this] { OnEditRegen(); });
    OnCommand(ID_PROJEKT_OPTIONEN, [this] { OnProjektOptionen(); });
    OnCommand(ID_ELEMENT_EXPORT_BIN, [this] { OnElementExportBin(); });
    OnCommand(ID_ELEMENT_EXPORT_CSV, [this] { OnElementExportCsv(); });
    OnCommand(ID_ELEMENT_IMPORT, [this] { OnElementImport(); });
    OnUpdateCommand(ID_PROJEKT_OPTIONEN, [this](CCmdUI* ui) { ui->Enable(HatOptionen()); });
    OnUpdateCommand(ID_ELEMENT_EXPORT_BIN, [](CCmdUI* ui) { ui->Enable(true); });
    OnUpdateCommand(ID_ELEMENT_EXPORT_CSV, [](CCmdUI* ui) { ui->Enable(true); });
}

// ---- Project-level records ----

void CDocumentBasis::OnProjectFirmendaten()
{
    CMainFrameBasis* frame = Rahmen(this);
    // The record counts only when the system also has its pAllgemein. Otherwise the name stays
    // empty and the code falls back to 93, the number that also selects the record in
    // OpenPropertyDialog.
    CObjekt* satz = m_pSystem && m_pSystem->pAllgemein ? static_cast<CObjekt*>(m_pSystem->pFirmendaten) : nullptr;
    UxString name = satz ? satz->getName() : UxString();
    const int code = satz ? satz->GetImageID() : 93;
    // Runs before the frame is tested, so the item changes even where no property dialog can open.
    ChangeItem(4, code, code, name);
    if (frame) frame->OpenPropertyDialog(m_pSystem, 93, name);
}

void CDocumentBasis::OnProjectProjektdaten()
{
    CMainFrameBasis* frame = Rahmen(this);
    CObjekt* satz = m_pSystem && m_pSystem->pAllgemein ? static_cast<CObjekt*>(m_pSystem->pProjektdaten) : nullptr;
    UxString name = satz ? satz->getName() : UxString();
    const int code = satz ? satz->GetImageID() : 94;
    ChangeItem(4, code, code, name);
    if (frame) frame->OpenPropertyDialog(m_pSystem, 94, name);
}

// Unlike the two record commands above, this one has no fallback: without a design rain nothing
// changes and nothing opens. The item takes its code from the record, while the dialog gets the
// fixed 98.
void CDocumentBasis::OnEditRegen()
{
    if (!m_pSystem || !m_pSystem->pBemessungsregen) return;
    CObjekt* regen = m_pSystem->pBemessungsregen;
    UxString name = regen->getName();
    const int code = regen->GetImageID();
    ChangeItem(4, code, code, name);
    if (CMainFrameBasis* frame = Rahmen(this)) frame->OpenPropertyDialog(m_pSystem, 98, name);
}

// The caller owns the returned sheet; ZeigeOptionen puts it into a unique_ptr. CopyFromSystem runs
// here, so that the sheet holds the model's values before it is shown.
COptionenPropSheetBasis* CDocumentBasis::OpenOptionenPropSheet(int iStartPage)
{
    auto* sheet = new COptionenPropSheetBasis(IDS_OPTIONEN, AfxGetMainWnd(), static_cast<UINT>(iStartPage), this);
    sheet->CopyFromSystem();
    return sheet;
}

int CDocumentBasis::ZeigeOptionen(int iStartPage)
{
    std::unique_ptr<COptionenPropSheetBasis> sheet(OpenOptionenPropSheet(iStartPage));
    if (!sheet)
        return IDCANCEL;
    const int antwort = sheet->DoModal();
    // The sheet works on copies, and only OK writes them back. Marking the document as modified
    // and refreshing the views is left to the caller, which learns the answer from the return
    // value.
    if (antwort == IDOK)
        sheet->CopyToSystem();
    return antwort;
}

// Only OK marks the document and refreshes the views; the null sender leaves no view out. InitZeit
// runs after Cancel as well.
void CDocumentBasis::OnProjektOptionen()
{
    if (!HatOptionen()) return;
    if (ZeigeOptionen(0) == IDOK) {
        SetModifiedFlag(true);
        UpdateAllViews(nullptr, 0, nullptr);
    }
    // The settings may have changed the simulation time.
    if (m_pSystem) m_pSystem->InitZeit();
}

// ---- Element exchange ----

namespace {

// ExportObjekt takes no arguments, so the format travels in the document and the object in the
// list view's marked objects. Both have to be set before the call. The format is stored first and
// stays set even when the selected name finds no object.
void ExportiereAuswahl(CDocumentBasis* doc, int format)
{
    doc->m_iExportFormat = format;
    CTarveloObjekt* system = doc->GetTarveloObjekt();
    CObjekt* objekt = system && system->Objektliste ? system->Objektliste->find(doc->GetSelectedName()) : nullptr;
    if (!objekt) return;
    CMainFrameBasis* frame = Rahmen(doc);
    auto* liste = frame ? dynamic_cast<CListViewBasis*>(frame->GetListView()) : nullptr;
    CTreeViewBasis* baum = doc->BaumAnsicht();
    if (!liste || !baum) return;
    // Emptying the list first makes the selected object the only one marked; marks the user had
    // set in the list view are gone afterwards.
    liste->GetMarkierteObjekte().RemoveAll();
    liste->GetMarkierteObjekte().AddTail(objekt);
    baum->ExportObjekt();
}

} // namespace

void CDocumentBasis::OnElementExportBin() { ExportiereAuswahl(this, 0); }

void CDocumentBasis::OnElementExportCsv() { ExportiereAuswahl(this, 1); }

void CDocumentBasis::OnElementImport()
{
    if (CTreeViewBasis* baum = BaumAnsicht()) baum->ImportObjekt();
}

// ---- RTF report ----

CString CDocumentBasis::AusgabeVorschlag(const char* extension) const
{
    CString pfad = GetPathName();
    if (pfad.IsEmpty()) {
        // A model without a file: its files go into the folder last used, else the user's
        // home folder, never into wherever the program was started.
        CString ordner = m_pApp ? CString(m_pApp->m_strInitialDir) : CString();
        if (ordner.IsEmpty()) ordner = FromQString(QDir::homePath());
        CString name;
        name.LoadString(IDS_UNBEKANNT);
        // filePath puts a separator between folder and name only where one is needed: "/home/u"
        // and "Netz" give "/home/u/Netz".
        pfad = FromQString(QDir(ToQString(ordner)).filePath(ToQString(name)));
    }
    UxFilename datei(pfad);
    datei.newExtension(extension);
    return datei;
}

// The steps depend on each other: the suggestion is stored before the dialog is built, the name is
// read back after OK, and the viewer starts only for a report that was written completely.
void CDocumentBasis::OnBerichtSave()
{
    if (!m_pSystem) {
        AfxMessageBox(IDS_KEIN_PROJEKT, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    m_reportFile = UxFilename(BerichtVorschlag());
    CBerichtDialog dialog(this, m_pSystem);
    if (dialog.DoModal() != IDOK) return;
    // Read only now, because the dialog was given the document and may have set another file in
    // m_reportFile.
    const CString datei = m_reportFile;
    if (!SchreibeBericht(datei)) return;
    BerichtGeschrieben();
    if (m_bViewerAuto) StarteViewer(datei);
}

// False covers a missing system, an empty name, a file that was not opened and both kinds of write
// error. The errors are shown here, so the caller just stops.
bool CDocumentBasis::SchreibeBericht(const CString& datei)
{
    if (!m_pSystem || datei.IsEmpty()) return false;
    UxString name = datei;
    CRtfFile rtf(name);
    try {
        // Opening asks before an existing file is overwritten.
        if (!rtf.OeffneDatei()) return false;
        m_pSystem->SchreibeBericht(&rtf);
        rtf.SchliesseDatei();
    } catch (CFehler& fehler) {
        fehler.Behandlung();
        return false;
    } catch (const CFileException& e) {
        // The reason goes on a second line below the file name, and only when the platform has a
        // text for the error code; otherwise the message carries the name alone.
        if (const CString grund = platform::DateiFehlerGrund(static_cast<int>(e.m_lOsError)); !grund.IsEmpty())
            name += UxString(CString("\n") + grund);
        CFehler(0, FEHLER_SCHREIBEN, name).Behandlung();
        return false;
    }
    return true;
}

// Entry 0 is the program and entry 1 the report; StarteViewer and ViewerBefehlszeile both build on
// this order. An empty viewer stands for xdg-open.
std::vector<std::string> CDocumentBasis::ViewerArgumente(const CString& viewer, const CString& datei)
{
    std::string programm = viewer.IsEmpty() ? std::string("xdg-open") : platform::NativePath(static_cast<const char*>(viewer));
    std::error_code ec;
    // A relative name is resolved against the current folder: "b.rtf" in "/home/u" becomes
    // "/home/u/b.rtf". The file need not exist for this. If resolving fails, the error code is set
    // instead of an exception thrown, and the name is passed on as given.
    const std::filesystem::path bericht = std::filesystem::absolute(platform::NativePath(static_cast<const char*>(datei)), ec);
    return {programm, ec ? platform::NativePath(static_cast<const char*>(datei)) : bericht.string()};
}

// Joins the arguments as one line of text, such as "xdg-open" "/home/u/b.rtf" with each part in
// quotes. StarteViewer does not use this line; it passes the list itself.
CString CDocumentBasis::ViewerBefehlszeile(const CString& viewer, const CString& datei)
{
    const std::vector<std::string> argumente = ViewerArgumente(viewer, datei);
    CString zeile;
    for (const std::string& a : argumente) {
        if (!zeile.IsEmpty()) zeile += " ";
        zeile += "\"" + FromQString(QString::fromStdString(a)) + "\"";
    }
    return zeile;
}

// Takes effect for the whole process, not for this document alone. Passing an empty starter brings
// back the start through QProcess.
void CDocumentBasis::SetProgrammStarter(ProgrammStarter starter) { Starter() = std::move(starter); }

bool CDocumentBasis::StarteViewer(const CString& datei)
{
    const std::vector<std::string> argumente = ViewerArgumente(m_viewerPath, datei);
    bool gestartet = false;
    if (Starter()) {
        gestartet = Starter()(argumente);
    } else {
        QStringList rest;
        // Counts from 1 because startDetached takes the program separately from its arguments.
        for (size_t i = 1; i < argumente.size(); ++i) rest << QString::fromStdString(argumente[i]);
        // Returns as soon as the process runs, and the viewer may outlive this program. True
        // therefore says only that it started, not that it could show the report.
        gestartet = QProcess::startDetached(QString::fromStdString(argumente[0]), rest);
    }
    if (gestartet) return true;
    CString text;
    text.LoadString(IDS_VIEWER_FEHLT);
    // The message names the program that was tried, so an empty setting has to be shown as
    // xdg-open here too.
    text.Replace("%1", m_viewerPath.IsEmpty() ? CString("xdg-open") : CString(m_viewerPath));
    AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
    return false;
}
