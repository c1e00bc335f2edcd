#pragma once
// The records of the outside rainfall-runoff program's system description that relate its
// system elements: held while the file is read and applied to the created objects at its end.
#include "base/UxString.h"
#include "platform/Object.h"

#include <string>
#include <vector>

// Which catchment, pipe or area belongs to which system element, or where a catchment drains.
// Kinds: 0 catchment, 1 pipe, 2 area to its element; 6 and 7 a catchment's target; 8 a land
// use, which changes nothing.
class CNasimBeziehung : public CObject {
public:
    explicit CNasimBeziehung(int art) : iArt(art) {}
    // The key/value words from `start` on: "tg", "obertg", "te", "efl" name the first,
    // "cont", "urbantg", "lntzg" the second.
    void LeseNasim(const std::vector<std::string>& woerter, size_t start);

    int iArt;
    UxString sErster;
    UxString sZweiter;
};

// One system element draining into another.
class CNasimAbflZufl : public CObject {
public:
    // "zufluss" names the upstream element, "abfluss" the downstream one.
    void LeseNasim(const std::vector<std::string>& woerter, size_t start);

    UxString sZufluss;
    UxString sAbfluss;
};

// A system element and its short name ("name_kurz"), which keeps no dots.
class CNasimIntSE : public CObject {
public:
    explicit CNasimIntSE(const UxString& name) : sName(name) {}
    void LeseNasim(const std::vector<std::string>& woerter, size_t start);

    UxString sName;
    UxString sKurz;
};
