// SPDX-FileCopyrightText: 2026 Korvanth
// SPDX-License-Identifier: GPL-3.0-or-later

#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "Counter.h"
#include "EngineError.h"
#include "EngineErrorOf.h"
#include "RecordingNotify.h"
#include "TempDir.h"

namespace frekvia {
namespace {

using support::Bytes;
using support::ReadAll;
using support::THookedNotify;
using support::TRecordingNotify;
using support::TTempDir;

// Shared fixture: every test gets a fresh temporary directory, a notify hook that records what the
// counter reports, and a counter bound to that hook.
class TranslateFileTest : public ::testing::Test {
 protected:
  // Translates with "," as the thousands separator and returns the text of the engine error that
  // the call throws, so a test can compare it with the expected message.
  std::string ErrorOf(const std::string& source, const std::string& dest) {
    return support::EngineErrorOf([&] { counter.TranslateFile(source, dest, ","); });
  }
  // Fills size bytes with a pattern that depends on the position. The (i >> 9) term adds one every
  // 512 bytes, so byte 0 is 0 but byte 512 is 1, and bytes written to the wrong place show up as a
  // mismatch.
  static std::vector<std::uint8_t> Pattern(std::size_t size) {
    std::vector<std::uint8_t> bytes(size);
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<std::uint8_t>(i * 131 + (i >> 9));
    return bytes;
  }

  TTempDir dir;
  // Tests reset it by assigning a fresh THookedNotify to this same object, so the reference the
  // counter holds stays valid while the recorded notifications are cleared.
  THookedNotify notify;
  // Declared after notify because it is constructed with a reference to it, and members are built
  // in declaration order.
  TCounter counter{notify};
};

TEST_F(TranslateFileTest, IdentityTableCopiesByteForByte) {
  // The sizes cover an empty file, one byte, exactly one 32768-byte block, and several blocks with
  // a remainder.
  for (std::size_t size :
       {std::size_t{0}, std::size_t{1}, std::size_t{32768}, std::size_t{100000}}) {
    const std::vector<std::uint8_t> source = Pattern(size);
    counter.TranslateFile(dir.Write("src", source), dir.Path("dst"), ",");
    EXPECT_EQ(ReadAll(dir.Path("dst")), source) << size;
    // FileSize follows each source in turn, including 0 for the empty one.
    EXPECT_EQ(counter.Data().FileSize, static_cast<std::int64_t>(size));
  }
  // The same "dst" is overwritten on every pass, and no temporary file is left beside it.
  EXPECT_EQ(dir.Entries(), (std::vector<std::string>{"dst", "src"}));
}

TEST_F(TranslateFileTest, TableReplacesEveryByte) {
  // Maps byte 0x0D to 32, so each CR becomes a space: "a\r\nb\r\n\r" turns into "a \nb \n ", and
  // the other bytes pass unchanged.
  counter.CommitEntry(0x0D, "32");
  const std::string source = dir.Write("crlf", "a\r\nb\r\n\r");
  counter.TranslateFile(source, dir.Path("out"), ",");
  EXPECT_EQ(ReadAll(dir.Path("out")), Bytes("a \nb \n "));

  // A full permutation over a file of several blocks and a remainder.
  for (int b = 0; b < 256; ++b) counter.Data().Translation[b] = static_cast<std::uint8_t>(b ^ 0x5A);
  const std::vector<std::uint8_t> bytes = Pattern(3 * 32768 + 123);
  counter.TranslateFile(dir.Write("p", bytes), dir.Path("q"), ",");
  const std::vector<std::uint8_t> out = ReadAll(dir.Path("q"));
  ASSERT_EQ(out.size(), bytes.size());
  for (std::size_t i = 0; i < bytes.size(); ++i) ASSERT_EQ(out[i], bytes[i] ^ 0x5A) << i;
}

TEST_F(TranslateFileTest, ReportsSizeAndProgressLikeCounting) {
  counter.CountFile(dir.Write("counted", "AB"), TViewOptions{}, ",");
  // Clears what the count reported, so only the translation's notifications are compared below.
  notify = THookedNotify();
  // With "." as the separator, the size 100000 is reported as "100.000".
  counter.TranslateFile(dir.Write("src", Pattern(100000)), dir.Path("dst"), ".");
  EXPECT_EQ(notify.SizeTexts, std::vector<std::string>{"100.000"});
  EXPECT_EQ(notify.Progress, (std::vector<int>{0, 33, 66, 100}));
  // A translation reports no rows.
  EXPECT_TRUE(notify.RowOrder.empty());
  // The counts still describe the counted file; the size is the source's.
  EXPECT_EQ(counter.Data().Counts['A'], 1);
  EXPECT_EQ(counter.Data().FileSize, 100000);
}

TEST_F(TranslateFileTest, ReplacedFileKeepsItsMode) {
  const std::string dest = dir.Write("dst", std::string(50000, 'o'));
  // The new content is only three bytes against 50000 old ones, so leftover old bytes would show
  // as well as a changed mode.
  chmod(dest.c_str(), 0604);
  counter.TranslateFile(dir.Write("src", "new"), dest, ",");
  EXPECT_EQ(ReadAll(dest), Bytes("new"));
  struct stat st;
  ASSERT_EQ(stat(dest.c_str(), &st), 0);
  // Masking with 07777 keeps the permission, setuid, setgid and sticky bits and drops the
  // file-type bits.
  EXPECT_EQ(st.st_mode & 07777, 0604u);
}

TEST_F(TranslateFileTest, RefusesEveryNameOfItsOwnSource) {
  const std::vector<std::uint8_t> content = Pattern(70000);
  const std::string source = dir.Write("src", content);
  ASSERT_EQ(link(source.c_str(), dir.Path("hard").c_str()), 0);
  ASSERT_EQ(symlink("src", dir.Path("soft").c_str()), 0);
  // With every byte mapped to 0, any write over the source would replace its nonzero pattern
  // bytes, and ReadAll(source) would differ.
  counter.Data().Translation.fill(0);
  // The source reached as itself, through a "./" path, through a hard link and through a symlink.
  // Each one must be refused with the create error.
  const std::string dests[] = {source, dir.Path("./src"), dir.Path("hard"), dir.Path("soft")};
  for (const std::string& dest : dests) {
    EXPECT_EQ(ErrorOf(source, dest), CannotCreateMessage(dest));
    EXPECT_EQ(ReadAll(source), content);
  }
  // The reverse case: the source is named through the symlink and the destination by its real
  // path.
  EXPECT_EQ(ErrorOf(dir.Path("soft"), source), CannotCreateMessage(source));
  EXPECT_EQ(ReadAll(source), content);
  // Only the three names made here remain, so no refused attempt left a file behind.
  EXPECT_EQ(dir.Entries(), (std::vector<std::string>{"hard", "soft", "src"}));
}

TEST_F(TranslateFileTest, MissingSourceWritesNothing) {
  const std::string source = dir.Path("none");
  // The missing source is reported, and the empty directory shows that no destination was created.
  EXPECT_EQ(ErrorOf(source, dir.Path("dst")), CannotOpenMessage(source));
  EXPECT_TRUE(dir.Entries().empty());
}

TEST_F(TranslateFileTest, UncreatableDestinationIsRefusedBeforeTheCopy) {
  const std::string source = dir.Write("src", Pattern(3 * 32768));
  ASSERT_EQ(mkdir(dir.Path("sub").c_str(), 0700), 0);
  ASSERT_EQ(mkfifo(dir.Path("fifo").c_str(), 0600), 0);
  ASSERT_EQ(symlink("sub", dir.Path("to-sub").c_str()), 0);
  // A symlink that points to itself, so resolving it fails.
  ASSERT_EQ(symlink("loop", dir.Path("loop").c_str()), 0);
  // None of these names can become a regular file: a missing parent, a directory named plainly,
  // with a trailing slash or through a symlink, a FIFO, the looping link, a ".." path through a
  // missing directory, and the empty string.
  const std::string dests[] = {
      dir.Path("missing/dst"), dir.Path("sub"),  dir.Path("sub/"),           dir.Path("to-sub"),
      dir.Path("fifo"),        dir.Path("loop"), dir.Path("missing/../dst"), ""};
  for (const std::string& dest : dests) {
    // Cleared for each destination, so SizeTexts holds only what this attempt reported.
    notify = THookedNotify();
    EXPECT_EQ(ErrorOf(source, dest), CannotCreateMessage(dest));
    // No size text means the destination was refused before the source's size was announced.
    EXPECT_TRUE(notify.SizeTexts.empty()) << dest << ": refused only after the copy began";
  }
  EXPECT_EQ(dir.Entries(), (std::vector<std::string>{"fifo", "loop", "src", "sub", "to-sub"}));
  // Nothing was left inside the directory that was offered as a destination.
  EXPECT_TRUE(std::filesystem::is_empty(dir.Path("sub")));
}

TEST_F(TranslateFileTest, ShortReadLeavesExistingDestinationUntouched) {
  const std::string source = dir.Write("src", Pattern(4 * 32768));
  const std::string dest = dir.Write("dst", "precious");
  // Once the size is known, before the blocks are read.
  notify.OnSizeText = [&] { ASSERT_EQ(truncate(source.c_str(), 80000), 0); };
  EXPECT_EQ(ErrorOf(source, dest), StreamReadMessage());
  EXPECT_EQ(ReadAll(dest), Bytes("precious"));
  // A failed translation leaves the size of the last file counted.
  EXPECT_EQ(counter.Data().FileSize, 0);
  // No temporary file is left beside the untouched destination.
  EXPECT_EQ(dir.Entries(), (std::vector<std::string>{"dst", "src"}));
}

// A small tmpfs stands in for a full disk; mounting it needs root.
class DiskFullTest : public TranslateFileTest {
 protected:
  // The mount point is made inside the temporary directory. GTEST_SKIP in SetUp skips the test
  // body and leaves mounted false.
  void SetUp() override {
    full = dir.Path("full");
    ASSERT_EQ(mkdir(full.c_str(), 0700), 0);
    // The tmpfs is limited to 64 KiB.
    if (geteuid() != 0 || mount("tmpfs", full.c_str(), "tmpfs", 0, "size=64k") != 0) {
      GTEST_SKIP() << "needs root and the right to mount a tmpfs";
    }
    mounted = true;
  }
  void TearDown() override {
    // Only unmounts what SetUp mounted. TearDown runs before the members are destroyed, so the
    // mount is gone before dir removes its directory.
    if (mounted) umount(full.c_str());
  }
  // Lists the names in the tmpfs, so tests can check that a failed write left no extra file there.
  std::vector<std::string> FullEntries() const {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(full)) {
      names.push_back(e.path().filename().string());
    }
    return names;
  }

  std::string full;
  bool mounted = false;
};

TEST_F(DiskFullTest, TranslationThatDoesNotFitLeavesOldFile) {
  const std::string dest = full + "/dst";
  { std::ofstream(dest) << "old content"; }
  // A 1 MiB source, far over the 64 KiB tmpfs; the source itself lives in dir, outside the mount.
  EXPECT_EQ(ErrorOf(dir.Write("src", Pattern(1 << 20)), dest), StreamWriteMessage());
  EXPECT_EQ(ReadAll(dest), Bytes("old content"));
  // Only the original file remains, with no partial output beside it.
  EXPECT_EQ(FullEntries(), std::vector<std::string>{"dst"});
}

TEST_F(DiskFullTest, TableThatDoesNotFitLeavesOldFile) {
  const std::string table = full + "/t.TLT";
  { std::ofstream(table) << std::string(256, 'k'); }
  {
    // Fill the rest of the disk.
    std::ofstream filler(full + "/filler", std::ios::binary);
    const std::string chunk(4096, 'f');
    // Writes up to 64 * 4096 = 256 KiB and stops once the stream fails, so the tmpfs is full
    // before the table is saved.
    for (int i = 0; i < 64 && filler; ++i) filler << chunk;
  }
  std::string error;
  // If SaveTable does not throw, error stays empty and the comparison below fails.
  try {
    counter.SaveTable(table);
  } catch (const EEngineError& e) {
    error = e.what();
  }
  EXPECT_EQ(error, StreamWriteMessage());
  EXPECT_EQ(ReadAll(table), Bytes(std::string(256, 'k')));
  // The table and the filler, and nothing else.
  EXPECT_EQ(FullEntries().size(), 2u);
}

}  // namespace
}  // namespace frekvia
