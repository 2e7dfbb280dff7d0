#include <sys/stat.h>

#include <gtest/gtest.h>

#include "Counter.h"
#include "EngineError.h"
#include "EngineTestSupport.h"

namespace frekvia {
namespace {

using testing::ReadAll;
using testing::TRecordingNotify;
using testing::TTempDir;

class TablesTest : public ::testing::Test {
 protected:
  std::string ErrorOf(const std::function<void()>& action) {
    try {
      action();
    } catch (const EEngineError& e) {
      return e.what();
    }
    return "";
  }

  TTempDir dir;
  TRecordingNotify notify;
  TCounter counter{notify};
  TViewOptions view{true, true, ","};
};

TEST_F(TablesTest, UnchangedTableSavesAsIdentity) {
  counter.SaveTable(dir.Path("id.TLT"));
  const std::vector<std::uint8_t> bytes = ReadAll(dir.Path("id.TLT"));
  ASSERT_EQ(bytes.size(), 256u);
  for (int i = 0; i < 256; ++i) EXPECT_EQ(bytes[i], i);
  EXPECT_EQ(dir.Entries(), std::vector<std::string>{"id.TLT"});
}

TEST_F(TablesTest, SavedTableLoadsBackAndRefreshes) {
  counter.CommitEntry(0x0D, "32");
  counter.CommitEntry('a', "'A'");
  counter.SaveTable(dir.Path("t.TLT"));

  TCounter other(notify);
  other.LoadTable(dir.Path("t.TLT"), view);
  EXPECT_EQ(other.Data().Translation, counter.Data().Translation);
  ASSERT_EQ(notify.RowOrder.size(), 256u);
}

TEST_F(TablesTest, SaveReplacesExistingFileKeepingItsMode) {
  const std::string name = dir.Write("t.TLT", std::string(1000, 'x'));
  chmod(name.c_str(), 0640);
  counter.SaveTable(name);
  EXPECT_EQ(ReadAll(name).size(), 256u);
  struct stat st;
  ASSERT_EQ(stat(name.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  EXPECT_EQ(dir.Entries(), std::vector<std::string>{"t.TLT"});
}

TEST_F(TablesTest, LongerFileLoadsItsFirst256Bytes) {
  std::vector<std::uint8_t> bytes(300);
  for (std::size_t i = 0; i < bytes.size(); ++i)
    bytes[i] = static_cast<std::uint8_t>(255 - i % 256);
  counter.LoadTable(dir.Write("long.TLT", bytes), view);
  for (int i = 0; i < 256; ++i) EXPECT_EQ(counter.Data().Translation[i], 255 - i);
}

TEST_F(TablesTest, ShortFileIsAReadErrorAndChangesNothing) {
  const std::string error =
      ErrorOf([&] { counter.LoadTable(dir.Write("short.TLT", std::string(10, 'z')), view); });
  EXPECT_EQ(error, "Stream-Read-Fehler");
  EXPECT_EQ(counter.Data().Translation, IdentityTable());
  EXPECT_TRUE(notify.RowOrder.empty());
}

TEST_F(TablesTest, MissingFileCannotBeOpened) {
  const std::string name = dir.Path("none.TLT");
  EXPECT_EQ(ErrorOf([&] { counter.LoadTable(name, view); }),
            "Datei " + name + " kann nicht geöffnet werden");
  EXPECT_EQ(counter.Data().Translation, IdentityTable());
}

TEST_F(TablesTest, UncreatableFileIsReported) {
  const std::string names[] = {dir.Path("no/such/dir/t.TLT"), dir.Path("")};
  for (const std::string& name : names) {
    EXPECT_EQ(ErrorOf([&] { counter.SaveTable(name); }),
              "Datei " + name + " kann nicht erstellt werden");
  }
}

TEST_F(TablesTest, SaveThroughSymbolicLinkReplacesItsTarget) {
  const std::string target = dir.Write("real.TLT", std::string(256, 'q'));
  const std::string link = dir.Path("link.TLT");
  ASSERT_EQ(symlink("real.TLT", link.c_str()), 0);
  counter.CommitEntry(0, "'!'");
  counter.SaveTable(link);
  struct stat st;
  ASSERT_EQ(lstat(link.c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
  EXPECT_EQ(ReadAll(target)[0], '!');
  EXPECT_EQ(dir.Entries(), (std::vector<std::string>{"link.TLT", "real.TLT"}));
}

}  // namespace
}  // namespace frekvia
