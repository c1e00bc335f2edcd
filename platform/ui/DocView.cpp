/*
 * Implements a document/view framework for one open document: a template builds the document and
 * its frame from factories, the document loads and saves itself through an archive, and views show
 * it and pass on commands. Opening starts in the template, which offers to save the old document,
 * makes whatever is missing, lets the document read the file and then has the frame initialise the
 * views. View and document point at each other, and AddView and RemoveView keep both sides in
 * step. The modified flag does double duty: besides unsaved changes, it tells the template whether
 * a failed load had already thrown away the old contents. Teardown runs frame first, then
 * document.
 */
#include "platform/ui/DocView.h"

#include "platform/Archive.h"
#include "platform/DateiDaneben.h"
#include "platform/Exception.h"
#include "platform/File.h"
#include "platform/UiServices.h"
#include "platform/ui/FileDialog.h"
#include "platform/ui/FrameWnd.h"
#include "platform/ui/QtUiServices.h"
#include "platform/ui/WinApp.h"

#include <QApplication>
#include <QWidget>

#include <algorithm>

namespace {

CString loadString(UINT id)
{
    CString text;
    text.LoadString(id);
    return text;
}

// The last part of a path, with its extension.
CString fileTitle(const CString& path)
{
    // The later of the two separators wins, so mixed paths work: in "a\b/c.txt" they stand at 1
    // and 3, and the result is "c.txt". With no separator both searches give -1 and the whole text
    // is returned.
    int slash = std::max(path.ReverseFind('/'), path.ReverseFind('\\'));
    return path.Mid(slash + 1);
}

} // namespace

// ---------------------------------------------------------------------------- CView

CView::CView() = default;

CView::~CView()
{
    if (m_pDocument) m_pDocument->RemoveView(this);
    delete widget_.data();
}

// The widget is made before the view joins the document, so a failed CreateWidget leaves no
// half-built view in the document's list.
bool CView::Create(QWidget* parent, CFrameWnd* frame, CCreateContext* context)
{
    frame_ = frame;
    widget_ = CreateWidget(parent);
    if (!widget_) return false;
    if (context && context->m_pCurrentDoc) context->m_pCurrentDoc->AddView(this);
    // A click or Tab into a view makes it the frame's active view, which gets the commands
    // of the toolbars and menus first.
    QObject::connect(qApp, &QApplication::focusChanged, widget_, [this](QWidget*, QWidget* jetzt) {
        // Focus leaving the application arrives as a null widget and keeps the active view. Focus
        // on a child of the view's widget counts as focus in the view. The widget is the
        // connection's context object, so the connection ends with it.
        if (!jetzt || !frame_ || frame_->GetActiveView() == this || !widget_) return;
        if (jetzt == widget_ || widget_->isAncestorOf(jetzt)) frame_->SetActiveView(this);
    });
    return true;
}

// RemoveView clears m_pDocument, so the destructor, which repeats these steps, doesn't leave the
// document a second time.
void CView::DestroyWindow()
{
    if (m_pDocument) m_pDocument->RemoveView(this);
    delete widget_.data();
}

void CView::OnInitialUpdate() { OnUpdate(nullptr, 0, nullptr); }

void CView::OnUpdate(CView*, LPARAM, CObject*)
{
    if (widget_) widget_->update();
}

void CView::OnActivateView(bool activate, CView*, CView*)
{
    if (activate && widget_) widget_->setFocus();
}

// The view's own handlers come first and the document's second, so a view can override a command
// such as Save.
bool CView::OnCmdMsg(UINT id, CCmdUI* cmdUI)
{
    if (CCmdTarget::OnCmdMsg(id, cmdUI)) return true;
    return m_pDocument && m_pDocument->OnCmdMsg(id, cmdUI);
}

QWidget* CView::CreateWidget(QWidget* parent)
{
    auto* widget = new QWidget(parent);
    widget->setBackgroundRole(QPalette::Base);
    widget->setAutoFillBackground(true);
    // Lets both click and Tab give the widget the focus; the focus handler set up in Create
    // depends on that to activate the view.
    widget->setFocusPolicy(Qt::StrongFocus);
    return widget;
}

// ---------------------------------------------------------------------------- CDocument

CDocument::CDocument()
{
    OnCommand(ID_FILE_SAVE, [this] { DoFileSave(); });
    OnCommand(ID_FILE_SAVE_AS, [this] { DoSave(nullptr); });
}

CDocument::~CDocument()
{
    // Views that outlive the document must lose their pointer, or their destructor would call
    // RemoveView on a destroyed object.
    for (CView* view : views_) view->m_pDocument = nullptr;
}

void CDocument::SetTitle(const char* title)
{
    m_strTitle = title ? title : "";
    if (m_pDocTemplate && m_pDocTemplate->GetFrame()) m_pDocTemplate->GetFrame()->OnUpdateFrameTitle();
}

// Sets the title as well, to the file name without its folders; a null or empty path clears both
// and never enters the recent file list.
void CDocument::SetPathName(const char* path, bool addToMRU)
{
    m_strPathName = path ? path : "";
    SetTitle(fileTitle(m_strPathName));
    if (addToMRU && AfxGetApp() && !m_strPathName.IsEmpty()) AfxGetApp()->AddToRecentFileList(m_strPathName);
}

void CDocument::SetModifiedFlag(bool modified) { m_bModified = modified; }

void CDocument::AddView(CView* view)
{
    // Adding a view twice has no effect, so a single RemoveView is enough to drop it.
    if (std::find(views_.begin(), views_.end(), view) != views_.end()) return;
    views_.push_back(view);
    view->m_pDocument = this;
}

void CDocument::RemoveView(CView* view)
{
    auto it = std::find(views_.begin(), views_.end(), view);
    if (it == views_.end()) return;
    views_.erase(it);
    view->m_pDocument = nullptr;
}

// The sender is skipped because it made the change itself; a null sender updates all views. Views
// added during the walk are not called, since the copy doesn't hold them.
void CDocument::UpdateAllViews(CView* sender, LPARAM hint, CObject* pHint)
{
    // A view may replace another while it updates; walk a copy and skip the departed.
    const std::vector<CView*> views = views_;
    for (CView* view : views) {
        if (view == sender) continue;
        // Compares pointers only, so a view already destroyed is never dereferenced.
        if (std::find(views_.begin(), views_.end(), view) == views_.end()) continue;
        view->OnUpdate(sender, hint, pHint);
    }
}

bool CDocument::OnNewDocument()
{
    DeleteContents();
    m_strPathName.Empty();
    SetModifiedFlag(false);
    return true;
}

// A file that can't be opened returns before anything is touched, with contents and modified flag
// as they were. A failure while reading comes after DeleteContents and leaves the flag set.
// OpenDocumentFile tells the two cases apart by that flag.
bool CDocument::OnOpenDocument(const char* path)
{
    CFile file;
    CFileException error;
    if (!file.Open(path, CFile::modeRead | CFile::shareDenyWrite, &error)) {
        ReportSaveLoadException(path, &error, false, AFX_IDP_FAILED_TO_OPEN_DOC);
        return false;
    }
    DeleteContents();
    SetModifiedFlag(true); // dirty while loading
    try {
        CArchive ar(&file, CArchive::load);
        ar.m_strFileName = path;
        Serialize(ar);
        ar.Close();
    } catch (const CException& e) {
        file.Abort();
        DeleteContents();
        // A read the user stopped is no failure to report.
        if (!dynamic_cast<const CAbbruchException*>(&e)) ReportSaveLoadException(path, &e, false, AFX_IDP_FAILED_TO_OPEN_DOC);
        return false;
    }
    SetModifiedFlag(false);
    return true;
}

bool CDocument::OnSaveDocument(const char* path)
{
    // Written beside the old file and renamed over it: a failed save leaves the old one.
    platform::CDateiDaneben datei(path ? path : "");
    // The user chose the file: no message names the one written beside it.
    auto melde = [this, path](const CException& e) {
        if (const auto* f = dynamic_cast<const CFileException*>(&e)) {
            CFileException genannt = *f;
            genannt.m_strFileName = path;
            ReportSaveLoadException(path, &genannt, true, AFX_IDP_FAILED_TO_SAVE_DOC);
        } else {
            ReportSaveLoadException(path, &e, true, AFX_IDP_FAILED_TO_SAVE_DOC);
        }
    };
    CFile file;
    CFileException error;
    if (!file.Open(datei.Neu().c_str(), CFile::modeCreate | CFile::modeWrite, &error)) {
        melde(error);
        return false;
    }
    try {
        CArchive ar(&file, CArchive::store);
        ar.m_strFileName = path;
        Serialize(ar);
        // Archive and file are closed inside the try block, so an error in writing out the last
        // buffered data still counts as a failed save and the old file is not replaced.
        ar.Close();
        file.Close();
    } catch (const CException& e) {
        file.Abort();
        datei.Verwerfen();
        melde(e);
        return false;
    }
    // Only here does the new file take the old one's place; the modified flag is cleared after
    // that, so a failed rename leaves the document marked as unsaved.
    if (!datei.Uebernehmen()) {
        melde(CFileException(CFileException::ErrnoToCause(datei.FehlerNr()), datei.FehlerNr(), CString(path)));
        return false;
    }
    SetModifiedFlag(false);
    return true;
}

void CDocument::OnCloseDocument()
{
    // DestroyWindow makes each view remove itself from views_, which would invalidate an iteration
    // over the list itself; hence the copy.
    const std::vector<CView*> views = views_;
    for (CView* view : views) view->DestroyWindow();
    DeleteContents();
}

void CDocument::DeleteContents() {}

void CDocument::Serialize(CArchive&) {}

// True means the caller may discard the contents: nothing was changed, the user answered No, or
// the save succeeded. Cancel and a failed or cancelled save both give false.
bool CDocument::SaveModified()
{
    if (!IsModified()) return true;
    CString name = m_strPathName.IsEmpty() ? NameOhnePfad() : fileTitle(m_strPathName);
    if (name.IsEmpty()) name = loadString(AFX_IDS_UNTITLED);
    CString prompt = loadString(AFX_IDP_ASK_TO_SAVE);
    prompt.Replace("%1", name);
    switch (AfxMessageBox(prompt, MB_YESNOCANCEL | MB_ICONEXCLAMATION)) {
    case IDCANCEL: return false;
    case IDYES: return DoFileSave();
    default: return true;
    }
}

// An empty path asks the user for a name. With replace the document takes on the new path and
// title; without it, it keeps its old ones.
bool CDocument::DoSave(const char* path, bool replace)
{
    CString newName = path ? path : "";
    if (newName.IsEmpty()) {
        newName = m_strPathName;
        if (replace && newName.IsEmpty()) {
            newName = NameOhnePfad();
            // Example with the extension ".abc": the title "Plan:2" becomes "Plan_2" and is
            // suggested as "Plan_2.abc", while "Plan.ABC" stays as it is because case is ignored.
            newName.Replace(':', '_'); // a title is no path
            CString ext;
            if (m_pDocTemplate && m_pDocTemplate->GetDocString(ext, CSingleDocTemplate::filterExt) && !ext.IsEmpty()
                && newName.Right(ext.GetLength()).CompareNoCase(ext) != 0)
                newName += ext;
        }
        if (!AfxGetApp() || !AfxGetApp()->DoPromptFileName(newName, AFX_IDS_SAVEFILE, false)) return false;
    }
    if (!OnSaveDocument(newName)) return false;
    if (replace) SetPathName(newName);
    return true;
}

bool CDocument::DoFileSave()
{
    return DoSave(m_strPathName.IsEmpty() ? nullptr : static_cast<const char*>(m_strPathName));
}

// The exception's own message has priority; the default text, with the path put in for %1, is used
// only when there is none.
void CDocument::ReportSaveLoadException(const char* path, const CException* e, bool saving, UINT defaultId)
{
    (void)saving;
    CString text;
    if (e) text = e->GetErrorMessage();
    if (text.IsEmpty()) {
        text = loadString(defaultId);
        text.Replace("%1", path ? path : "");
    }
    AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
}

// ---------------------------------------------------------------------------- CSingleDocTemplate

CSingleDocTemplate::CSingleDocTemplate(UINT resourceId, DocFactory document, FrameFactory frame, ViewFactory view)
    : resourceId_(resourceId), newDocument_(std::move(document)), newFrame_(std::move(frame)), newView_(std::move(view))
{
}

CSingleDocTemplate::~CSingleDocTemplate() { CloseAll(); }

void CSingleDocTemplate::CloseAll()
{
    frame_.reset(); // the views go with the frame, before their document
    document_.reset();
}

// The resource string holds fields separated by line breaks. For index 2 in "A\nB\nC", start moves
// from 0 to 2 to 4, no further break is found, and the rest, "C", is returned. Too few fields give
// false; an empty field gives true with an empty text, so callers also check for emptiness.
bool CSingleDocTemplate::GetDocString(CString& text, DocStringIndex index) const
{
    text.Empty();
    CString all;
    if (!all.LoadString(resourceId_)) return false;
    int start = 0;
    for (int i = 0; i < index; ++i) {
        start = all.Find('\n', start);
        if (start < 0) return false;
        ++start;
    }
    int end = all.Find('\n', start);
    text = end < 0 ? all.Mid(start) : all.Mid(start, end - start);
    return true;
}

CString CSingleDocTemplate::GetFilter() const
{
    CString name, ext;
    GetDocString(name, filterName);
    GetDocString(ext, filterExt);
    CString filter;
    // Description and pattern alternate, separated by bars: the extension ".abc" gives the pattern
    // "*.abc". The all-files entry always follows, and its double bar ends the list.
    if (!name.IsEmpty() && !ext.IsEmpty()) filter = name + "|*" + ext + "|";
    CString all;
    all.LoadString(AFX_IDS_ALLFILTER);
    filter += all + "|*.*||";
    return filter;
}

// Makes only what is missing, so later opens reuse the same document and frame. If the frame fails
// to load, the document stays for the next attempt.
bool CSingleDocTemplate::createDocumentAndFrame()
{
    if (!document_) {
        document_ = newDocument_();
        if (!document_) return false;
        document_->m_pDocTemplate = this;
    }
    if (!frame_) {
        frame_ = newFrame_();
        CCreateContext context;
        context.m_pNewViewClass = newView_;
        context.m_pCurrentDoc = document_.get();
        context.m_pNewDocTemplate = this;
        if (!frame_ || !frame_->LoadFrame(resourceId_, &context)) {
            frame_.reset();
            return false;
        }
        if (AfxGetApp() && !AfxGetApp()->m_pMainWnd) AfxGetApp()->m_pMainWnd = frame_.get();
        // Boxes and messages of the model go to the new main window.
        if (auto* ui = dynamic_cast<platform::QtUiServices*>(platform::GetUiServices()); ui && !ui->MainWindow())
            ui->SetMainWindow(frame_.get(), frame_->GetWidget());
    }
    return true;
}

CDocument* CSingleDocTemplate::OpenDocumentFile(const char* path, bool makeVisible)
{
    const bool created = !frame_;
    // Asked before anything changes, so Cancel leaves the open document untouched.
    if (document_ && !created && !document_->SaveModified()) return nullptr;
    if (!createDocumentAndFrame()) {
        AfxMessageBox(AFX_IDP_FAILED_TO_OPEN_DOC);
        return nullptr;
    }
    CDocument* doc = document_.get();
    if (!path || !*path) {
        doc->SetTitle(nullptr);
        if (!doc->OnNewDocument()) return nullptr;
        CString untitled;
        GetDocString(untitled, docName);
        if (untitled.IsEmpty()) untitled.LoadString(AFX_IDS_UNTITLED);
        doc->SetTitle(untitled);
    } else {
        const bool wasModified = doc->IsModified();
        // Cleared so that a set flag after a failed OnOpenDocument can only mean that loading had
        // begun. wasModified keeps the real state, which may be true here if the user declined to
        // save.
        doc->SetModifiedFlag(false);
        if (!doc->OnOpenDocument(path)) {
            // The old contents may be gone; the user gets a new document rather than a broken one.
            if (doc->IsModified() || created) {
                doc->OnNewDocument();
                CString untitled;
                GetDocString(untitled, docName);
                doc->SetTitle(untitled);
                frame_->InitialUpdateFrame(doc, makeVisible);
            } else {
                // The document is as it was, and so are its views: set up afresh, they would
                // lose what they show (a tree's open branches, the chosen object).
                doc->SetModifiedFlag(wasModified);
            }
            return nullptr;
        }
        doc->SetPathName(path);
    }
    // Comes last, so the views are initialised with the contents, title and path already in place.
    frame_->InitialUpdateFrame(doc, makeVisible);
    return doc;
}
