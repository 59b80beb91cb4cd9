#pragma once

#include <utility>
#include <vector>

#include "calculator/boards/section_tolerance.h"
#include "cli/display.h"
#include "cli/field_kind.h"
#include "cli/output_buffer.h"
#include "cli/row_writer.h"
#include "cli/tolerance_options.h"

namespace pravelt_cli {

// One added output column and its value.
using ResultCellOf = std::pair<Column, double>;

// The corner extremes (z0_min, z0_max or zdiff_min, zdiff_max) and, with
// --monte-carlo, the percentiles (z0_p1, z0_p50, z0_p99 or the zdiff ones)
// of the study. The solver's exceptions pass through.
std::vector<ResultCellOf> ToleranceResults(const linecalc::SectionTolerance& study,
                                           const ToleranceRequest& request);

// Writes one row per Monte Carlo sample of the request's shard: its index,
// the varied inputs and the impedance; the header only in the first part.
void WriteSampleRows(const linecalc::SectionTolerance& study, const ToleranceRequest& request,
                     const FieldKind& kind, const DisplayUnits& units, OutputFormat format,
                     OutputBuffer& out);

}  // namespace pravelt_cli
