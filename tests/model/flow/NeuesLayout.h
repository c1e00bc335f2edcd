#pragma once
#include "model/objects/ListenInfo.h"

class CDBFeldListe;

// A fresh descriptor set of class T for the current host; the one of the program run stays.
template <class T>
CListenInfo* NeuesLayout()
{
    CListenInfo* info = T::pListenInfo;
    CDBFeldListe* felder = T::pDBFeldListe;
    T::pListenInfo = nullptr;
    T::pDBFeldListe = nullptr;
    T::InitTabellen();
    CListenInfo* neu = T::pListenInfo;
    T::pListenInfo = info;
    T::pDBFeldListe = felder;
    return neu;
}
