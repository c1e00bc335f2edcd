#pragma once
// Before the RTF report is written: the viewer that opens it, whether it is started, the
// report file, and the way to the options.
#include "base/UxString.h"
#include "platform/ui/Dialog.h"

#include <memory>

namespace Ui {
class BerichtDialog;
}

class CDocumentBasis;
class CTarveloObjekt;

inline constexpr UINT IDD_BERICHT = 11003;
inline constexpr UINT IDS_BERICHT_ORDNER_FEHLT = 1100311;

class CBerichtDialog : public CDialog {
public:
    CBerichtDialog(CDocumentBasis* doc, CTarveloObjekt* system);
    ~CBerichtDialog() override;

    void DoDataExchange(CDataExchange* pDX) override;
    // Stores the viewer start and the report file in the document and closes with OK.
    void OnOK() override;
    // "...": a save dialog for the report file.
    void OnFilesearch();
    // "Optionen...": the document's options sheet.
    void OnOptionen();

    UxString m_strViewer;
    int m_bViewerStarten = 0;
    UxString m_strDatei;
    CDocumentBasis* m_pDoc;
    CTarveloObjekt* m_pSystem;

private:
    std::unique_ptr<Ui::BerichtDialog> ui_;
};
