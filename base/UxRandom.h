#pragma once
// Uniformly distributed numbers in [minimum, maximum], both included, from one generator
// shared by the whole process.

class UxRandom {
public:
    UxRandom();                        // 0 to 1, generator seeded with the time
    explicit UxRandom(double maximum); // 0 to maximum, seeded with the time
    explicit UxRandom(unsigned seed);  // 0 to 1, seeded with the given seed
    UxRandom(const UxRandom&) = default;
    UxRandom& operator=(const UxRandom&) = default;

    void minimum(double value) { minimum_ = value; }
    void maximum(double value) { maximum_ = value; }
    static void seed(unsigned value);
    // One of 32768 equally likely steps from minimum to maximum.
    double random() const;

private:
    double minimum_ = 0.0;
    double maximum_ = 1.0;
};
