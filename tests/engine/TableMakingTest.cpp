// SPDX-FileCopyrightText: 2026 Korvanth
// SPDX-License-Identifier: GPL-3.0-or-later

// Making tables in the process, as the sanitizer builds run it: the reasons
// given for what tr refuses, the sets whose expansion must cost no memory, and
// iconv's tables. The tables themselves are checked against tr and iconv in
// tests/cli/TableProgramTest.cpp.
#include <gtest/gtest.h>

#include <string>

#include "CodesetTable.h"
#include "EngineError.h"
#include "EngineErrorOf.h"
#include "NamedRows.h"
#include "TrSets.h"

namespace frekvia {
namespace {

using support::EngineErrorOf;
using support::PrintTo;

// The two sets TrTable gets and the exact message its refusal must carry.
struct TRefusalRow {
  std::string Name;
  std::string Set1;
  std::string Set2;
  std::string Message;
};

class TrRefusal : public ::testing::TestWithParam<TRefusalRow> {};

TEST_P(TrRefusal, SaysWhy) {
  const TRefusalRow& row = GetParam();
  // The refusal must come as an engine error with this text, not as some other failure.
  EXPECT_EQ(EngineErrorOf([&] { TrTable(row.Set1, row.Set2); }), row.Message);
}

// Shared because its message is too long to repeat inline.
const std::string Misaligned =
    "misaligned [:upper:] or [:lower:]: SET1 has to hold [:lower:] or [:upper:] at the same place";

// The control-range message shows both ends as three-digit octal escapes, whatever form the set
// used. In the overflow row the first count is 2^64 − 1, so adding 1 no longer fits.
const TRefusalRow TrRefusals[] = {
    {"ReverseRange", "z-a", "x", "the range 'z-a' in SET1 is in reverse order"},
    {"ReverseRangeOfControls", "a", "\\n-\\001",
     "the range '\\012-\\001' in SET2 is in reverse order"},
    {"InvalidClass", "[:foo:]", "x", "invalid character class 'foo'"},
    {"MissingClassName", "[::]", "x", "missing character class name '[::]'"},
    {"MissingEquivalenceCharacter", "[==]", "x", "missing equivalence class character '[==]'"},
    {"EquivalenceOfTwo", "[=ab=]", "x", "'ab': an equivalence class holds a single character"},
    {"EquivalenceInSet2", "a", "[=b=]", "[=c=] cannot appear in SET2"},
    {"OtherClassInSet2", "a", "[:digit:]",
     "the only character classes SET2 can hold are [:upper:] and [:lower:]"},
    {"CaseClassAgainstRange", "a-z", "[:upper:]", Misaligned},
    {"Set2EndsInClass", "[:lower:]0-9", "[:upper:]",
     "SET2 cannot end with a character class when SET1 is longer"},
    {"FillInSet1", "[a*]", "x", "[c*] cannot appear in SET1"},
    {"TwoFills", "a", "[x*][y*]", "only one [c*] can appear in SET2"},
    {"BadRepeatCount", "abc", "[x*08]", "invalid repeat count '08' in [c*n]"},
    {"RepeatCountsOverflowTogether", "[a*18446744073709551615][b*1]", "x",
     "the repeat counts add up to more than a set can hold"},
    {"EmptySet2", "a", "", "SET2 cannot be empty when SET1 is not"},
};
INSTANTIATE_TEST_SUITE_P(Sets, TrRefusal, ::testing::ValuesIn(TrRefusals), support::TRowName{});

// Repeat counts in the billions, in either set, are walked a stretch at a time.
TEST(TrTable, HugeRepeatCountsCostNothing) {
  // Each count exceeds 32 bits, and [z*] fills the rest of SET2. Bytes named in neither set, such
  // as 'd', map to themselves.
  const TByteTable table = TrTable("[a*4000000000]b[c*4000000000]", "[x*4000000000]y[z*]");
  EXPECT_EQ(table['a'], 'x');
  EXPECT_EQ(table['b'], 'y');
  EXPECT_EQ(table['c'], 'z');
  EXPECT_EQ(table['d'], 'd');
}

TEST(CodesetTable, MapsAndListsWhatHasNoCounterpart) {
  const TCodesetTable made = CodesetTable({.From = "WINDOWS-1252", .To = "ISO-8859-1"});
  EXPECT_EQ(made.Table[0xE9], 0xE9);
  ASSERT_EQ(made.Unmapped.size(), 32u);  // 0x80..0x9F: Windows-1252's own or unassigned
  EXPECT_EQ(made.Unmapped.front(), 0x80);
  EXPECT_EQ(made.Unmapped.back(), 0x9F);
  // Without a replacement, a byte that has no counterpart keeps its own value.
  EXPECT_EQ(made.Table[0x80], 0x80);
  const TCodesetTable replaced =
      CodesetTable({.From = "WINDOWS-1252", .To = "ISO-8859-1", .Unmapped = '?'});
  // With Unmapped set, only the bytes that have no counterpart take '?'; 'A' is unchanged.
  EXPECT_EQ(replaced.Table[0x80], '?');
  EXPECT_EQ(replaced.Table['A'], 'A');
}

TEST(CodesetTable, RefusesWhatIsNoSingleByteCodeSet) {
  // Both refusals are checked by their full message: a multi-byte source set, and a name iconv
  // does not know.
  EXPECT_EQ(EngineErrorOf([] { CodesetTable({.From = "UTF-8", .To = "CP437"}); }),
            "UTF-8 is not a single-byte code set: a translation table maps each byte to one byte");
  EXPECT_EQ(EngineErrorOf([] { CodesetTable({.From = "CP437", .To = "NO-SUCH-SET"}); }),
            "unknown code set 'NO-SUCH-SET'; 'iconv --list' shows the names this system knows");
}

}  // namespace
}  // namespace frekvia
