#include "app/DruckberichtDialog.h"

#include "framework/DateiDaneben.h"
#include "framework/DocumentBasis.h"
#include "framework/FortschrittDialog.h"

#include "app/PelvarListView.h"

#include "base/UxFilename.h"
#include "framework/KreisGrafik.h"
#include "framework/MainFrameBasis.h"
#include "framework/WBRegenPages.h"
#include "model/container/TarveloObjekt.h"
#include "model/infiltration/Becken.h"
#include "model/infiltration/Bemessungseingaben.h"
#include "model/infiltration/Bemessungstabelle.h"
#include "model/objects/Fehler.h"
#include "model/objects/Global.h"
#include "model/objects/ObjektDatenbank.h"
#include "model/objects/ObjektListe.h"
#include "model/objects/TextElement.h"
#include "model/rain/Bemessungsregen.h"
#include "model/infiltration/Abflusswege.h"
#include "model/retention/BrauchwasserSpeicher.h"
#include "model/results/MassenText.h"
#include "platform/Dao.h"
#include "platform/File.h"
#include "platform/UiServices.h"
#include "platform/ui/BerichtVorschau.h"
#include "platform/ui/Druckbericht.h"
#include "platform/ui/FileDialog.h"
#include "platform/ui/QtText.h"

#include "ui_DruckberichtDialog.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>
#include <QStandardPaths>
#include <QThread>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <filesystem>

using namespace Qt::StringLiterals;

namespace {

CString text(UINT id)
{
    CString s;
    s.LoadString(id);
    return s;
}

CString ersetzt(UINT id, const CString& eins, const CString& zwei = CString())
{
    CString s = text(id);
    s.Replace("%1", eins);
    s.Replace("%2", zwei);
    return s;
}

constexpr const char* kDefinition = "Kalvena-Bericht.html";

// How far the opening is, in percent, when the database is written, the report's data read,
// and its pages set.
constexpr int kNachDatenbank = 20;
constexpr int kGelesen = 25;
constexpr int kGesetzt = 95;

// The water balance of the report database: the undeveloped and developed site as pies
// and the comparison of both, as the balance page draws it.
QImage bilanzGrafik(CDaoDatabase& db)
{
    double unbebaut[4] = {0.0, 0.0, 0.0, 100.0};
    double bebaut[4] = {0.0, 0.0, 0.0, 100.0};
    double P = 0.0;
    const char* zeilen[3] = {"Verdunstung", "Versickerung", "Abfluss"};
    try {
        std::vector<CString> spalten;
        for (const auto& z : db.Query("SELECT Name, unbebaut, bebaut FROM Grafik_Data", &spalten)) {
            if (z.size() < 3) continue;
            COleVariant u = z[1], b = z[2];
            if (u.IsNull() || b.IsNull()) continue;
            u.ChangeType(VT_R8);
            b.ChangeType(VT_R8);
            for (int k = 0; k < 3; ++k)
                if (z[0].vt == VT_BSTR && z[0].strVal == zeilen[k]) {
                    unbebaut[k] = u.dblVal;
                    bebaut[k] = b.dblVal;
                }
        }
        for (const auto& z : db.Query("SELECT NBrutto FROM REGENSP")) {
            if (z.empty() || z[0].IsNull()) continue;
            COleVariant n = z[0];
            n.ChangeType(VT_R8);
            P = n.dblVal;
        }
    } catch (const CDaoException&) {
        // A database of another writer without the balance: the report shows no chart.
        return {};
    }
    // Rounding leftovers of the balance would show as "-0".
    for (double* v : {unbebaut, bebaut})
        for (int k = 0; k < 3; ++k)
            if (std::fabs(v[k]) < 1e-9) v[k] = 0.0;
    const double tiefen[4] = {P * bebaut[0] * 0.01, P * bebaut[1] * 0.01, P * bebaut[2] * 0.01, P};
    CKreisGrafik grafik(nullptr, 3, tiefen, bebaut, unbebaut);
    CDruckberichtDialog::BeschrifteBilanzGrafik(grafik);
    grafik.InitDialog();
    return grafik.Bild();
}

// A table the report reads, with its fields; rows are added through the returned set.
struct BerichtsTabelle {
    CDaoTableDef td;
    CDaoRecordset rs;
    BerichtsTabelle(CDaoDatabase& db, const char* name, std::initializer_list<std::pair<const char*, short>> felder)
        : td(&db), rs(&db)
    {
        td.Create(name);
        for (const auto& [feld, typ] : felder) td.CreateField(feld, typ, typ == dbText ? 255 : typ == dbDouble ? 8 : 0);
        td.Append();
        rs.Open(&td, dbOpenTable, dbAppendOnly);
    }
    ~BerichtsTabelle()
    {
        rs.Close();
        td.Close();
    }
    BerichtsTabelle(const BerichtsTabelle&) = delete;
    BerichtsTabelle& operator=(const BerichtsTabelle&) = delete;
};

// A value a facility does not have stays empty.
COleVariant Wert(double v) { return std::isnan(v) ? COleVariant::Null() : COleVariant(v); }

// What each facility's design rests on and how the design table marks it, as the window
// shows the marks and their reasons; the parts of two-part elements with their own sizes.
void SchreibeEingabeTabellen(CDaoDatabase& db, CTarveloObjekt* system)
{
    const std::vector<SBemessungsZeile> bemessung = Bemessungstabelle(system);
    const std::vector<SBemessungsEingaben> eingaben = Bemessungseingaben(system);
    {
        BerichtsTabelle t(db, "BEMESSUNGSDATEN",
                          {{"Name", dbText}, {"Marke", dbText}, {"Hinweis", dbMemo}, {"Kf", dbDouble}, {"N", dbDouble},
                           {"FZ", dbDouble}, {"Drossel", dbDouble}, {"DrosselSpende", dbDouble}, {"Fuellung", dbText},
                           {"SpeicherKoeff", dbDouble}, {"ErsatzSpeicherKoeff", dbDouble}, {"Weitere", dbMemo}});
        for (size_t i = 0; i < eingaben.size(); ++i) {
            const SBemessungsEingaben& e = eingaben[i];
            t.rs.AddNew();
            t.rs.SetFieldValue("Name", COleVariant(CString(e.sName)));
            if (i < bemessung.size() && bemessung[i].pBecken == e.pBecken) {
                const std::vector<CString> texte = CPelvarListView::BemessungsTexte(bemessung[i]);
                t.rs.SetFieldValue("Marke", COleVariant(texte[1]));
                t.rs.SetFieldValue("Hinweis", COleVariant(texte.back()));
            }
            t.rs.SetFieldValue("Kf", Wert(e.fKf));
            t.rs.SetFieldValue("N", Wert(e.fN));
            t.rs.SetFieldValue("FZ", Wert(e.fFZ));
            t.rs.SetFieldValue("Drossel", Wert(e.fDrossel));
            t.rs.SetFieldValue("DrosselSpende", Wert(e.fDrosselSpende));
            t.rs.SetFieldValue("Fuellung", COleVariant(CString(e.sFuellung)));
            t.rs.SetFieldValue("SpeicherKoeff", Wert(e.fSpeicherKoeff));
            t.rs.SetFieldValue("ErsatzSpeicherKoeff", Wert(e.fErsatzSpeicherKoeff));
            t.rs.SetFieldValue("Weitere", COleVariant(CString(e.sWeitere)));
            t.rs.Update();
        }
    }
    BerichtsTabelle t(db, "BEMESSUNGSTEILE",
                      {{"Name", dbText}, {"Teil", dbText}, {"Laenge", dbDouble}, {"Breite", dbDouble}, {"Tiefe", dbDouble},
                       {"Flaeche", dbDouble}, {"Kf", dbDouble}, {"VolErf", dbDouble}, {"Volumen", dbDouble}});
    for (const SBemessungsEingaben& e : eingaben)
        for (const SBemessungsTeil& teil : e.teile) {
            t.rs.AddNew();
            t.rs.SetFieldValue("Name", COleVariant(CString(e.sName)));
            t.rs.SetFieldValue("Teil", COleVariant(CString(teil.sTeil)));
            t.rs.SetFieldValue("Laenge", Wert(teil.groesse.fLaenge));
            t.rs.SetFieldValue("Breite", Wert(teil.groesse.fBreite));
            t.rs.SetFieldValue("Tiefe", Wert(teil.groesse.fTiefe));
            t.rs.SetFieldValue("Flaeche", Wert(teil.groesse.fFlaeche));
            t.rs.SetFieldValue("Kf", Wert(teil.fKf));
            t.rs.SetFieldValue("VolErf", Wert(teil.fVolumenErf));
            t.rs.SetFieldValue("Volumen", Wert(teil.fVolumen));
            t.rs.Update();
        }
}

// The design rain as the designs read it: the depth of each duration up to the longest a
// design looks at (12 h with statistics, 150 min by Reinhold), for the table's return periods.
void SchreibeRegenTabelle(CDaoDatabase& db, CTarveloObjekt* system)
{
    constexpr double kDauern[] = {5, 10, 15, 20, 30, 45, 60, 90, 120, 150, 180, 240, 360, 540, 720};
    constexpr double kJahre[] = {1, 2, 5, 10, 25, 100};
    BerichtsTabelle t(db, "REGENTABELLE",
                      {{"Dauer", dbDouble}, {"T1", dbDouble}, {"T2", dbDouble}, {"T5", dbDouble}, {"T10", dbDouble},
                       {"T25", dbDouble}, {"T100", dbDouble}});
    CBemessungsregen* regen = system ? system->pBemessungsregen : nullptr;
    if (!regen) return;
    const bool statistik = regen->GetRegenTyp() == BR_STATISTIK;
    try {
        if (statistik) regen->StarkregenStatistik();
    } catch (CFehler&) {
        // Depths that allow no fit: the designs could not use this rain either.
        return;
    }
    const double laengste = statistik ? 720.0 : 150.0;
    for (double D : kDauern) {
        // The statistics' own table has no 150 min; Reinhold's designs end there.
        if (D > laengste || (statistik && D == 150.0)) continue;
        t.rs.AddNew();
        t.rs.SetFieldValue("Dauer", COleVariant(D));
        const char* felder[] = {"T1", "T2", "T5", "T10", "T25", "T100"};
        for (size_t k = 0; k < std::size(kJahre); ++k) {
            try {
                // h [mm] = r [l/(s·ha)] x D [min] x 60 s / 10 000 m²
                t.rs.SetFieldValue(felder[k], COleVariant(regen->GetRegenspende(D, 1.0 / kJahre[k]) * D * 0.006));
            } catch (CFehler&) {
            }
        }
        t.rs.Update();
    }
}

// What the report says under the elements' water balance: a cistern whose balance withdraws
// more than its yearly demand, and an element whose shares leave its throttle out, and why.
void SchreibeBilanzHinweise(CDaoDatabase& db, CTarveloObjekt* system)
{
    BerichtsTabelle t(db, "BILANZHINWEISE", {{"Name", dbText}, {"Hinweis", dbMemo}});
    if (!system || !system->AbflussListe) return;
    for (CObjekt* o : *system->AbflussListe) {
        UxString hinweis;
        if (auto* z = dynamic_cast<CBrauchwasserSpeicher*>(o)) hinweis = z->EntnahmeHinweis(z->getQzuWB());
        else hinweis = DrosselBilanzHinweis(dynamic_cast<CAbfluss*>(o));
        if (hinweis.IsEmpty()) continue;
        t.rs.AddNew();
        t.rs.SetFieldValue("Name", COleVariant(CString(o->getName())));
        t.rs.SetFieldValue("Hinweis", COleVariant(CString(hinweis)));
        t.rs.Update();
    }
}

// The texts of project and company whole: the record tables cut each line to the width the
// database layout gives it.
void SchreibeTexte(CDaoDatabase& db, CTarveloObjekt* system)
{
    BerichtsTabelle t(db, "BERICHTTEXTE",
                      {{"Projekt", dbMemo}, {"Auftraggeber", dbMemo}, {"Anmerkungen", dbMemo}, {"Firma", dbMemo},
                       {"Strasse", dbMemo}, {"Ort", dbMemo}, {"Telefon", dbMemo}, {"Fax", dbMemo}, {"Bearbeiter", dbMemo}});
    if (!system) return;
    t.rs.AddNew();
    if (CProjektdaten* p = system->pProjektdaten) {
        t.rs.SetFieldValue("Projekt", COleVariant(CString(p->sProjekt)));
        t.rs.SetFieldValue("Auftraggeber", COleVariant(CString(p->sAuftraggeber)));
        t.rs.SetFieldValue("Anmerkungen", COleVariant(CString(p->sAnmerkungen)));
    }
    if (CFirmendaten* f = system->pFirmendaten) {
        t.rs.SetFieldValue("Firma", COleVariant(CString(f->sFirma)));
        t.rs.SetFieldValue("Strasse", COleVariant(CString(f->sStrasse)));
        t.rs.SetFieldValue("Ort", COleVariant(CString(f->sOrt)));
        t.rs.SetFieldValue("Telefon", COleVariant(CString(f->sTelefon)));
        t.rs.SetFieldValue("Fax", COleVariant(CString(f->sFax)));
        t.rs.SetFieldValue("Bearbeiter", COleVariant(CString(f->sBearbeiter)));
    }
    t.rs.Update();
}

} // namespace

CDruckberichtDialog::CDruckberichtDialog(CWnd* parent) : CDialog(IDD_DRUCKBERICHT, parent) { Aufbau(); }

CDruckberichtDialog::CDruckberichtDialog(CWnd* parent, const CString& datenbank, CTarveloObjekt* system)
    : CDialog(IDD_DRUCKBERICHT, parent), m_strDatenbank(datenbank), m_pSystem(system)
{
    Aufbau();
}

CDruckberichtDialog::~CDruckberichtDialog() = default;

void CDruckberichtDialog::Aufbau()
{
    ui_ = std::make_unique<Ui::DruckberichtDialog>();
    QDialog* d = GetDialog();
    ui_->setupUi(d);
    SetzeFormTexte(d);
    // The template's caption is a bare "Dialog": the window is named after the command that opens it.
    const CString befehl = text(44028);
    const int trenner = befehl.Find('\n');
    if (trenner >= 0) d->setWindowTitle(ToQString(befehl.Mid(trenner + 1)));
    m_strDefinition = BerichtDefinition();

    // The viewer: the print preview with its commands, hidden until a report is shown.
    viewerFlaeche_ = new QWidget(d);
    viewerFlaeche_->setObjectName(DlgItemName(IDC_BERICHT_VIEWER));
    auto* spalte = new QVBoxLayout(viewerFlaeche_);
    spalte->setContentsMargins(0, 0, 0, 0);
    auto* leiste = new QHBoxLayout;
    auto knopf = [&](UINT id, auto handler) {
        auto* b = new QToolButton(viewerFlaeche_);
        b->setText(ToQString(text(id)));
        b->setObjectName(u"viewer"_s + QString::number(id));
        leiste->addWidget(b);
        QObject::connect(b, &QToolButton::clicked, d, handler);
        return b;
    };
    viewer_ = new CBerichtVorschau(viewerFlaeche_);
    // Room for a page even where the window is not maximised.
    viewerFlaeche_->setMinimumSize(760, 560);
    knopf(2284210, [this] { OnDrucken(); });
    knopf(2284211, [this] { OnPdf(); });
    knopf(2284212, [this] { viewer_->zoomIn(); });
    knopf(2284213, [this] { viewer_->zoomOut(); });
    knopf(2284214, [this] { viewer_->fitInView(); });
    knopf(2284221, [this] { viewer_->fitToWidth(); });
    leiste->addStretch(1);
    // The template's buttons are hidden while the report shows; the viewer needs a way out.
    knopf(2284222, [this] { OnCancel(); });
    spalte->addLayout(leiste);
    spalte->addWidget(viewer_, 1);
    // A PDF of many pages takes its time: the bar below the pages shows how far it is. Its
    // place is kept while hidden, so that it shows without a new layout while the work holds
    // the loop.
    balken_ = new QProgressBar(viewerFlaeche_);
    balken_->setObjectName(u"viewerFortschritt"_s);
    balken_->setRange(0, 100);
    QSizePolicy platz = balken_->sizePolicy();
    platz.setRetainSizeWhenHidden(true);
    balken_->setSizePolicy(platz);
    balken_->hide();
    spalte->addWidget(balken_);
    // The first page drawn ends the opening.
    viewer_->SetzeGezeichnet([this](int, int) { OeffnenFortschritt(100); });
    d->layout()->addWidget(viewerFlaeche_);
    viewerFlaeche_->hide();

    QObject::connect(ui_->id23364, &QPushButton::clicked, d, [this] { OnZeigeBericht(); });
    QObject::connect(ui_->id19511, &QPushButton::clicked, d, [this] { OnSpeichern(); });
    QObject::connect(ui_->id23375, &QPushButton::clicked, d, [this] { OnPfad(); });
    QObject::connect(ui_->id2, &QPushButton::clicked, d, [this] { OnCancel(); });
}

void CDruckberichtDialog::BeschrifteBilanzGrafik(CKreisGrafik& grafik)
{
    grafik.arrBeschriftung = WBBeschriftungen();
    grafik.iDiagrammTyp = 2;
    grafik.strBalkenTitel = text(2284224);
    grafik.arrReihenNamen = {text(2284225), text(2284226), text(2284227)};
}

CString CDruckberichtDialog::BerichtDefinition()
{
    const QString programm = QCoreApplication::applicationDirPath();
    const QString name = QString::fromLatin1(kDefinition);
    const QStringList orte = {programm, programm + u"/../share/kalvena"_s,
#ifdef KALVENA_BERICHT_BAU
                              QStringLiteral(KALVENA_BERICHT_BAU)
#endif
    };
    for (const QString& ort : orte) {
        const QString pfad = QDir::cleanPath(ort + u'/' + name);
        if (QFileInfo(pfad).isFile()) return FromQString(pfad);
    }
    return FromQString(QDir::cleanPath(programm + u'/' + name));
}

CString CDruckberichtDialog::BerichtDatenbank()
{
    // The user's data folder: the program folder is no place for what a user writes.
    QString ordner = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    if (ordner.isEmpty()) ordner = QDir::tempPath();
    return CDaoDatabase::WritablePath(FromQString(ordner + u"/WB-RPT.mdb"_s));
}

bool CDruckberichtDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_strPfad = m_strDatenbank;
    SetDlgItemText(IDC_BERICHT_PFAD, m_strPfad);
    abgebrochen_ = true;
    oeffnet_ = true;
    // A large model's report takes its time: the step shows it, and the user may stop it
    // before its pages are drawn; the model is only read.
    fortschritt_ = std::make_unique<CFortschrittDialog>(text(IDS_FORTSCHRITT_BERICHT), CFortschrittDialog::EAbbruch::Danach,
                                                        GetDialog()->parentWidget());
    OeffnenFortschritt(0);
    const EDatenbank geschrieben = SchreibeDatenbank(m_strPfad);
    OeffnenFortschritt(kNachDatenbank);
    if (geschrieben == EDatenbank::Geschrieben && OeffnenAbgebrochen()) return false;
    switch (geschrieben) {
    case EDatenbank::Geschrieben: break;
    case EDatenbank::Gesperrt:
        AfxMessageBox(CString("Bitte schlie\xdf" "en Sie die Datenbank '") + CDaoDatabase::WritablePath(m_strPfad)
                          + "' zuerst!",
                      MB_OK);
        OeffnenFortschritt(100);
        EndDialog(IDCANCEL);
        return false;
    case EDatenbank::Fehler:
        OeffnenFortschritt(100);
        EndDialog(IDCANCEL);
        return false;
    }
    if (!QFileInfo(ToQString(m_strDefinition)).isFile()) {
        AfxMessageBox(ersetzt(IDS_DATEI_FEHLT, m_strDefinition), MB_OK);
        OeffnenFortschritt(100);
        EndDialog(IDCANCEL);
        return false;
    }
    // False too when the user stopped it.
    if (!ErzeugeBericht(m_strPfad)) {
        OeffnenFortschritt(100);
        EndDialog(IDCANCEL);
        return false;
    }
    if (OeffnenAbgebrochen()) return false;
    // The preview draws its pages as it comes up, inside the toolkit's own handling: the
    // progress dialog only repaints itself from here on.
    if (fortschritt_) fortschritt_->NichtMehrAbbrechbar();
    abgebrochen_ = false;
    ZeigeViewer();
    return true;
}

bool CDruckberichtDialog::OeffnenAbgebrochen()
{
    if (!fortschritt_ || !fortschritt_->Abgebrochen()) return false;
    OeffnenFortschritt(100);
    EndDialog(IDCANCEL);
    return true;
}

int CDruckberichtDialog::DoModal()
{
    InitDialog();
    if (abgebrochen_) return IDCANCEL;
    // The step's dialog goes before the report comes up: a window opened while it holds the
    // program would be taken for its own.
    OeffnenFortschritt(100);
    GetDialog()->setWindowState(GetDialog()->windowState() | Qt::WindowMaximized);
    return CDialog::DoModal();
}

void CDruckberichtDialog::OeffnenFortschritt(int prozent)
{
    if (!oeffnet_) return;
    if (prozent >= 100) oeffnet_ = false;
    // The step's dialog goes with the end of the opening.
    std::unique_ptr<CFortschrittDialog> ende;
    if (prozent >= 100) ende = std::move(fortschritt_);
    CWnd* haupt = AfxGetMainWnd();
    if (!haupt) return;
    // The status bar is drawn at once: the work holds the event loop.
    if (prozent >= 100) haupt->SendMessage(WM_INPUT_IN_PROGRESS, 1094, 0);
    else haupt->SendMessage(WM_INPUT_IN_PROGRESS, 1202, std::max(prozent, 1));
}

CDruckberichtDialog::EDatenbank CDruckberichtDialog::SchreibeDatenbank(const CString& pfad)
{
    const CString datei = CDaoDatabase::WritablePath(pfad);
    const std::string ziel = platform::NativePath(static_cast<const char*>(datei));
    std::error_code ec;
    if (std::filesystem::exists(ziel, ec) && CDaoDatabase::IsInUse(datei)) return EDatenbank::Gesperrt;
    std::filesystem::create_directories(std::filesystem::path(ziel).parent_path(), ec);
    // The database is written beside the old one, which it replaces only when it is whole.
    const bool geschrieben = SchreibeDaneben(datei, [this](const std::string& neu) {
        CDaoDatabase db;
        try {
            db.Create(neu.c_str(), dbLangGeneral, 64);
            bDAODatabaseExist = 0;
            if (m_pSystem && !m_pSystem->SchreibeDAO(&db, 0)) throw CDaoException(3146, "");
            SchreibeBerichtTabellen(db);
            db.Close();
        } catch (...) {
            try {
                db.Close();
            } catch (const CDaoException&) {
            }
            throw;
        }
    });
    return geschrieben ? EDatenbank::Geschrieben : EDatenbank::Fehler;
}

void CDruckberichtDialog::SchreibeBerichtTabellen(CDaoDatabase& db)
{
    {
        CDaoTableDef td(&db);
        td.Create("BEMESSUNG");
        td.CreateField("Name", dbText, 40);
        td.CreateField("ZielName", dbText, 40);
        td.CreateField("Au", dbDouble, 8);         // reduced connected area the design sized for, m²
        td.CreateField("Laenge", dbDouble, 8);     // m
        td.CreateField("Breite", dbDouble, 8);     // m
        td.CreateField("Tiefe", dbDouble, 8);      // m
        td.CreateField("Flaeche", dbDouble, 8);    // m²
        td.CreateField("VolErf", dbDouble, 8);     // required volume of the design, m³
        td.CreateField("Volumen", dbDouble, 8);    // storage volume, m³
        td.CreateField("Dauer", dbDouble, 8);      // design rain duration, min
        td.CreateField("Regenspende", dbDouble, 8); // l/(s·ha)
        td.CreateField("Entleerung", dbDouble, 8); // emptying time, h
        td.CreateField("ZuKlein", dbBoolean, 1);   // holds less than its design asks for
        td.CreateField("Marke", dbText, 8);        // "*", "!", "?", "#" as the window shows them
        td.CreateField("Hinweis", dbMemo, 0);      // the window's note: the reasons and the basis
        td.Append();
        CDaoRecordset rs(&db);
        rs.Open(&td, dbOpenTable, dbAppendOnly);
        for (const SBemessungsZeile& z : Bemessungstabelle(m_pSystem)) {
            rs.AddNew();
            rs.SetFieldValue("Name", COleVariant(CString(z.sName)));
            rs.SetFieldValue("ZielName", COleVariant(CString(z.sZiel)));
            rs.SetFieldValue("Au", COleVariant(z.fAu));
            // A dimension or value the facility does not have stays empty.
            auto mass = [](double v) { return std::isnan(v) ? COleVariant::Null() : COleVariant(v); };
            rs.SetFieldValue("Laenge", mass(z.groesse.fLaenge));
            rs.SetFieldValue("Breite", mass(z.groesse.fBreite));
            rs.SetFieldValue("Tiefe", mass(z.groesse.fTiefe));
            rs.SetFieldValue("Flaeche", mass(z.groesse.fFlaeche));
            rs.SetFieldValue("VolErf", mass(z.fVolumenErf));
            rs.SetFieldValue("Volumen", mass(z.fVolumen));
            rs.SetFieldValue("Dauer", mass(z.fDauer));
            rs.SetFieldValue("Regenspende", mass(z.fRegenspende));
            rs.SetFieldValue("Entleerung", mass(z.fEntleerung));
            rs.SetFieldValue("ZuKlein", COleVariant(z.bZuKlein ? 1 : 0, VT_BOOL));
            rs.SetFieldValue("Marke", COleVariant(CString(z.sMarke)));
            rs.SetFieldValue("Hinweis", COleVariant(CString(z.sHinweis)));
            rs.Update();
        }
        rs.Close();
        td.Close();
    }
    SchreibeEingabeTabellen(db, m_pSystem);
    SchreibeRegenTabelle(db, m_pSystem);
    SchreibeTexte(db, m_pSystem);
    SchreibeBilanzHinweise(db, m_pSystem);
    CDaoTableDef td(&db);
    td.Create("MASSEN");
    td.CreateField("Nr", dbLong, 4);
    td.CreateField("OZ", dbText, 40);
    td.CreateField("Kurztext", dbText, 255);
    td.CreateField("Menge", dbDouble, 8);
    td.CreateField("Einheit", dbText, 20);
    td.CreateField("Titel", dbBoolean, 1);
    td.Append();
    CDaoRecordset rs(&db);
    rs.Open(&td, dbOpenTable, dbAppendOnly);
    int nr = 0;
    if (m_pSystem && m_pSystem->MassenTextListe)
        for (CObjekt* o : *m_pSystem->MassenTextListe) {
            auto* titel = dynamic_cast<CMassenTextTitel*>(o);
            if (!titel) continue;
            auto* position = dynamic_cast<CMassenTextAllg*>(o);
            rs.AddNew();
            rs.SetFieldValue("Nr", COleVariant(++nr));
            rs.SetFieldValue("OZ", COleVariant(CString(titel->strOrdnungszahl.Left(40))));
            rs.SetFieldValue("Kurztext", COleVariant(CString(titel->strKurztext.Left(255))));
            rs.SetFieldValue("Titel", COleVariant(position == nullptr));
            if (position) {
                rs.SetFieldValue("Menge", COleVariant(position->fGewaehlt));
                rs.SetFieldValue("Einheit", COleVariant(CString(position->strEinheit.Left(20))));
            }
            rs.Update();
        }
    rs.Close();
    td.Close();
}

bool CDruckberichtDialog::ErzeugeBericht(const CString& pfad)
{
    auto bericht = std::make_unique<CDruckbericht>();
    bericht->SetzeSeitenFormat(ToQString(text(2284220)));
    if (!QFileInfo(ToQString(m_strDefinition)).isFile()) {
        AfxMessageBox(ersetzt(IDS_DATEI_FEHLT, m_strDefinition), MB_OK);
        return false;
    }
    if (!bericht->Lade(ToQString(m_strDefinition))) {
        AfxMessageBox(ersetzt(2284216, m_strDefinition, FromQString(bericht->Fehler())), MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    CDaoDatabase db;
    try {
        // The path goes to the database layer as it is; it is never part of a query.
        db.Open(pfad, 0, 1);
        bericht->SetzeBild(u"wasserbilanz"_s, bilanzGrafik(db));
        const bool gelesen = bericht->Lese(db);
        db.Close();
        if (!gelesen) {
            AfxMessageBox(ersetzt(2284216, m_strDefinition, FromQString(bericht->Fehler())), MB_OK | MB_ICONEXCLAMATION);
            return false;
        }
    } catch (const CDaoException& e) {
        AfxMessageBox(ersetzt(2284216, CDaoDatabase::WritablePath(pfad),
                              e.m_pErrorInfo ? e.m_pErrorInfo->m_strDescription : CString(e.what())),
                      MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    OeffnenFortschritt(kGelesen);
    // A report chosen anew in the dialog shows its own progress.
    std::unique_ptr<CFortschrittDialog> eigener;
    if (!fortschritt_)
        eigener = std::make_unique<CFortschrittDialog>(text(IDS_FORTSCHRITT_BERICHT), CFortschrittDialog::EAbbruch::Danach, GetDialog());
    CFortschrittDialog& fortschritt = fortschritt_ ? *fortschritt_ : *eigener;
    // The opening's dialog shows the layout as the last part of its step; a dialog of its own
    // shows it whole.
    std::function<void(int)> zeige;
    if (fortschritt_)
        zeige = [this](int prozent) { OeffnenFortschritt(kGelesen + prozent * (kGesetzt - kGelesen) / 100); };
    // The pages are set on a thread of their own: the layout of a long report is the toolkit's
    // work, which gives the event loop no turn. The report comes back to this thread, which
    // draws it; stopped, it is left to the thread, which lets it go when its layout ends.
    if (fortschritt.Abgebrochen()) return false;
    QThread* hier = QThread::currentThread();
    // Whichever side lets the report go last, it goes on this thread, which owns its document
    // once set: a layout left running ends on its own thread and must not delete it there.
    std::shared_ptr<CDruckbericht> setzen(bericht.release(), [hier](CDruckbericht* b) {
        if (QThread::currentThread() == hier) delete b;
        else QMetaObject::invokeMethod(QCoreApplication::instance(), [b] { delete b; }, Qt::QueuedConnection);
    });
    const bool gesetzt = fortschritt.Nebenher(
        [setzen, hier](const std::function<bool(int)>& weiter) {
            struct Zurueck {
                CDruckbericht* bericht;
                QThread* faden;
                ~Zurueck() { bericht->Uebergib(faden); }
            } zurueck{setzen.get(), hier};
            return setzen->Setze(weiter);
        },
        zeige);
    if (!gesetzt) return false;
    setzen->Uebernimm();
    // The preview never draws a report that is gone.
    if (viewer_) viewer_->SetzeBericht(nullptr);
    bericht_ = std::move(setzen);
    return true;
}

void CDruckberichtDialog::ZeigeViewer()
{
    for (QWidget* w : {static_cast<QWidget*>(ui_->id23371), static_cast<QWidget*>(ui_->id23372),
                       static_cast<QWidget*>(ui_->id23364), static_cast<QWidget*>(ui_->id2)})
        w->hide();
    viewerFlaeche_->show();
    // The preview draws the pages in view when it is shown or scrolled.
    viewer_->SetzeBericht(bericht_.get());
    // Its keys page through the report.
    viewer_->setFocus();
}

bool CDruckberichtDialog::BerichtSichtbar() const { return viewerFlaeche_ && !viewerFlaeche_->isHidden() && bericht_; }

void CDruckberichtDialog::OnZeigeBericht()
{
    // A character the program's paths cannot hold is named, not read as part of another name;
    // it is marked in the path for the one typed next.
    if (auto* feld = qobject_cast<QLineEdit*>(GetDlgItem(IDC_BERICHT_PFAD)); feld && !PfadHaltbar(feld->text())) {
        GotoDlgCtrl(feld);
        qsizetype laenge = 0;
        const qsizetype stelle = ErstesZeichenOhneCp1252(feld->text(), &laenge);
        feld->setSelection(static_cast<int>(stelle), static_cast<int>(laenge));
        return;
    }
    CString pfad = GetDlgItemText(IDC_BERICHT_PFAD);
    pfad.Trim();
    m_strPfad = pfad;
    const CString datei = CDaoDatabase::WritablePath(pfad);
    std::error_code ec;
    if (pfad.IsEmpty()
        || (!std::filesystem::is_regular_file(platform::NativePath(static_cast<const char*>(pfad)), ec)
            && !std::filesystem::is_regular_file(platform::NativePath(static_cast<const char*>(datei)), ec))) {
        AfxMessageBox(ersetzt(IDS_DATEI_FEHLT, pfad), MB_OK);
        // The keys go back to the path the message is about, marked for the next one typed.
        if (auto* feld = qobject_cast<QLineEdit*>(GetDlgItem(IDC_BERICHT_PFAD))) {
            GotoDlgCtrl(feld);
            feld->selectAll();
        }
        return;
    }
    if (!ErzeugeBericht(pfad)) return;
    ZeigeViewer();
}

void CDruckberichtDialog::OnSpeichern()
{
    CFileDialog dialog(false, "mdb", m_strPfad, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, "MSAccess-Datei|*.mdb|");
    if (dialog.DoModal() != IDOK) return;
    // The database goes under the name it is written to: an Access file of the chosen name
    // stays as it was and is not what "OK" reads next.
    m_strPfad = CDaoDatabase::WritablePath(dialog.GetPathName());
    SetDlgItemText(IDC_BERICHT_PFAD, m_strPfad);
    if (SchreibeDatenbank(m_strPfad) == EDatenbank::Gesperrt) {
        AfxMessageBox(CString("Bitte schlie\xdf" "en Sie zuerst die Datenbank: ") + CDaoDatabase::WritablePath(m_strPfad)
                          + " !",
                      MB_OK);
        OnCancel();
    }
}

void CDruckberichtDialog::OnPfad()
{
    CFileDialog dialog(true, "mdb", m_strPfad, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, "MSAccess-Datei|*.mdb|");
    if (dialog.DoModal() != IDOK) return;
    m_strPfad = dialog.GetPathName();
    SetDlgItemText(IDC_BERICHT_PFAD, m_strPfad);
}

void CDruckberichtDialog::RichteDruckerEin(QPrinter& printer) const
{
    CDruckbericht::Einrichten(printer);
    if (m_strPdfVorschlag.IsEmpty()) return;
    printer.setOutputFileName(ToQString(m_strPdfVorschlag));
    // The name only stands ready for a print to a file: the printer chosen stays the
    // system's, where there is one.
    printer.setOutputFormat(QPrinter::NativeFormat);
}

void CDruckberichtDialog::OnDrucken()
{
    if (!bericht_) return;
    QPrinter printer(QPrinter::HighResolution);
    RichteDruckerEin(printer);
    QPrintDialog dialog(&printer, GetDialog());
    if (dialog.exec() == QDialog::Accepted) bericht_->Drucke(&printer);
}

void CDruckberichtDialog::OnPdf()
{
    if (!bericht_) return;
    CString vorschlag = m_strPdfVorschlag;
    if (vorschlag.IsEmpty()) vorschlag = FromQString(QDir::home().filePath(u"Unbekannt.pdf"_s));
    CFileDialog dialog(false, "pdf", vorschlag, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, text(2284218));
    if (dialog.DoModal() != IDOK) return;
    SpeicherePdf(dialog.GetPathName());
}

bool CDruckberichtDialog::SpeicherePdf(const CString& pfad)
{
    // The dialog is on screen: its own bar shows the pages written, drawn at once.
    const bool zeigen = balken_ && GetDialog()->isVisible();
    auto seite = [this, zeigen](int n, int seiten) {
        if (!zeigen) return;
        balken_->setValue(100 * n / std::max(seiten, 1));
        balken_->repaint();
    };
    if (zeigen) {
        balken_->setValue(0);
        balken_->show();
        balken_->repaint();
    }
    const bool ok = bericht_ && bericht_->SpeicherePdf(ToQString(pfad), seite);
    if (zeigen) balken_->hide();
    if (ok) return true;
    CString meldung = ersetzt(2284217, pfad);
    if (bericht_ && !bericht_->Fehler().isEmpty()) meldung += "\n" + FromQString(bericht_->Fehler());
    AfxMessageBox(meldung, MB_OK | MB_ICONEXCLAMATION);
    return false;
}
