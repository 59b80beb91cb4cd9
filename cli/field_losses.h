#pragma once

#include <CLI/CLI.hpp>
#include <string>
#include <vector>

#include "cli/output_buffer.h"
#include "cli/row_writer.h"
#include "fields/cross_section.h"
#include "fields/losses.h"

// The loss options of `pravelt field`: with --cond the conductors get that
// conductivity and the field solver gives R, L, G and C and the modes'
// attenuation at --freq, or over a sweep from --from to --to.
namespace pravelt_cli {

struct FieldLossLine {
  std::string cond;            // S/m
  std::string planeThickness;  // um
  std::string from, to;        // GHz
  int points = 0;
  bool log = false;
  std::string roughness;  // um rms
  std::string roughnessModel = "hammerstad";
  std::string noduleRadius;    // um
  std::string nodulesPerArea;  // per square um
  std::string dielectricModel = "constant";
  std::string refFreq;  // GHz

  bool Requested() const { return !cond.empty(); }
};

void AddFieldLossOptions(CLI::App& field, FieldLossLine& line);

// The conductors, planes and shield of the section with the conductivity
// and plane thickness given.
fields::CrossSection WithMetal(fields::CrossSection section, const FieldLossLine& line);

// The frequencies asked for (Hz): --freq's text, or the sweep.
std::vector<double> LossFrequencies(const FieldLossLine& line, const std::string& freqText);

fields::LossOptions LossOptionsOf(const FieldLossLine& line, fields::Accuracy accuracy);

// Solves the frequencies over `jobs` threads, each a contiguous share, in
// order: the output does not depend on the threads.
std::vector<fields::LossSolution> SolveLossesInParallel(const fields::CrossSection& section,
                                                        const std::vector<double>& frequencies,
                                                        const fields::LossOptions& options,
                                                        unsigned jobs);

// The loss columns of one frequency: freq (in sweeps), r, l, g, c, zc_re,
// zc_im, eeff, beta, alpha, alpha_c, alpha_d, and for a pair the same of
// each mode with the suffix _odd, _even, _diff and _comm.
struct LossCells {
  std::vector<Column> columns;
  std::vector<double> values;
};
LossCells LossResultCells(const fields::LossSolution& s, bool sweep, int lossUnit, int freqUnit);

}  // namespace pravelt_cli
