#include "model/objects/ListenInfo.h"
#include "model/objects/Objekt.h"
#include "platform/Archive.h"
#include "platform/File.h"

#include <gtest/gtest.h>

namespace {

CListenInfo* NeueBeschreibung()
{
    auto* info = new CListenInfo(1, 2855, 1115, 8017, 42, 1);
    info->InitTabellenFelder(0, 3, 7000, 0, 1);
    CFeldInfo name(150, 0, 1121, 1094, 1), typ(120, 2, 1122, 1094, 1), menge(80, 1, 1155, 1757, 1);
    info->SetTabellenFelder(0, 0, name);
    info->SetTabellenFelder(0, 1, typ);
    info->SetTabellenFelder(0, 2, menge);
    info->SetOrgTabellen();
    return info;
}

TEST(ObjectsDescriptor, CaptionsOfColumns)
{
    CFeldInfo name(150, 0, 1121, 1094, 1);
    EXPECT_EQ(name.sText, "Name");
    CFeldInfo standard;
    EXPECT_EQ(standard.iBreite, 80);
    EXPECT_EQ(standard.sText, "   ");
    std::unique_ptr<CListenInfo> info(NeueBeschreibung());
    CFeldInfo* felder = info->GetTabellenInfo(0)->GetFeldInfo();
    EXPECT_EQ(CObjekt::GetSpaltenText(felder, 0), "Name  ");
    EXPECT_EQ(CObjekt::GetSpaltenText(felder, 2), "Anzahl [m³/a]");
    EXPECT_EQ(CObjekt::GetSpaltenTextBericht(felder, 2), "Anzahl");
    EXPECT_EQ(CObjekt::GetEinheitenText(felder, 2), "[m³/a]");
    EXPECT_EQ(info->GetGruppenName(), "Niederschlags-Abfluss-Modell");
    EXPECT_EQ(info->GetTabellenInfo(0)->GetName(), "Daten");
    EXPECT_EQ(info->GetTabellenInfo(1), nullptr);
}

TEST(ObjectsDescriptor, UnitsAndSubstanceColumns)
{
    std::unique_ptr<CListenInfo> info(NeueBeschreibung());
    info->SetTabellenFeldUnitWB(0, 2, 1, 1);
    EXPECT_EQ(info->GetTabellenInfo(0)->Feld(2).sEinheit, "[mm/a]");
    EXPECT_EQ(info->GetBerichtInfo(0)->Feld(2).sEinheit, "[mm/a]");
    info->SetTabellenFeldUnitWB(0, 2, 0, 0);
    EXPECT_EQ(info->GetTabellenInfo(0)->Feld(2).sText, "Anzahl [m³]");

    UxString stoff = "CSB";
    info->SetTabellenFeldNameFracht(0, 1, 1122, stoff, 1774);
    EXPECT_EQ(info->GetTabellenInfo(0)->Feld(1).sText, "TypCSB [mm]");
    UxString leer;
    info->SetTabellenFeldNameFracht(0, 1, 1122, leer, 1774);
    EXPECT_EQ(info->GetTabellenInfo(0)->Feld(1).bAnzeigen, 0);
    EXPECT_EQ(info->GetBerichtInfo(0)->Feld(1).bAnzeigen, 0);

    // Display-only names leave the report set alone.
    info->SetTabellenFeldName(0, 0, 1153, 1775);
    EXPECT_EQ(info->GetTabellenInfo(0)->Feld(0).sText, "Zusammenfassung [mm/a]");
    EXPECT_EQ(info->GetBerichtInfo(0)->Feld(0).sText, "Name  ");

    EXPECT_EQ(info->isAbflussTyp(), 1);
    CListenInfo schacht(1, 0, 0, 0, 50, 1), rkb(1, 0, 0, 0, 55, 1);
    EXPECT_EQ(schacht.isAbflussTyp(), 0);
    EXPECT_EQ(rkb.isAbflussTyp(), 0);
    // Out of range is ignored, not a crash.
    info->SetTabellenAnzeige(3, 0, 0);
    info->SetTabellenAnzeige(0, 9, 0);
}

TEST(ObjectsDescriptor, ResetGoesBackToTheRestorePoint)
{
    std::unique_ptr<CListenInfo> info(NeueBeschreibung());
    CTabellenInfo* t = info->GetTabellenInfo(0);
    t->Feld(1).bAnzeigen = 0;
    t->Feld(0).iBreite = 333;
    t->bBericht = 0;
    info->GetBerichtInfo(0)->Feld(2).bAnzeigen = 0;
    CObjekt::ResetTabellen(info.get());
    EXPECT_EQ(t->Feld(1).bAnzeigen, 1);
    EXPECT_EQ(t->Feld(0).iBreite, 150);
    EXPECT_EQ(t->bBericht, 1);
    EXPECT_EQ(info->GetBerichtInfo(0)->Feld(2).bAnzeigen, 1);

    // A new restore point is kept.
    t->Feld(0).iBreite = 99;
    t->InitTabelle();
    t->Feld(0).iBreite = 5;
    t->ResetTabelle();
    EXPECT_EQ(t->Feld(0).iBreite, 99);

    // The report set follows the shown flags of the display set on request.
    t->Feld(2).bAnzeigen = 0;
    info->SetBerichtFeldAusgabe();
    EXPECT_EQ(info->GetBerichtInfo(0)->Feld(2).bAnzeigen, 0);
}

TEST(ObjectsDescriptor, LayoutRecordsByPosition)
{
    std::unique_ptr<CListenInfo> info(NeueBeschreibung());
    info->GetTabellenInfo(0)->Feld(0).iBreite = 1001;
    info->GetTabellenInfo(0)->Feld(1).iBreite = 77;
    info->GetTabellenInfo(0)->Feld(2).bAnzeigen = 0;
    info->GetBerichtInfo(0)->bBericht = 0;
    CMemFile datei;
    {
        CArchive ar(&datei, CArchive::store);
        CObjekt::SchreibeProfileTabellen(ar, 2855u, info.get());
        ar.Close();
    }
    std::vector<BYTE> bytes = datei.Detach();
    // Report table first: flag, then key "TAB_OBJEKTDatenName".
    ASSERT_GT(bytes.size(), 24u);
    EXPECT_EQ(bytes[0], 0);
    EXPECT_EQ(bytes[4], 19);
    EXPECT_EQ(std::string(bytes.begin() + 5, bytes.begin() + 24), "TAB_OBJEKTDatenName");

    std::unique_ptr<CListenInfo> neu(NeueBeschreibung());
    CMemFile lesen(bytes);
    CArchive ar(&lesen, CArchive::load);
    CObjekt::LeseProfileTabellen(ar, UxString("OBJEKT"), neu.get());
    EXPECT_EQ(neu->GetBerichtInfo(0)->bBericht, 0);
    EXPECT_EQ(neu->GetTabellenInfo(0)->Feld(0).iBreite, 150);  // 1001: the restore point's
    EXPECT_EQ(neu->GetTabellenInfo(0)->Feld(1).iBreite, 77);
    EXPECT_EQ(neu->GetTabellenInfo(0)->Feld(2).bAnzeigen, 0);
    EXPECT_EQ(neu->GetBerichtInfo(0)->Feld(2).bAnzeigen, 1);

    // A layout file cut short is an archive error, not a crash.
    std::vector<BYTE> kurz(bytes.begin(), bytes.begin() + 30);
    CMemFile kurzDatei(kurz);
    CArchive kurzAr(&kurzDatei, CArchive::load);
    EXPECT_THROW(CObjekt::LeseProfileTabellen(kurzAr, UxString("OBJEKT"), neu.get()), CArchiveException);
}

} // namespace
