// SPDX-FileCopyrightText: 2026 Korvanth
// SPDX-License-Identifier: GPL-3.0-or-later

// Every way a shell hands the program its input gives the same answer: a
// file by name, standard input redirected from it or piped, a FIFO, a
// process substitution, a descriptor by its /dev/fd name.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "CommandOutput.h"
#include "NamedRows.h"
#include "RunProgram.h"
#include "TempDir.h"

namespace frekvia {
namespace {

using support::PrintTo;
using support::TTempDir;

// What bash prints for a command line, standard error included, with the
// exit status on a last line of its own.
std::string InBash(const std::string& line) {
  return support::RunCommand("bash -c '" + line + "; echo \"status $?\"' 2>&1").Text;
}

struct TSourceRow {
  const char* Name;
  // How the input $F reaches the program $P for its command $C.
  const char* Line;
};

const TSourceRow SourceRows[] = {
    {"Redirected", "$P $C - < $F"},
    {"Piped", "cat $F | $P $C -"},
    {"Fifo", "rm -f $F.fifo && mkfifo $F.fifo && { cat $F > $F.fifo & } && $P $C $F.fifo"},
    {"ProcessSubstitution", "$P $C <(cat $F)"},
    {"DescriptorName", "$P $C /dev/fd/3 3< $F"},
};

class Sources : public ::testing::TestWithParam<TSourceRow> {};

// More than a block and not a whole number of them; every byte value occurs.
std::string Content() {
  std::string bytes;
  for (int i = 0; i < 100000; ++i) bytes += static_cast<char>((i * 7 + i / 300) % 256);
  return bytes;
}

TEST_P(Sources, GiveWhatTheFileByNameGives) {
  const TTempDir dir;
  std::string shift;
  for (int i = 0; i < 256; ++i) shift += static_cast<char>((i + 1) % 256);
  const std::string variables = std::string("P=") + FREKVIA_EXE +
                                " F=" + dir.Write("input", Content()) +
                                " T=" + dir.Write("shift.TLT", shift) + "; ";
  // Without a DEST, translate writes to standard output.
  const char* commands[] = {"count", "count --sorted --format=csv", "stats --format=tsv",
                            "entropy --block-size=4K", "translate $T"};
  for (const std::string command : commands) {
    const std::string toOutput = command.starts_with("translate") ? " -" : "";
    const std::string byName = InBash(variables + "C=\"" + command + "\"; $P $C $F" + toOutput);
    ASSERT_TRUE(byName.ends_with("status 0\n")) << command << ": " << byName;
    std::string line = GetParam().Line;
    EXPECT_EQ(InBash(variables + "C=\"" + command + "\"; " + line + toOutput), byName) << command;
  }
}

INSTANTIATE_TEST_SUITE_P(Shell, Sources, ::testing::ValuesIn(SourceRows), support::TRowName{});

std::vector<std::string> Split(const std::string& line, char separator) {
  std::vector<std::string> fields;
  std::string field;
  for (const char c : line) {
    if (c == separator) {
      fields.push_back(field);
      field.clear();
    } else if (c != '\n') {
      field += c;
    }
  }
  fields.push_back(field);
  return fields;
}

// On a file of many blocks, read as the machine's cores read it, the
// figures are ent's to its six decimals.
TEST(Stats, AgreeWithEntOnAFileOfManyBlocks) {
  const TTempDir dir;
  std::string bytes;
  std::uint32_t state = 5;
  for (int i = 0; i < 5 * 1024 * 1024 + 7; ++i) {
    state = state * 1664525u + 1013904223u;
    // Skewed, so that the correlation and pi are far from their random values.
    bytes += static_cast<char>((state >> 24) % 180 + (state >> 8) % 3 * 25);
  }
  const std::string file = dir.Write("skewed.bin", bytes);
  const std::string ours = InBash(std::string(FREKVIA_EXE) + " stats --format=tsv " + file);
  const std::string ent = InBash("ent -t " + file);
  const std::vector<std::string> oursLines = Split(ours, '\n');
  ASSERT_GE(oursLines.size(), 2u) << ours;
  const std::vector<std::string> figures = Split(ours.substr(ours.find('\n') + 1), '\t');
  const std::vector<std::string> entFigures = Split(ent.substr(ent.find('\n') + 1), ',');
  ASSERT_GE(figures.size(), 9u) << ours;
  ASSERT_GE(entFigures.size(), 7u) << ent;
  // size, entropy, chi-square, mean, pi and the correlation, in the order of each.
  const std::pair<int, int> same[] = {{0, 1}, {1, 2}, {3, 3}, {5, 4}, {6, 5}, {8, 6}};
  for (const auto& [mine, theirs] : same) EXPECT_EQ(figures[mine], entFigures[theirs]) << mine;
}

}  // namespace
}  // namespace frekvia
