#pragma once
// The application object: the program's name, its profile, the recent-file list, the
// command line, the document template and the application's commands (new, open, recent
// file, exit). One exists per process; AfxGetApp answers it.
#include "platform/CString.h"
#include "platform/ui/CmdTarget.h"

#include <memory>
#include <vector>

class CDocument;
class CFrameWnd;
class CSingleDocTemplate;

class CCommandLineInfo {
public:
    enum { FileNew, FileOpen, FilePrint, FilePrintTo, FileDDE, AppAutomation, AppUnregister, FileNothing = -1 };

    CCommandLineInfo() = default;
    virtual ~CCommandLineInfo() = default;

    // One parameter: flag set when it began with '/' or '-' (which is taken off); last set
    // for the last parameter. The first parameter that is no switch names the file to open.
    virtual void ParseParam(const char* param, bool flag, bool last);

    int m_nShellCommand = FileNew;
    CString m_strFileName;
    bool m_bShowSplash = true;

protected:
    // The step of the last parameter: a file name read so far becomes the open command.
    void ParseLast(bool last);
};

// The last opened files, newest first, kept in the profile (section "Recent File List",
// entries "File1" ...). Files are listed by their canonical absolute path; a name that is
// already in the list moves to the top (compared without regard to case, as the original did).
class CRecentFileList {
public:
    CRecentFileList(int size, const char* section = "Recent File List", const char* entryFormat = "File%d");

    // The name a file is listed by: the canonical absolute path, or for a file that does not
    // exist the absolute path without "." and "..".
    static CString FullName(const char* path);

    int GetSize() const { return size_; }
    int GetCount() const { return static_cast<int>(files_.size()); }
    const CString& operator[](int index) const { return files_[index]; }
    void Add(const char* path);
    void Remove(int index);
    void ReadList();
    void WriteList() const;

private:
    bool Contains(const CString& name) const;

    int size_;
    CString section_;
    CString entryFormat_;
    std::vector<CString> files_;
};

class CWinApp : public CCmdTarget {
public:
    explicit CWinApp(const char* appName = nullptr);
    ~CWinApp() override;

    virtual bool InitInstance() { return true; }
    // Runs the event loop until the main window is closed; returns ExitInstance's result.
    virtual int Run();
    virtual int ExitInstance();

    // The command line without the program's name (UTF-8 as the system gives it; converted
    // to the program's code page when parsed).
    void SetCommandLine(std::vector<std::string> arguments) { arguments_ = std::move(arguments); }
    void ParseCommandLine(CCommandLineInfo& info) const;
    bool ProcessShellCommand(CCommandLineInfo& info);

    // The profile's firm key and the product (the application's name).
    void SetRegistryKey(const char* firm);
    void LoadStdProfileSettings(int maxMRU = 4);
    int GetProfileInt(const char* section, const char* entry, int defaultValue) const;
    CString GetProfileString(const char* section, const char* entry, const char* defaultValue = nullptr) const;
    bool WriteProfileInt(const char* section, const char* entry, int value);
    bool WriteProfileString(const char* section, const char* entry, const char* value);

    // Takes the template.
    void AddDocTemplate(std::unique_ptr<CSingleDocTemplate> docTemplate);
    CSingleDocTemplate* GetDocTemplate() const { return docTemplate_.get(); }
    virtual CDocument* OpenDocumentFile(const char* path);
    virtual void AddToRecentFileList(const char* path);
    CRecentFileList* GetRecentFileList() const { return m_pRecentFileList.get(); }

    // Asks for a file name with the document template's filter; false on Cancel.
    bool DoPromptFileName(CString& fileName, UINT titleId, bool open);
    // The folder the file dialogs start in; empty: the working folder.
    virtual CString GetInitialDir() const { return {}; }

    void OnFileNew();
    void OnFileOpen();
    void OnFilePrintSetup() {}
    void OnAppExit();
    void OnOpenRecentFile(UINT id);

    CString m_pszAppName;
    CString m_pszExeName;          // the program file's name without folder and extension
    CString m_pszHelpFilePath;     // the program's path with ".HLP" as the original had it
    CString m_pszRegistryKey;
    CFrameWnd* m_pMainWnd = nullptr;
    std::unique_ptr<CRecentFileList> m_pRecentFileList;

protected:
    // Closes the document and its frame; a derived application calls it before its own
    // members go, which the document may still read.
    void DestroyDocTemplate();

private:
    std::vector<std::string> arguments_;
    std::unique_ptr<CSingleDocTemplate> docTemplate_;
};

// The application object of the process; nullptr before one is made.
CWinApp* AfxGetApp();
