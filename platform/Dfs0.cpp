#include "platform/Dfs0.h"

namespace platform {

namespace {

class Dfs0Ersatz : public Dfs0Reihe {
public:
    bool Oeffnen(const std::string&) override { return false; }
    int AnzahlSchritte() const override { return 0; }
    double Zeitpunkt(int) const override { return 0.0; }
    std::string Einheit(int) const override { return {}; }
    float Wert(int, int) const override { return 0.0f; }
    void DefiniereItem(const std::string&, const std::string&) override {}
    void NeuerSchritt(double) override {}
    void SetzeWert(int, float) override {}
    bool Speichern(const std::string&) override { return false; }
};

std::function<std::unique_ptr<Dfs0Reihe>()>& Fabrik()
{
    static std::function<std::unique_ptr<Dfs0Reihe>()> f;
    return f;
}

} // namespace

std::unique_ptr<Dfs0Reihe> ErzeugeDfs0Reihe()
{
    if (Fabrik())
        if (auto r = Fabrik()())
            return r;
    return std::make_unique<Dfs0Ersatz>();
}

bool Dfs0Verfuegbar()
{
    return static_cast<bool>(Fabrik());
}

void SetzeDfs0Komponente(std::function<std::unique_ptr<Dfs0Reihe>()> fabrik)
{
    Fabrik() = std::move(fabrik);
}

} // namespace platform
