// SPDX-FileCopyrightText: 2026 Korvanth
// SPDX-License-Identifier: GPL-3.0-or-later

#include "StatisticsFormat.h"

#include <array>
#include <optional>

#include "OutputFields.h"

namespace frekvia {
namespace {

constexpr int Decimals = 6;
constexpr char Undefined[] = "undefined";

// One row per figure; the same table drives the report, TSV and JSON, so its order is the order of
// the report lines, the TSV columns and the JSON keys, and Value points at the member of
// TByteStatistics that the loops read with statistics.*f.Value.
struct TFigure {
  const char* Key;      // in JSON and TSV
  const char* Label;    // in the report
  const char* Unit;     // after the value in the report
  const char* Reading;  // what a random input would show
  std::optional<double> TByteStatistics::*Value;
};

// clang-format off
constexpr std::array<TFigure, 8> Figures = {{
  {"entropy", "Entropy", " bits per byte", "8.0 = random", &TByteStatistics::Entropy},
  {"compression_percent", "Order-0 compression", " % smaller", "0.0 = random",
   &TByteStatistics::CompressionPercent},
  {"chi_square", "Chi-square", " for 255 degrees of freedom", "255 = random",
   &TByteStatistics::ChiSquare},
  {"chi_square_p", "Chi-square p", " of random inputs exceed it", "0.1 to 0.9 = random",
   &TByteStatistics::ChiSquareP},
  {"mean", "Mean", "", "127.5 = random", &TByteStatistics::Mean},
  {"monte_carlo_pi", "Monte Carlo pi", "", "3.141593 = random", &TByteStatistics::MonteCarloPi},
  {"monte_carlo_error_percent", "Monte Carlo error", " % from pi", "0.0 = random",
   &TByteStatistics::MonteCarloErrorPercent},
  {"serial_correlation", "Serial correlation", "", "0.0 = uncorrelated",
   &TByteStatistics::SerialCorrelation},
}};
// clang-format on

std::string ValueText(const std::optional<double>& value, const char* undefined) {
  // An empty figure becomes the caller's word rather than a number, so JSON can pass "null" for a
  // bare null and the other formats the text "undefined".
  return value ? Fixed(*value, Decimals) : undefined;
}

// Pads the label to 21 columns so that the values line up; the longest label, "Order-0
// compression", has 19 characters and keeps two spaces, while "Mean" gets 17 and its value starts
// in column 22.
std::string ReportLine(const std::string& label, const std::string& value) {
  constexpr std::size_t LabelWidth = 21;
  return label + std::string(LabelWidth - label.size(), ' ') + value + '\n';
}

}  // namespace

std::vector<TReportFigure> ReportFigures(const TByteStatistics& statistics) {
  std::vector<TReportFigure> figures;
  for (const TFigure& f : Figures) {
    const std::optional<double>& value = statistics.*f.Value;
    // A defined figure reads, for an entropy of 7.5, "7.500000 bits per byte (8.0 = random)"; an
    // empty one reads "undefined" with no unit or reading.
    figures.push_back(
        {f.Label, value ? Fixed(*value, Decimals) + f.Unit + " (" + f.Reading + ")" : Undefined});
  }
  return figures;
}

std::string StatisticsText(TStatisticsFormat format, const TByteStatistics& statistics,
                           std::string_view fileName) {
  // The size is a whole number of bytes and is written without the six decimals of the figures.
  const std::string size = std::to_string(statistics.Size);
  std::string text;
  switch (format) {
    case TStatisticsFormat::Text:
      text += ReportLine("File", std::string(fileName));
      text += ReportLine("Size", size + " bytes");
      for (const TReportFigure& figure : ReportFigures(statistics)) {
        text += ReportLine(figure.Label, figure.Value);
      }
      break;
    case TStatisticsFormat::Tsv: {
      // The header and the value line are built side by side in one loop, so each key stands over
      // its value; TSV has no column for the file name.
      std::string values = size;
      text += "size";
      for (const TFigure& f : Figures) {
        text += std::string("\t") + f.Key;
        values += '\t' + ValueText(statistics.*f.Value, Undefined);
      }
      text += '\n' + values + '\n';
      break;
    }
    case TStatisticsFormat::Json:
      // The name goes through JsonString to be quoted, while the size is a bare number.
      text += "{\"file\": " + JsonString(fileName) + ", \"size\": " + size;
      for (const TFigure& f : Figures) {
        text += std::string(", \"") + f.Key + "\": " + ValueText(statistics.*f.Value, "null");
      }
      text += "}\n";
      break;
  }
  return text;
}

}  // namespace frekvia
