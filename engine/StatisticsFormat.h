// SPDX-FileCopyrightText: 2026 Korvanth
// SPDX-License-Identifier: GPL-3.0-or-later

// The figures of a randomness test as the shell prints them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "ByteStatistics.h"

namespace frekvia {

// Text: a short report for a person, a figure a line with what a random
// input would show. Tsv: a header line of the JSON keys but the file, and
// a line of values. Json: one object with the file's name (the system's
// bytes; bytes that are no UTF-8 become U+FFFD). Figures have six decimals;
// an undefined one is null in JSON and "undefined" in the others.
enum class TStatisticsFormat { Text, Tsv, Json };

std::string StatisticsText(TStatisticsFormat format, const TByteStatistics& statistics,
                           std::string_view fileName);

// A figure of the text report: its name, and its value with its unit and
// what a random input would show, or "undefined".
struct TReportFigure {
  std::string Label;
  std::string Value;
};
// The report's figures after the size, as the window shows them too.
std::vector<TReportFigure> ReportFigures(const TByteStatistics& statistics);

}  // namespace frekvia
