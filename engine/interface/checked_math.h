#pragma once
// Math functions that report their errors as exceptions.
//
// Each wrapper calls the standard function and, when that function reports a
// domain, singularity, overflow or underflow error (through errno, as the C
// library does for every one of them), throws TEvalError with the text
// "Eval: math library fn "<name>" <kind>", the function name as detail and the
// kind as code. Underflow counts where the library reports it: a result that
// rounds to zero.

namespace pravelt::checked {

double log(double x);
double log10(double x);
double sqrt(double x);
double exp(double x);
double pow(double base, double exponent);
double sinh(double x);
double cosh(double x);
double tanh(double x);
double sin(double x);
double cos(double x);
double tan(double x);
double atan(double x);
double asin(double x);
double acos(double x);

}  // namespace pravelt::checked
