// SPDX-FileCopyrightText: 2026 Korvanth
// SPDX-License-Identifier: GPL-3.0-or-later

#include "StatisticsFormat.h"

#include <gtest/gtest.h>

#include <string>

namespace frekvia {
namespace {

// Every figure defined but the two that need 6 bytes and unequal bytes.
TByteStatistics FourEqualBytes() {
  // Monte Carlo pi, its error and the serial correlation are left unset, so every format has to
  // show them as undefined.
  TByteStatistics s;
  s.Size = 4;
  s.Entropy = 0;
  s.CompressionPercent = 100;
  s.ChiSquare = 1020;
  s.ChiSquareP = 0.25;
  s.Mean = 97;
  return s;
}

TEST(StatisticsText, JsonHasEveryKeyWithNullForTheUndefined) {
  // The three unset figures appear as JSON null, while the set figures are printed with six
  // decimals.
  EXPECT_EQ(StatisticsText(TStatisticsFormat::Json, FourEqualBytes(), "a.bin"),
            "{\"file\": \"a.bin\", \"size\": 4, \"entropy\": 0.000000, \"compression_percent\": "
            "100.000000, \"chi_square\": 1020.000000, \"chi_square_p\": 0.250000, \"mean\": "
            "97.000000, \"monte_carlo_pi\": null, \"monte_carlo_error_percent\": null, "
            "\"serial_correlation\": null}\n");
}

TEST(StatisticsText, JsonQuotesTheFileNameAndReplacesWhatIsNoUtf8) {
  // The name contains a quote, a backslash and byte 0xFF; in the JSON the quote and backslash are
  // escaped and 0xFF becomes EF BF BD.
  const std::string json =
      StatisticsText(TStatisticsFormat::Json, TByteStatistics{}, "say \"hi\"\\\xFF.bin");
  EXPECT_TRUE(json.starts_with("{\"file\": \"say \\\"hi\\\"\\\\\xEF\xBF\xBD.bin\", \"size\": 0, "))
      << json;
}

TEST(StatisticsText, TsvIsAHeaderAndALineOfValues) {
  // TSV has no file-name column and writes the unset figures as the word undefined.
  EXPECT_EQ(StatisticsText(TStatisticsFormat::Tsv, FourEqualBytes(), "a.bin"),
            "size\tentropy\tcompression_percent\tchi_square\tchi_square_p\tmean\tmonte_carlo_pi\t"
            "monte_carlo_error_percent\tserial_correlation\n"
            "4\t0.000000\t100.000000\t1020.000000\t0.250000\t97.000000\tundefined\tundefined\t"
            "undefined\n");
}

TEST(StatisticsText, ReportReadsEachFigureAndNamesTheUndefined) {
  TByteStatistics s = FourEqualBytes();
  // A mean of 127.25 is printed with six decimals next to 127.5, the value for random data.
  s.Mean = 127.25;
  s.SerialCorrelation = -0.5;
  const std::string text = StatisticsText(TStatisticsFormat::Text, s, "a.bin");
  EXPECT_NE(text.find("a.bin\n"), std::string::npos) << text;
  EXPECT_NE(text.find("4 bytes\n"), std::string::npos) << text;
  EXPECT_NE(text.find("127.250000 (127.5 = random)\n"), std::string::npos) << text;
  EXPECT_NE(text.find("-0.500000 (0.0 = uncorrelated)\n"), std::string::npos) << text;
  EXPECT_NE(text.find("Monte Carlo pi       undefined\n"), std::string::npos) << text;
  // An unset figure must never reach the output as a NaN; it has to be named as undefined instead.
  EXPECT_EQ(text.find("nan"), std::string::npos) << text;
}

}  // namespace
}  // namespace frekvia
