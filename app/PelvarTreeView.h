#pragma once
// The element tree of the program: a fixed tree of groups (general records, input data,
// measures, results) with the model's elements under their groups; every new element of
// the program is created here.
#include "framework/TreeViewBasis.h"

#include <map>

class CObjektListe;

inline constexpr UINT IDS_KALVENA_DATEN = 24536;  // "Kalvena-Daten"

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
    // The section (title number 1 to 20) of the selected bill record; 1 without one.
    int MassenTitel() const;

protected:
    bool IstStandardObjekt(CObjekt* objekt) const override;

private:
    CObjektListe* liste(const char* name) const;
    CTreeCursor gruppe(CTreeCursor parent, const CString& text, int bild, const char* listName, int elementBild,
                       bool aufklappen);

    CTreeCursor m_root, m_allgemein, m_eingabe, m_flaechentyp, m_befestigt, m_durchlaessig, m_flaechen, m_massnahmen,
        m_ergebnisse, m_bodenklassen;
    std::map<int, CTreeCursor> m_gruppen;  // measure groups by group code
    CTreeCursor m_massenTitel[20];
};
