/*
 * Turns a tolerance study of a line section into output, either as a few summary cells or as a
 * stream of rows, one per Monte Carlo sample. Both take their impedances from the same sampler
 * with the request's seed and distribution, and both name the impedance by the same key. The
 * summary spans the whole run, while the rows cover only the request's shard.
 */
#include "cli/field_tolerance.h"

#include <string>

#include "calculator/boards/percentile.h"
#include "fields/line_sections.h"

namespace pravelt_cli {
namespace {

// Samples are solved and written in blocks, so that a long run keeps little
// in memory and its rows appear as it goes.
constexpr std::size_t kSampleBlock = 256;

std::string ImpedanceKey(const linecalc::SectionTolerance& study) {
  return fields::IsPair(study.kind) ? "zdiff" : "z0";
}

Column ImpedanceColumn(const std::string& key, const char* caption) {
  return Column{key, "", caption, true, "Ohm"};
}

}  // namespace

std::vector<ResultCellOf> ToleranceResults(const linecalc::SectionTolerance& study,
                                           const ToleranceRequest& request) {
  const std::string key = ImpedanceKey(study);
  const linecalc::ValueSpan span = linecalc::SpanOf(linecalc::CornerImpedances(study));
  std::vector<ResultCellOf> cells{
      {ImpedanceColumn(key + "_min", "Impedance lowest corner"), span.min},
      {ImpedanceColumn(key + "_max", "Impedance highest corner"), span.max}};
  // Without samples the result ends with the two corner cells, and the percentile columns are
  // absent rather than empty.
  if (!request.samples) return cells;
  // The range starts at 0 and takes the full count whatever the shard, so the percentiles do not
  // change from part to part.
  const std::vector<double> samples =
      linecalc::SampleImpedances(study, request.seed, request.distribution, {0, *request.samples});
  cells.push_back(
      {ImpedanceColumn(key + "_p1", "Impedance 1st percentile"), linecalc::Percentile(samples, 1)});
  cells.push_back(
      {ImpedanceColumn(key + "_p50", "Impedance median"), linecalc::Percentile(samples, 50)});
  cells.push_back({ImpedanceColumn(key + "_p99", "Impedance 99th percentile"),
                   linecalc::Percentile(samples, 99)});
  return cells;
}

void WriteSampleRows(const linecalc::SectionTolerance& study, const ToleranceRequest& request,
                     const FieldKind& kind, const DisplayUnits& units, OutputFormat format,
                     OutputBuffer& out) {
  std::vector<Quantity> quantities;
  std::vector<int> shownUnits;
  std::vector<Column> columns{Column{"sample", "", "Sample", false, "", true}};
  for (const linecalc::ToleranceRange& range : study.ranges) {
    // Quantities, units and columns grow in step, so index j means the same range in all three.
    quantities.push_back(FindQuantity(range.name).value());
    shownUnits.push_back(units.For(kind.lineType, quantities.back()));
    columns.push_back(QuantityColumn(quantities.back(), shownUnits.back(), false));
  }
  columns.push_back(ImpedanceColumn(ImpedanceKey(study), "Impedance"));
  // Only part 1 asks for a header, so the parts can be joined in order into one table.
  const std::unique_ptr<RowWriter> writer =
      MakeRowWriter(format, false, out, request.shard.part == 1);
  writer->Start(columns);

  // The sample count is read without a test here, so the caller must have set it.
  const linecalc::IndexRange shard = linecalc::ShardRange(*request.samples, request.shard);
  std::vector<Cell> cells(columns.size());
  for (std::size_t begin = shard.begin; begin < shard.end; begin += kSampleBlock) {
    // The last block is cut at the shard's end: 0 to 600 runs as 0-256, 256-512 and 512-600.
    const std::size_t end = std::min(shard.end, begin + kSampleBlock);
    const std::vector<double> impedances =
        linecalc::SampleImpedances(study, request.seed, request.distribution, {begin, end});
    for (std::size_t index = begin; index < end; ++index) {
      const std::vector<double> values =
          linecalc::SampleValues(study.ranges, request.seed, index, request.distribution);
      // The index counts over the whole run, not the shard, and is shown from 1: index 256 is
      // written as sample 257.
      cells[0] = Cell::Number(static_cast<double>(index + 1));
      for (std::size_t j = 0; j < values.size(); ++j)
        cells[j + 1] = Cell::Number(ShownValue(quantities[j], values[j], shownUnits[j]));
      // The impedances hold this block only: in a block that begins at 256, sample index 300 is
      // entry 44.
      cells.back() = Cell::Number(impedances[index - begin]);
      writer->Row(cells);
    }
  }
}

}  // namespace pravelt_cli
