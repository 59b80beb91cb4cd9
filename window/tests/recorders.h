#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "calculator/core/tests/message_recorder.h"
#include "window/calculator_names.h"
#include "window/help_service.h"

namespace zolmer::testing {
using namespace linecalc::testing;

struct HelpRequest {
  std::string file;
  int context;
  friend bool operator==(const HelpRequest&, const HelpRequest&) = default;
};

// Keeps the help topics the window asks for.
class HelpRecorder : public HelpService {
 public:
  void ShowHelp(std::string_view helpFile, int context) override {
    requests.push_back({std::string(helpFile), context});
  }
  std::vector<HelpRequest> requests;
};

}  // namespace zolmer::testing
