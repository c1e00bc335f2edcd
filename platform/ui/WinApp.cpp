#include "platform/ui/WinApp.h"

#include "platform/Process.h"
#include "platform/Profile.h"
#include "platform/UiServices.h"
#include "platform/ui/DocView.h"
#include "platform/ui/FileDialog.h"
#include "platform/ui/FrameWnd.h"
#include "platform/ui/QtText.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QMainWindow>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace {

CWinApp* theApp = nullptr;

} // namespace

CWinApp* AfxGetApp() { return theApp; }

// ---------------------------------------------------------------------------- CCommandLineInfo

void CCommandLineInfo::ParseParam(const char* param, bool flag, bool last)
{
    if (flag) {
        CString name(param);
        name.MakeUpper();
        if (name == "NOLOGO") m_bShowSplash = false;
        // Other switches of the class library (printing, automation) have no use here.
    } else if (m_strFileName.IsEmpty()) {
        m_strFileName = param;
    }
    ParseLast(last);
}

void CCommandLineInfo::ParseLast(bool last)
{
    if (last && m_nShellCommand == FileNew && !m_strFileName.IsEmpty()) m_nShellCommand = FileOpen;
}

// ---------------------------------------------------------------------------- CRecentFileList

CRecentFileList::CRecentFileList(int size, const char* section, const char* entryFormat)
    : size_(size > 0 ? size : 1), section_(section), entryFormat_(entryFormat)
{
}

CString CRecentFileList::FullName(const char* path)
{
    // A model opened from the desktop by a relative name and later by its path is one file.
    const QFileInfo info(ToQString(CString(path)));
    QString name = info.canonicalFilePath();
    if (name.isEmpty()) name = QDir::cleanPath(info.absoluteFilePath());
    return FromQString(name);
}

bool CRecentFileList::Contains(const CString& name) const
{
    return std::any_of(files_.begin(), files_.end(), [&](const CString& f) { return f.CompareNoCase(name) == 0; });
}

void CRecentFileList::Add(const char* path)
{
    if (!path || !*path) return;
    const CString name = FullName(path);
    for (auto it = files_.begin(); it != files_.end(); ++it) {
        if (it->CompareNoCase(name) == 0) {
            files_.erase(it);
            break;
        }
    }
    files_.insert(files_.begin(), name);
    if (static_cast<int>(files_.size()) > size_) files_.resize(static_cast<std::size_t>(size_));
}

void CRecentFileList::Remove(int index)
{
    if (index >= 0 && index < GetCount()) files_.erase(files_.begin() + index);
}

void CRecentFileList::ReadList()
{
    files_.clear();
    for (int i = 0; i < size_; ++i) {
        CString entry;
        entry.Format(entryFormat_, i + 1);
        const CString file = platform::AppProfile().GetProfileString(section_, entry, "");
        if (file.IsEmpty()) continue;
        // A list written before names were made whole may hold one file twice: the newest stays.
        const CString name = FullName(file);
        if (!Contains(name)) files_.push_back(name);
    }
}

void CRecentFileList::WriteList() const
{
    for (int i = 0; i < size_; ++i) {
        CString entry;
        entry.Format(entryFormat_, i + 1);
        platform::AppProfile().WriteProfileString(section_, entry, i < GetCount() ? static_cast<const char*>(files_[i]) : nullptr);
    }
}

// ---------------------------------------------------------------------------- CWinApp

CWinApp::CWinApp(const char* appName)
{
    if (appName) m_pszAppName = appName;
    const std::string module = platform::ModulePath();
    const QFileInfo info(QString::fromLocal8Bit(module.c_str()));
    m_pszExeName = FromQString(info.completeBaseName());
    if (m_pszAppName.IsEmpty()) m_pszAppName = m_pszExeName;
    // The class library names the help file after the program.
    if (!module.empty()) m_pszHelpFilePath = FromQString(info.absolutePath() + u'/' + info.completeBaseName() + u".HLP"_s);
    theApp = this;

    OnCommand(ID_APP_EXIT, [this] { OnAppExit(); });
    OnCommandRange(ID_FILE_MRU_FILE1, ID_FILE_MRU_LAST, [this](UINT id) { OnOpenRecentFile(id); });
}

CWinApp::~CWinApp()
{
    docTemplate_.reset();
    if (theApp == this) theApp = nullptr;
}

void CWinApp::DestroyDocTemplate() { docTemplate_.reset(); }

int CWinApp::Run()
{
    QApplication::exec();
    return ExitInstance();
}

int CWinApp::ExitInstance()
{
    if (m_pRecentFileList) m_pRecentFileList->WriteList();
    return 0;
}

void CWinApp::ParseCommandLine(CCommandLineInfo& info) const
{
    const std::size_t n = arguments_.size();
    for (std::size_t i = 0; i < n; ++i) {
        CString param = FromQString(QString::fromLocal8Bit(arguments_[i].c_str()));
        // "/C" and "-C" are switches; "/home/x.qxd" is a file name.
        const bool flag = param.GetLength() > 1
            && (param[0] == '-' || (param[0] == '/' && param.Find('/', 1) < 0
                                    && !QFileInfo::exists(QString::fromLocal8Bit(arguments_[i].c_str()))));
        if (flag) param = param.Mid(1);
        info.ParseParam(param, flag, i + 1 == n);
    }
}

bool CWinApp::ProcessShellCommand(CCommandLineInfo& info)
{
    switch (info.m_nShellCommand) {
    case CCommandLineInfo::FileNew:
        if (!docTemplate_) return false;
        OnFileNew();
        return m_pMainWnd != nullptr;
    case CCommandLineInfo::FileOpen:
        return OpenDocumentFile(info.m_strFileName) != nullptr;
    case CCommandLineInfo::FileNothing: return true;
    default: return false;
    }
}

void CWinApp::SetRegistryKey(const char* firm)
{
    m_pszRegistryKey = firm;
    platform::SetRegistryKey(firm, m_pszAppName);
}

void CWinApp::LoadStdProfileSettings(int maxMRU)
{
    if (maxMRU <= 0) return;
    m_pRecentFileList = std::make_unique<CRecentFileList>(maxMRU);
    m_pRecentFileList->ReadList();
}

int CWinApp::GetProfileInt(const char* section, const char* entry, int defaultValue) const
{
    return platform::AppProfile().GetProfileInt(section, entry, defaultValue);
}

CString CWinApp::GetProfileString(const char* section, const char* entry, const char* defaultValue) const
{
    return platform::AppProfile().GetProfileString(section, entry, defaultValue);
}

bool CWinApp::WriteProfileInt(const char* section, const char* entry, int value)
{
    return platform::AppProfile().WriteProfileInt(section, entry, value);
}

bool CWinApp::WriteProfileString(const char* section, const char* entry, const char* value)
{
    return platform::AppProfile().WriteProfileString(section, entry, value);
}

void CWinApp::AddDocTemplate(std::unique_ptr<CSingleDocTemplate> docTemplate) { docTemplate_ = std::move(docTemplate); }

CDocument* CWinApp::OpenDocumentFile(const char* path)
{
    if (!docTemplate_) return nullptr;
    return docTemplate_->OpenDocumentFile(path);
}

void CWinApp::AddToRecentFileList(const char* path)
{
    if (!m_pRecentFileList) return;
    m_pRecentFileList->Add(path);
    m_pRecentFileList->WriteList();
}

bool CWinApp::DoPromptFileName(CString& fileName, UINT titleId, bool open)
{
    CString filter = docTemplate_ ? docTemplate_->GetFilter() : CString("|*.*||");
    CString ext;
    if (docTemplate_) docTemplate_->GetDocString(ext, CSingleDocTemplate::filterExt);
    if (!ext.IsEmpty() && ext[0] == '.') ext = ext.Mid(1);
    CFileDialog dialog(open, ext, fileName, open ? OFN_HIDEREADONLY | OFN_FILEMUSTEXIST : OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                       filter, m_pMainWnd);
    dialog.m_title.LoadString(titleId);
    dialog.m_initialDir = GetInitialDir();
    if (dialog.DoModal() != IDOK) return false;
    fileName = dialog.GetPathName();
    return true;
}

void CWinApp::OnFileNew()
{
    if (docTemplate_) docTemplate_->OpenDocumentFile(nullptr);
}

void CWinApp::OnFileOpen()
{
    CString name;
    if (!DoPromptFileName(name, AFX_IDS_OPENFILE, true)) return;
    OpenDocumentFile(name);
}

void CWinApp::OnAppExit()
{
    if (m_pMainWnd) m_pMainWnd->PostClose();
}

void CWinApp::OnOpenRecentFile(UINT id)
{
    if (!m_pRecentFileList) return;
    const int index = static_cast<int>(id - ID_FILE_MRU_FILE1);
    if (index < 0 || index >= m_pRecentFileList->GetCount()) return;
    const CString path = (*m_pRecentFileList)[index];
    // A file that has gone leaves the list.
    if (!OpenDocumentFile(path) && !QFileInfo::exists(ToQString(path))) {
        m_pRecentFileList->Remove(index);
        m_pRecentFileList->WriteList();
    }
}
