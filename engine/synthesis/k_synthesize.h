#pragma once
// A synthesis problem as the root finder sees it: one residual function of
// the solved variable, zero where the line meets its target.

namespace pravelt {

class KSynthesize {
 public:
  // The residual at trial value x. May throw; the finder lets it pass.
  virtual double evaluate(double x) = 0;

 protected:
  // Problems live on the stack of one export call and are never deleted
  // through this interface, so the destructor need not be virtual.
  KSynthesize() = default;
  ~KSynthesize() = default;
  KSynthesize(const KSynthesize&) = delete;
  KSynthesize& operator=(const KSynthesize&) = delete;
};

}  // namespace pravelt
