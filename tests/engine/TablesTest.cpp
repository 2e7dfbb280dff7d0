// SPDX-FileCopyrightText: 2026 Korvanth
// SPDX-License-Identifier: GPL-3.0-or-later

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <utility>

#include "Counter.h"
#include "EngineError.h"
#include "EngineErrorOf.h"
#include "RecordingNotify.h"
#include "TempDir.h"

namespace frekvia {
namespace {

using support::EngineErrorOf;
using support::ReadAll;
using support::TRecordingNotify;
using support::TTempDir;

// Each test gets its own folder, a notify that records refreshed rows, and view options for
// LoadTable.
class TablesTest : public ::testing::Test {
 protected:
  TTempDir dir;
  TRecordingNotify notify;
  TCounter counter{notify};
  TViewOptions view{true, true};
};

TEST_F(TablesTest, UnchangedTableSavesAsIdentity) {
  counter.SaveTable(dir.Path("id.TLT"));
  const std::vector<std::uint8_t> bytes = ReadAll(dir.Path("id.TLT"));
  ASSERT_EQ(bytes.size(), 256u);
  for (int i = 0; i < 256; ++i) EXPECT_EQ(bytes[i], i);
  // Only the table itself remains in the folder, with no temporary file left beside it.
  EXPECT_EQ(dir.Entries(), std::vector<std::string>{"id.TLT"});
}

TEST_F(TablesTest, SavedTableLoadsBackAndRefreshes) {
  // Entries are given in both accepted forms: a decimal number and a quoted character.
  counter.CommitEntry(0x0D, "32");
  counter.CommitEntry('a', "'A'");
  counter.SaveTable(dir.Path("t.TLT"));

  TCounter other(notify);
  other.LoadTable(dir.Path("t.TLT"), view, ",");
  EXPECT_EQ(other.Data().Translation, counter.Data().Translation);
  // A load refreshes all 256 rows.
  ASSERT_EQ(notify.RowOrder.size(), 256u);
}

TEST_F(TablesTest, SaveReplacesExistingFileKeepingItsMode) {
  const std::string name = dir.Write("t.TLT", std::string(1000, 'x'));
  chmod(name.c_str(), 0640);
  counter.SaveTable(name);
  EXPECT_EQ(ReadAll(name).size(), 256u);
  struct stat st;
  ASSERT_EQ(stat(name.c_str(), &st), 0);
  // The replaced file keeps the mode it had before, not a new file's default.
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  EXPECT_EQ(dir.Entries(), std::vector<std::string>{"t.TLT"});
}

TEST_F(TablesTest, LongerFileLoadsItsFirst256Bytes) {
  std::vector<std::uint8_t> bytes(300);
  for (std::size_t i = 0; i < bytes.size(); ++i)
    bytes[i] = static_cast<std::uint8_t>(255 - i % 256);
  counter.LoadTable(dir.Write("long.TLT", bytes), view, ",");
  // Bytes 256 to 299 are ignored; byte i holds 255 − i.
  for (int i = 0; i < 256; ++i) EXPECT_EQ(counter.Data().Translation[i], 255 - i);
}

TEST_F(TablesTest, ShortFileIsAReadErrorAndChangesNothing) {
  const std::string error = EngineErrorOf(
      [&] { counter.LoadTable(dir.Write("short.TLT", std::string(10, 'z')), view, ","); });
  EXPECT_EQ(error, StreamReadMessage());
  // A short table is all or nothing: the translation stays the identity and no row is refreshed.
  EXPECT_EQ(counter.Data().Translation, IdentityTable());
  EXPECT_TRUE(notify.RowOrder.empty());
}

TEST_F(TablesTest, MissingFileCannotBeOpened) {
  const std::string name = dir.Path("none.TLT");
  EXPECT_EQ(EngineErrorOf([&] { counter.LoadTable(name, view, ","); }), CannotOpenMessage(name));
  EXPECT_EQ(counter.Data().Translation, IdentityTable());
}

TEST_F(TablesTest, UncreatableFileIsReported) {
  // Both a missing folder and an empty name must name the file in the error.
  const std::string names[] = {dir.Path("no/such/dir/t.TLT"), dir.Path("")};
  for (const std::string& name : names) {
    EXPECT_EQ(EngineErrorOf([&] { counter.SaveTable(name); }), CannotCreateMessage(name));
  }
}

struct TLinkCase {
  const char* Label;
  // Name and what it points to; "/" starts a name in the test's folder, given absolute.
  std::vector<std::pair<std::string, std::string>> Links;
  std::string SaveAs;
  std::string Replaced;  // the file that gets the table
};

TEST_F(TablesTest, SaveThroughSymbolicLinksReplacesWhereTheyLead) {
  const TLinkCase cases[] = {
      {"relative", {{"link", "real"}}, "link", "real"},
      {"absolute", {{"link", "/real"}}, "link", "real"},
      {"chain", {{"first", "second"}, {"second", "real"}}, "first", "real"},
      {"into a folder", {{"link", "sub/inner"}}, "link", "sub/inner"},
      {"folder link in the path", {{"via", "sub"}}, "via/inner", "sub/inner"},
      {"dangling: creates its target", {{"link", "sub/new"}}, "link", "sub/new"},
  };
  // Byte 0 becomes '!', which tells the saved table apart from the 'q' filler.
  counter.CommitEntry(0, "'!'");
  for (const TLinkCase& c : cases) {
    TTempDir fresh;
    ASSERT_EQ(mkdir(fresh.Path("sub").c_str(), 0700), 0);
    fresh.Write("real", std::string(256, 'q'));
    fresh.Write("sub/inner", std::string(256, 'q'));
    for (const auto& [name, to] : c.Links) {
      // A leading "/" becomes an absolute path inside this case's own folder.
      const std::string target = to.starts_with('/') ? fresh.Path(to.substr(1)) : to;
      ASSERT_EQ(symlink(target.c_str(), fresh.Path(name).c_str()), 0);
    }
    counter.SaveTable(fresh.Path(c.SaveAs));
    EXPECT_EQ(ReadAll(fresh.Path(c.Replaced)).at(0), '!') << c.Label;
    for (const auto& link : c.Links) {
      struct stat st;
      // lstat must still see a link, so the save wrote through it rather than replacing it.
      ASSERT_EQ(lstat(fresh.Path(link.first).c_str(), &st), 0);
      EXPECT_TRUE(S_ISLNK(st.st_mode)) << c.Label;
    }
    // Nothing else appeared in either folder.
    std::vector<std::string> expected = {"real", "sub"};
    for (const auto& link : c.Links) expected.push_back(link.first);
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(fresh.Entries(), expected) << c.Label;
    // sub holds inner, plus new only in the dangling case.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(fresh.Path("sub")), {}),
              c.Replaced == "sub/new" ? 2 : 1)
        << c.Label;
  }
}

// A temporary name that grew with the destination's would not fit beside a
// name of the longest length.
TEST_F(TablesTest, NamesOfTheLongestLengthCanBeSavedAndReplaced) {
  std::string cjk;
  // Each name fills a component's full 255 bytes, once in ASCII and once in multi-byte UTF-8.
  for (int i = 0; i < 85; ++i) cjk += "\xe6\x96\x87";  // 85 three-byte characters: 255 bytes
  for (const std::string& base : {std::string(255, 'a'), cjk}) {
    const std::string name = dir.Path(base);
    counter.SaveTable(name);
    counter.CommitEntry(1, "'L'");
    // The second save replaces a file that already has the longest name.
    counter.SaveTable(name);
    EXPECT_EQ(ReadAll(name).at(1), 'L');
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{base});
    unlink(name.c_str());
    // Byte 1 is set back to itself, so the next name starts from the identity table again.
    counter.CommitEntry(1, "1");
  }
}

}  // namespace
}  // namespace frekvia
