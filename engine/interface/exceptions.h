#pragma once
// The engine's exception family. Failures travel inside the engine as these
// exceptions; every export catches them, so none leaves the library.

#include <cstdint>
#include <string>
#include <utility>

namespace pravelt {

// General message exception: one text, copied when thrown.
class xmsg {
 public:
  explicit xmsg(std::string text) : text_(std::move(text)) {}
  const std::string& why() const noexcept { return text_; }

 private:
  std::string text_;
};

// Base of the fault exceptions: a second text naming the culprit and a code.
class TBaseException : public xmsg {
 public:
  TBaseException(std::string text, std::string detail, std::int32_t code)
      : xmsg(std::move(text)), detail(std::move(detail)), code(code) {}
  virtual ~TBaseException() = default;

  std::string detail;
  std::int32_t code;
};

// A math-library error or a processor fault inside an engine computation.
class TEvalError : public TBaseException {
 public:
  using TBaseException::TBaseException;
};

// A synthesis evaluation whose analysis refused the trial value (code 1).
class KRangeException : public xmsg {
 public:
  KRangeException() : xmsg("") {}
};

// A synthesis evaluation whose analysis failed internally (code 2).
class KMathException : public xmsg {
 public:
  KMathException() : xmsg("") {}
};

// The root finder's bracket does not contain a sign change.
class KRMBBException : public xmsg {
 public:
  using xmsg::xmsg;
};

// The residual is positive at both ends of the interval.
class KRMBB_PException : public KRMBBException {
 public:
  KRMBB_PException() : KRMBBException("") {}
};

// The residual is negative at both ends of the interval.
class KRMBB_NException : public KRMBBException {
 public:
  KRMBB_NException() : KRMBBException("") {}
};

}  // namespace pravelt
