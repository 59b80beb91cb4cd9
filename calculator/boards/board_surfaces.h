#pragma once

#include <array>
#include <optional>
#include <string_view>
#include <vector>

#include "calculator/boards/board.h"

// A board's copper roughness and dielectric loss models as the
// cross-section's types take them.
namespace linecalc {

// The models' names in a board file, in the order of their enumerations.
inline constexpr std::array<std::string_view, 2> kDielectricModelNames{"constant",
                                                                       "djordjevic-sarkar"};
inline constexpr std::array<std::string_view, 4> kRoughnessModelNames{"smooth", "hammerstad",
                                                                      "groiss", "huray"};

// A frequency entry without a unit is in GHz (index in kFrequencyUnitItems).
inline constexpr int kGigahertzUnit = 3;
inline constexpr double kHertzPerGigahertz = 1e9;

// The board's layers turned upside down: the list reversed and each copper
// layer's top and bottom roughness swapped.
std::vector<BoardLayer> UpsideDown(std::vector<BoardLayer> layers);

// The roughness of a trace on a copper layer: its top and bottom faces
// from the layer's (`faces` where a face has none), its sides from `faces`.
fields::ConductorRoughness TraceRoughness(const CopperRoughness& roughness);

// The roughness of a plane's face toward the line: its top face when the
// line lies above it.
std::optional<fields::Roughness> PlaneFaceRoughness(const CopperRoughness& roughness,
                                                    bool lineAbove);

// A dielectric slab of the cross-section with the layer's loss model.
fields::Layer Slab(double thickness, double er, double tand, const DielectricLossModel& loss);

// The solder mask's loss model on a coated line's mask: the coating that
// follows the strips, or the top layer and the blocks around the strips.
void GiveMaskModel(fields::CrossSection& coated, const DielectricLossModel& loss);

}  // namespace linecalc
