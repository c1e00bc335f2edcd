// A database the engine cannot write says why as the other writes do: the error carries the
// system's reason, which the write beside the target gives in the user's words, never the
// engine's English or a reason of another failure.
#include "platform/Dao.h"
#include "platform/DateiDaneben.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

// The engine's file layer with one failure of the engine's own kind: a write that the disk
// refuses as full or with an I/O error, a file the engine may only read, a journal it cannot
// open. The errors carry no errno, as when the engine meets its own limits.
class KaputteDateien {
public:
    enum class Art { Voll, EA, NurLesen, KeinJournal };

    explicit KaputteDateien(Art art)
    {
        art_ = art;
        echt_ = sqlite3_vfs_find(nullptr);
        vfs_ = *echt_;
        vfs_.zName = "kaputt";
        vfs_.szOsFile = static_cast<int>(sizeof(Datei)) + echt_->szOsFile;
        vfs_.xOpen = &Oeffne;
        sqlite3_vfs_register(&vfs_, 1);
    }
    ~KaputteDateien()
    {
        sqlite3_vfs_unregister(&vfs_);
        sqlite3_vfs_register(echt_, 1);
    }
    KaputteDateien(const KaputteDateien&) = delete;
    KaputteDateien& operator=(const KaputteDateien&) = delete;

private:
    struct Datei {
        sqlite3_file basis;
        sqlite3_file* echt;
    };
    static sqlite3_file* Echt(sqlite3_file* f) { return reinterpret_cast<Datei*>(f)->echt; }

    static int Oeffne(sqlite3_vfs*, const char* name, sqlite3_file* f, int flags, int* aus)
    {
        auto* d = reinterpret_cast<Datei*>(f);
        d->echt = reinterpret_cast<sqlite3_file*>(d + 1);
        d->basis.pMethods = nullptr;
        if (art_ == Art::KeinJournal && (flags & SQLITE_OPEN_MAIN_JOURNAL)) return SQLITE_CANTOPEN;
        if (art_ == Art::NurLesen && (flags & SQLITE_OPEN_MAIN_DB))
            flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
        const int rc = echt_->xOpen(echt_, name, d->echt, flags, aus);
        if (rc != SQLITE_OK || !d->echt->pMethods) return rc;
        methoden_ = *d->echt->pMethods;
        methoden_.xClose = [](sqlite3_file* f) { return Echt(f)->pMethods->xClose(Echt(f)); };
        methoden_.xRead = [](sqlite3_file* f, void* p, int n, sqlite3_int64 o) { return Echt(f)->pMethods->xRead(Echt(f), p, n, o); };
        methoden_.xWrite = [](sqlite3_file* f, const void* p, int n, sqlite3_int64 o) {
            if (art_ == Art::Voll) return SQLITE_FULL;
            if (art_ == Art::EA) return SQLITE_IOERR_WRITE;
            return Echt(f)->pMethods->xWrite(Echt(f), p, n, o);
        };
        methoden_.xTruncate = [](sqlite3_file* f, sqlite3_int64 n) { return Echt(f)->pMethods->xTruncate(Echt(f), n); };
        methoden_.xSync = [](sqlite3_file* f, int g) { return Echt(f)->pMethods->xSync(Echt(f), g); };
        methoden_.xFileSize = [](sqlite3_file* f, sqlite3_int64* n) { return Echt(f)->pMethods->xFileSize(Echt(f), n); };
        methoden_.xLock = [](sqlite3_file* f, int l) { return Echt(f)->pMethods->xLock(Echt(f), l); };
        methoden_.xUnlock = [](sqlite3_file* f, int l) { return Echt(f)->pMethods->xUnlock(Echt(f), l); };
        methoden_.xCheckReservedLock = [](sqlite3_file* f, int* r) { return Echt(f)->pMethods->xCheckReservedLock(Echt(f), r); };
        methoden_.xFileControl = [](sqlite3_file* f, int o, void* a) { return Echt(f)->pMethods->xFileControl(Echt(f), o, a); };
        methoden_.xSectorSize = [](sqlite3_file* f) { return Echt(f)->pMethods->xSectorSize(Echt(f)); };
        methoden_.xDeviceCharacteristics = [](sqlite3_file* f) { return Echt(f)->pMethods->xDeviceCharacteristics(Echt(f)); };
        // No shared memory and no memory mapping: the engine falls back to plain reads.
        methoden_.iVersion = 1;
        d->basis.pMethods = &methoden_;
        return SQLITE_OK;
    }

    static inline Art art_ = Art::Voll;
    static inline sqlite3_vfs* echt_ = nullptr;
    static inline sqlite3_io_methods methoden_{};
    sqlite3_vfs vfs_{};
};

} // namespace

TEST(DaoFailure, AFailingEngineSaysWhyInTheUsersWords)
{
    struct Fall {
        KaputteDateien::Art art;
        const char* grund;
    };
    const Fall faelle[] = {
        {KaputteDateien::Art::Voll, "Der Datentr\xe4ger ist voll."},
        {KaputteDateien::Art::EA, "Ein-/Ausgabefehler beim Zugriff auf die Datei."},
        {KaputteDateien::Art::NurLesen, "Zugriff auf die Datei verweigert."},
        {KaputteDateien::Art::KeinJournal, "Zugriff auf die Datei verweigert."},
    };
    const auto dir = std::filesystem::temp_directory_path() / ("kalvena-daofehler-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.grund);
        const std::string datei = (dir / "modell.sqlite").string();
        std::filesystem::remove(datei);
        // The database as the export writes it beside its target.
        platform::CDateiDaneben daneben(datei);
        std::string beschreibung;
        {
            // A new database is built in memory and written by the layer itself; the engine
            // writes the file of one that exists.
            CDaoDatabase neu;
            neu.Create(daneben.Neu().c_str());
            CDaoTableDef tabelle(&neu);
            tabelle.Create("ABFLUSS", 65536);
            tabelle.CreateField("Name", dbText, 40);
            tabelle.Append();
            tabelle.Close();
            neu.Close();
        }
        {
            KaputteDateien kaputt(f.art);
            CDaoDatabase db;
            try {
                db.Open(daneben.Neu().c_str());
                CDaoTableDef td(&db);
                td.Open("ABFLUSS");
                CDaoRecordset rs(&db);
                rs.Open(&td, dbOpenDynaset);
                rs.AddNew();
                rs.SetFieldValue("Name", COleVariant("Mulde 1"));
                rs.Update();
                rs.Close();
                td.Close();
                db.Close();
                ADD_FAILURE() << "written";
            } catch (const CDaoException& e) {
                beschreibung = e.m_pErrorInfo->m_strDescription.str();
                daneben.Verwerfen(static_cast<int>(e.m_pErrorInfo->m_lSystemFehler));
                try {
                    db.Close();
                } catch (const CDaoException&) {
                }
            }
        }
        EXPECT_EQ(daneben.Grund().str(), f.grund) << beschreibung;
        EXPECT_FALSE(std::filesystem::exists(daneben.Neu()));
    }
    std::filesystem::remove_all(dir);
}
