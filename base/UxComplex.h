#pragma once
// A complex number: real and imaginary part.

class UxComplex {
public:
    UxComplex() = default;
    UxComplex(double re) : re_(re) {}
    UxComplex(double re, double im) : re_(re), im_(im) {}

    double real() const { return re_; }
    double imag() const { return im_; }
    friend bool operator==(UxComplex a, UxComplex b) { return a.re_ == b.re_ && a.im_ == b.im_; }
    friend bool operator!=(UxComplex a, UxComplex b) { return !(a == b); }

private:
    double re_ = 0.0;
    double im_ = 0.0;
};

inline double real(UxComplex c) { return c.real(); }
inline double imag(UxComplex c) { return c.imag(); }
