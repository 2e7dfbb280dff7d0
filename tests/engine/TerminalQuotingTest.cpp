// SPDX-FileCopyrightText: 2026 Korvanth
// SPDX-License-Identifier: GPL-3.0-or-later

// Names for the terminal, quoted as GNU tools quote them; bash reads every
// quoted form back as the name it came from.
#include "TerminalQuoting.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "CommandOutput.h"
#include "NamedRows.h"

namespace frekvia {
namespace {

using support::PrintTo;

struct TQuotingRow {
  std::string Name;
  std::string Text;
  std::string Escaped;  // ShellEscaped
  bool KeptAsItIs;      // by TerminalName
};

class Quoting : public ::testing::TestWithParam<TQuotingRow> {};

// What bash makes of a word, through printf so that no byte is lost.
std::string AsBashReadsIt(const std::string& word) {
  const std::string command = "bash -c \"printf %s " + word + "\" 2>&1";
  return support::RunCommand(command).Text;
}

TEST_P(Quoting, IsWhatGnuToolsPrint) {
  const TQuotingRow& row = GetParam();
  EXPECT_EQ(ShellEscaped(row.Text), row.Escaped);
  EXPECT_EQ(TerminalName(row.Text), row.KeptAsItIs ? row.Text : row.Escaped);
  EXPECT_EQ(AsBashReadsIt(row.Escaped), row.Text);
}

const TQuotingRow QuotingRows[] = {
    {"Plain", "report.pdf", "'report.pdf'", true},
    {"Space", "a b", "'a b'", true},
    {"Apostrophe", "it's", "'it'\\''s'", true},
    {"Utf8", "caf\xC3\xA9", "'caf\xC3\xA9'", true},
    {"NewlineInside", "a\nb", "'a'$'\\n''b'", false},
    {"NewlineFirst", "\nb", "''$'\\n''b'", false},
    {"NewlineLast", "a\n", "'a'$'\\n'", false},
    {"ControlsInARow",
     "a\t\r\x1b"
     "b",
     "'a'$'\\t\\r\\033''b'", false},
    {"EscapeSequence", "\x1b[2J", "''$'\\033''[2J'", false},
    {"Delete", "x\x7F", "'x'$'\\177'", false},
    {"ApostropheAfterAControl", "\a'x", "''$'\\a'\\''x'", false},
};
INSTANTIATE_TEST_SUITE_P(Names, Quoting, ::testing::ValuesIn(QuotingRows), support::TRowName{});

// The name's every occurrence, and nothing else; a name without control
// bytes leaves the text as it is.
TEST(Quoting, OfANameInAText) {
  EXPECT_EQ(WithTerminalName("Datei a\nb kann nicht: a\nb ended", "a\nb"),
            "Datei 'a'$'\\n''b' kann nicht: 'a'$'\\n''b' ended");
  EXPECT_EQ(WithTerminalName("Datei a b kann nicht", "a b"), "Datei a b kann nicht");
  EXPECT_EQ(WithTerminalName("Stream-Read-Fehler", ""), "Stream-Read-Fehler");
}

}  // namespace
}  // namespace frekvia
