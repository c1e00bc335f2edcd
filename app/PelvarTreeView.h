#pragma once
// The element tree of the program: a fixed tree of groups (general records, input data,
// measures, results) with the model's elements under their groups; every new element of
// the program is created here.
#include "framework/TreeViewBasis.h"

#include <map>

class CObjektListe;
class CMassenTextTitel;

inline constexpr UINT IDS_KALVENA_DATEN = 24536;  // "Kalvena-Daten"
inline constexpr UINT IDS_MASSEN_GRUPPE = 1099;   // "Massenermittlung"
// The words that name new bill records, and the message when no section number is free.
inline constexpr UINT IDS_MASSEN_TITEL = 24566;
inline constexpr UINT IDS_MASSEN_POSITION = 24567;
inline constexpr UINT IDS_MASSEN_SCHACHT = 24568;
inline constexpr UINT IDS_MASSEN_FORMTEIL = 24569;
inline constexpr UINT IDS_MASSEN_TITEL_VOLL = 24570;
// New bill records by command: a title, an item, a shaft, a moulded part.
inline constexpr UINT ID_MASSEN_NEU_TITEL = 19733;
inline constexpr UINT ID_MASSEN_NEU_POSITION = 19734;
inline constexpr UINT ID_MASSEN_NEU_SCHACHT = 19735;
inline constexpr UINT ID_MASSEN_NEU_FORMTEIL = 19736;
// Context menus of the bill's group, its sections and its records.
inline constexpr UINT IDR_POPUP_MASSEN_GRUPPE = 24571;
inline constexpr UINT IDR_POPUP_MASSEN_TITEL = 24572;
inline constexpr UINT IDR_POPUP_MASSEN_SATZ = 24573;

class CPelvarTreeView : public CTreeViewBasis {
public:
    CObjekt* InsertObjekt(UINT code, UxString name) override;
    void DeleteObjekt(UxString name, int flag) override;
    void PopulateTree() override;

    // The group node of an element code; empty for a code without one.
    CTreeCursor GruppeVon(int code) const;
    // Whether elements of the code can be created and kept: its class is in the program
    // and its files read it back.
    static bool KannErzeugen(int code);
    // The bill code of a new-record command; -1 for none.
    static int MassenCodeVonBefehl(UINT id);
    // The section (title number) of the selected bill record or section node; 1 without one.
    int MassenTitel() const;
    // The smallest title number no bill record uses; 0 when all are taken.
    int FreierMassenTitel() const;
    // The bill's group and the node of a section, made when missing.
    CTreeCursor GetMassenGruppe() const { return m_massen; }
    CTreeCursor MassenTitelKnoten(int titel);

    // The bill's own context menus: its group offers a new title, a section and its records
    // new items, shafts and moulded parts.
    UINT KontextMenu(int itemTyp) const override;

protected:
    bool IstStandardObjekt(CObjekt* objekt) const override;

private:
    CObjektListe* liste(const char* name) const;
    CTreeCursor gruppe(CTreeCursor parent, const CString& text, int bild, const char* listName, int elementBild,
                       bool aufklappen);

    // A new bill record: a title (171), an item, a moulded part or a shaft; a copy of the
    // template when it is of the same class.
    CObjekt* InsertMassenSatz(int bild, CObjekt* vorlage);
    // The record's node under its section (a title line: the section's node itself).
    CTreeCursor MassenKnoten(CMassenTextTitel* satz);

    CTreeCursor m_root, m_allgemein, m_eingabe, m_flaechentyp, m_befestigt, m_durchlaessig, m_flaechen, m_massnahmen,
        m_massen, m_ergebnisse, m_bodenklassen;
    std::map<int, CTreeCursor> m_gruppen;  // measure groups by group code
    std::map<int, CTreeCursor> m_massenTitel; // the bill's sections by title number
};
