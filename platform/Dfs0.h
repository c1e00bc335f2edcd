#pragma once
// The time-series component for dfs0 files: a series with a time axis and numbered items.
// Readers open a file and ask for its steps, their times, an item's unit and values;
// writers define items and values and save. Until a real component is installed, the
// stand-in answers that no dfs0 file can be opened or saved.
#include <functional>
#include <memory>
#include <string>

namespace platform {

class Dfs0Reihe {
public:
    virtual ~Dfs0Reihe() = default;

    // Opens the file for reading; false when it is not a valid dfs0 file.
    virtual bool Oeffnen(const std::string& pfad) = 0;
    virtual int AnzahlSchritte() const = 0;
    // Date and time of step k (from 1) as an OLE date: days since 30.12.1899.
    virtual double Zeitpunkt(int schritt) const = 0;
    // Unit text of item i (from 1).
    virtual std::string Einheit(int item) const = 0;
    virtual float Wert(int item, int schritt) const = 0;

    // Writing: items, then one time and one value per item and step, then saving.
    virtual void DefiniereItem(const std::string& name, const std::string& einheit) = 0;
    virtual void NeuerSchritt(double zeitpunkt) = 0;
    virtual void SetzeWert(int item, float wert) = 0;
    virtual bool Speichern(const std::string& pfad) = 0;
};

// A new series object of the installed component.
std::unique_ptr<Dfs0Reihe> ErzeugeDfs0Reihe();
// Whether a real component is installed (the stand-in opens and saves nothing).
bool Dfs0Verfuegbar();
// Installs a component; an empty function puts the stand-in back.
void SetzeDfs0Komponente(std::function<std::unique_ptr<Dfs0Reihe>()> fabrik);

} // namespace platform
