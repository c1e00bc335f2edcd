#pragma once
// The document/view framework of a single-document program: one document, several views
// of it, update hints from the document to the views, the modified flag, and new, open,
// save and save-as. Documents are archives; a save writes a new file beside the old one
// and renames it over the old one, so a failed save loses nothing.
#include "platform/CString.h"
#include "platform/Dc.h"
#include "platform/Wnd.h"
#include "platform/ui/CmdTarget.h"

#include <QPointer>

#include <functional>
#include <memory>
#include <vector>

class CArchive;
class CDocument;
class CFrameWnd;
class CObject;
class CSingleDocTemplate;
class CView;
class QWidget;

// Makes a new view of a class (the view-class argument of the class library's calls).
using ViewFactory = std::function<std::unique_ptr<CView>()>;

template <class V>
ViewFactory ViewClass()
{
    return [] { return std::unique_ptr<CView>(std::make_unique<V>()); };
}

struct CCreateContext {
    ViewFactory m_pNewViewClass;
    CDocument* m_pCurrentDoc = nullptr;
    CSingleDocTemplate* m_pNewDocTemplate = nullptr;
    CFrameWnd* m_pCurrentFrame = nullptr;
};

class CView : public CWnd, public CCmdTarget {
public:
    CView();
    ~CView() override;

    CDocument* GetDocument() const { return m_pDocument; }
    CFrameWnd* GetParentFrame() const { return frame_; }
    // The view's widget; nullptr before Create.
    QWidget* GetWidget() const { return widget_; }

    // Makes the view's widget under parent and joins the context's document.
    bool Create(QWidget* parent, CFrameWnd* frame, CCreateContext* context);
    // Leaves the document and deletes the widget.
    void DestroyWindow();

    // First show after the document is ready; the base calls OnUpdate(nullptr, 0, nullptr).
    virtual void OnInitialUpdate();
    // The document changed; hint and pHint say what (0 and null: everything).
    virtual void OnUpdate(CView* sender, LPARAM hint, CObject* pHint);
    virtual void OnActivateView(bool activate, CView* activateView, CView* deactiveView);

    bool OnCmdMsg(UINT id, CCmdUI* cmdUI) override;

protected:
    // The view's widget; the base makes an empty one.
    virtual QWidget* CreateWidget(QWidget* parent);

    CDocument* m_pDocument = nullptr;

private:
    friend class CDocument;
    CFrameWnd* frame_ = nullptr;
    QPointer<QWidget> widget_;
};

// Texts of the framework's own messages (string table of platform_ui).
inline constexpr UINT AFX_IDS_UNTITLED = 0xE001;
inline constexpr UINT AFX_IDS_SAVEFILE = 0xF000;
inline constexpr UINT AFX_IDS_OPENFILE = 0xF001;
inline constexpr UINT AFX_IDS_ALLFILTER = 0xF002;
inline constexpr UINT AFX_IDP_FAILED_TO_OPEN_DOC = 0xF101;
inline constexpr UINT AFX_IDP_FAILED_TO_SAVE_DOC = 0xF102;
inline constexpr UINT AFX_IDP_ASK_TO_SAVE = 0xF103;

class CDocument : public CCmdTarget {
public:
    CDocument();
    ~CDocument() override;

    const CString& GetTitle() const { return m_strTitle; }
    virtual void SetTitle(const char* title);
    const CString& GetPathName() const { return m_strPathName; }
    // Sets the path and the title from it; with addToMRU the path enters the recent files.
    virtual void SetPathName(const char* path, bool addToMRU = true);

    bool IsModified() const { return m_bModified; }
    virtual void SetModifiedFlag(bool modified = true);

    void AddView(CView* view);
    void RemoveView(CView* view);
    const std::vector<CView*>& GetViews() const { return views_; }
    // Calls OnUpdate of every view but the sender.
    void UpdateAllViews(CView* sender, LPARAM hint = 0, CObject* pHint = nullptr);

    CSingleDocTemplate* GetDocTemplate() const { return m_pDocTemplate; }

    virtual bool OnNewDocument();
    virtual bool OnOpenDocument(const char* path);
    virtual bool OnSaveDocument(const char* path);
    virtual void OnCloseDocument();
    virtual void DeleteContents();
    virtual void Serialize(CArchive& ar);

    // Asks whether to save a modified document; false when the user cancels or the save fails.
    virtual bool SaveModified();
    // Saves under path; with an empty path (or replace and no path yet) asks for one first.
    // With replace the document takes the new path.
    bool DoSave(const char* path, bool replace = true);
    bool DoFileSave();

    // Whether a document survives the loss of its last view.
    bool m_bAutoDelete = true;

protected:
    // Shows why a load or save failed: the exception's message when it has one, else the text
    // of defaultId.
    virtual void ReportSaveLoadException(const char* path, const class CException* e, bool saving, UINT defaultId);
    // The name a save of a document without a path proposes; by default its title.
    virtual CString NameOhnePfad() const { return m_strTitle; }

    CString m_strTitle;
    CString m_strPathName;
    bool m_bModified = false;

private:
    friend class CSingleDocTemplate;
    CSingleDocTemplate* m_pDocTemplate = nullptr;
    std::vector<CView*> views_;
};

// The one document template of a single-document program: its document string (seven
// fields separated by line feeds: window title, document name, file type, filter name,
// extension, type id, type name), its document, frame and view classes.
class CSingleDocTemplate {
public:
    enum DocStringIndex { windowTitle, docName, fileNewName, filterName, filterExt, regFileTypeId, regFileTypeName };
    using DocFactory = std::function<std::unique_ptr<CDocument>()>;
    using FrameFactory = std::function<std::unique_ptr<CFrameWnd>()>;

    CSingleDocTemplate(UINT resourceId, DocFactory document, FrameFactory frame, ViewFactory view);
    ~CSingleDocTemplate();

    UINT GetResourceId() const { return resourceId_; }
    bool GetDocString(CString& text, DocStringIndex index) const;
    // The file-dialog filter of the documents ("Kalvena Dateien (*.qxd)|*.qxd|").
    CString GetFilter() const;

    // Makes the document and frame on first use. No path: a new document (after asking to
    // save the modified one); else the document of that file. Nullptr when it failed.
    CDocument* OpenDocumentFile(const char* path, bool makeVisible = true);

    CDocument* GetDocument() const { return document_.get(); }
    CFrameWnd* GetFrame() const { return frame_.get(); }
    // Closes the frame and the document (the end of the program).
    void CloseAll();

private:
    bool createDocumentAndFrame();

    UINT resourceId_;
    DocFactory newDocument_;
    FrameFactory newFrame_;
    ViewFactory newView_;
    std::unique_ptr<CDocument> document_;
    std::unique_ptr<CFrameWnd> frame_;
};
