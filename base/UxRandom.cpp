#include "base/UxRandom.h"

#include <ctime>
#include <mutex>
#include <random>

namespace {

constexpr int kSteps = 32767;

std::mutex& GeneratorLock()
{
    static std::mutex lock;
    return lock;
}

std::mt19937& Generator()
{
    static std::mt19937 generator(static_cast<unsigned>(std::time(nullptr)));
    return generator;
}

} // namespace

UxRandom::UxRandom()
{
    seed(static_cast<unsigned>(std::time(nullptr)));
}

UxRandom::UxRandom(double maximum) : maximum_(maximum)
{
    seed(static_cast<unsigned>(std::time(nullptr)));
}

UxRandom::UxRandom(unsigned value)
{
    seed(value);
}

void UxRandom::seed(unsigned value)
{
    std::lock_guard<std::mutex> hold(GeneratorLock());
    Generator().seed(value);
}

double UxRandom::random() const
{
    int r = 0;
    {
        std::lock_guard<std::mutex> hold(GeneratorLock());
        r = std::uniform_int_distribution<int>(0, kSteps)(Generator());
    }
    return r * (maximum_ - minimum_) / kSteps + minimum_;
}
