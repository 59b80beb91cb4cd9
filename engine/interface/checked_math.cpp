#include "checked_math.h"

#include <cerrno>
#include <cfenv>
#include <cfloat>

#include "exceptions.h"
#include "fault_text.h"

namespace pravelt::checked {
namespace {

// Classifies what the call just made raised; 0 when it raised no error.
int errorKind(int raised, int errorNumber, double result) {
    if ((raised & FE_INVALID) || errorNumber == EDOM) return kMathDomain;
    if (raised & FE_DIVBYZERO) return kMathSingularity;
    if ((raised & FE_OVERFLOW) || (errorNumber == ERANGE && std::isinf(result))) return kMathOverflow;
    if (errorNumber == ERANGE && std::fabs(result) < DBL_MIN) return kMathUnderflow;
    return 0;
}

template <class Function, class... Arguments>
double call(const char* name, Function function, Arguments... arguments) {
    std::fexcept_t callerFlags;
    std::fegetexceptflag(&callerFlags, FE_ALL_EXCEPT);
    std::feclearexcept(FE_ALL_EXCEPT);
    const int callerErrno = errno;
    errno = 0;

    const double result = function(arguments...);

    const int kind = errorKind(std::fetestexcept(FE_ALL_EXCEPT), errno, result);
    errno = callerErrno;
    std::fesetexceptflag(&callerFlags, FE_ALL_EXCEPT);
    if (kind != 0) throw TEvalError(mathErrorText(kind, name), name, kind);
    return result;
}

}  // namespace

double log(double x) { return call("log", [](double v) { return std::log(v); }, x); }
double log10(double x) { return call("log10", [](double v) { return std::log10(v); }, x); }
double sqrt(double x) { return call("sqrt", [](double v) { return std::sqrt(v); }, x); }
double exp(double x) { return call("exp", [](double v) { return std::exp(v); }, x); }
double pow(double base, double exponent) {
    return call("pow", [](double b, double e) { return std::pow(b, e); }, base, exponent);
}
double sinh(double x) { return call("sinh", [](double v) { return std::sinh(v); }, x); }
double cosh(double x) { return call("cosh", [](double v) { return std::cosh(v); }, x); }
double tanh(double x) { return call("tanh", [](double v) { return std::tanh(v); }, x); }
double sin(double x) { return call("sin", [](double v) { return std::sin(v); }, x); }
double cos(double x) { return call("cos", [](double v) { return std::cos(v); }, x); }
double tan(double x) { return call("tan", [](double v) { return std::tan(v); }, x); }
double atan(double x) { return call("atan", [](double v) { return std::atan(v); }, x); }
double asin(double x) { return call("asin", [](double v) { return std::asin(v); }, x); }
double acos(double x) { return call("acos", [](double v) { return std::acos(v); }, x); }

}  // namespace pravelt::checked
