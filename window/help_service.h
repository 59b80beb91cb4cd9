#pragma once

#include <string_view>

namespace zolmer {

// The help file the window asks for, and its topics.
inline constexpr std::string_view kHelpFileName = "PRAVELT.HLP";
inline constexpr int kDielectricHelpContext = 1;    // dielectric constant, loss tangent
inline constexpr int kConductivityHelpContext = 2;  // conductivity
inline constexpr int kGeneralHelpContext = 3;       // everything else
inline constexpr int kPlotHelpContext = 4;          // the Plot window
inline constexpr int kFieldCheckHelpContext = 5;    // the Field Check window
inline constexpr int kDiffPairHelpContext = 6;      // the Differential Pair window
inline constexpr int kStackupHelpContext = 7;       // the Stack-up window

// Opens a help file at a topic.
class HelpService {
 public:
  virtual ~HelpService() = default;
  virtual void ShowHelp(std::string_view helpFile, int context) = 0;
};

}  // namespace zolmer
