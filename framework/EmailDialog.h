#pragma once
// Writing a message to the program's support: the dialog for subject and text under a fixed
// recipient, and CIMapi, which hands the message with its attachments to the desktop's mail
// program (xdg-email, started from an argument list, never through a shell).
#include "base/UxString.h"
#include "platform/ui/Dialog.h"

#include <QStringList>

#include <memory>
#include <string>
#include <vector>

namespace Ui {
class EmailDialog;
}

inline constexpr UINT IDD_EMAIL = 11009;
inline constexpr UINT IDS_VERSION_TEXT = 11552;        // " Version "
inline constexpr UINT AFX_IDP_FAILED_MAPI_LOAD = 61840;
inline constexpr UINT AFX_IDP_INVALID_MAPI_DLL = 61841;
inline constexpr UINT AFX_IDP_FAILED_MAPI_SEND = 61842;

class CEmailDialog : public CDialog {
public:
    explicit CEmailDialog(CWnd* parent = nullptr);
    ~CEmailDialog() override;

    void DoDataExchange(CDataExchange* pDX) override;

    UxString m_strBetreff;
    UxString m_strEmpfaenger;
    UxString m_strText;

private:
    std::unique_ptr<Ui::EmailDialog> ui_;
};

class CIMapi {
public:
    enum { IMAPI_SUCCESS = 0, IMAPI_LOADFAILED, IMAPI_INVALIDDLL, IMAPI_FAILTO, IMAPI_FAILCC, IMAPI_FAILATTACH };

    CIMapi();
    ~CIMapi();
    CIMapi(const CIMapi&) = delete;
    CIMapi& operator=(const CIMapi&) = delete;

    // Whether the desktop's mail program can be started; asked once per process.
    static bool HasEmail();
    // The error, reset to 0 by asking.
    UINT Error();
    bool To(const char* address);
    bool Cc(const char* address);
    bool Attach(const char* path, const char* name = nullptr);
    void Subject(const char* subject) { m_strSubject = subject ? subject : ""; }
    void Text(const char* text) { m_text = text ? text : ""; }
    void From(const char* name) { m_strFrom = name ? name : ""; }
    // Hands the message to the mail program; false (after the message) when that failed.
    bool Send(unsigned long flags = 0);

    // The note text as sent, and where each attachment stands in it.
    const CString& GetText() const { return m_text; }
    const std::vector<int>& GetAttachPositions() const { return m_positions; }
    // The program and arguments Send starts.
    QStringList Argumente() const;

    // How long Send waits for the mail program to take the message before it counts as
    // handed over (ms).
    static void SetWartezeit(int ms);

private:
    struct Empfaenger {
        int klasse; // 1 To, 2 Cc
        CString adresse;
    };
    struct Anhang {
        CString pfad;
        CString name;
    };

    std::vector<Empfaenger> m_recipients;
    std::vector<Anhang> m_attachments;
    std::vector<int> m_positions;
    UINT m_error = 0;
    CString m_text;
    CString m_strSubject;
    CString m_strFrom;
    QString m_programm;
};
