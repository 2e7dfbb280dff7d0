// SPDX-FileCopyrightText: 2026 Korvanth
// SPDX-License-Identifier: GPL-3.0-or-later

// How reading and replacing files behaves towards other users, special files
// and file systems, and a translation killed while it writes.
#include <fcntl.h>
#include <grp.h>
#include <linux/filter.h>
#include <linux/magic.h>
#include <linux/seccomp.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/vfs.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cstddef>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <thread>

#include "Counter.h"
#include "EngineError.h"
#include "EngineErrorOf.h"
#include "FileAccess.h"
#include "PassInput.h"
#include "PassWait.h"
#include "RecordingNotify.h"
#include "ReplacingFile.h"
#include "TableFile.h"
#include "TempDir.h"

namespace frekvia {
namespace {

using support::Bytes;
using support::EngineErrorOf;
using support::EngineFailureOf;
using support::ReadAll;
using support::THookedNotify;
using support::TRecordingNotify;
using support::TTempDir;

// The user and group id the tests switch to when they run as root.
constexpr uid_t Nobody = 65534;

// Runs work in a child process and gives back the text it returned.
std::string InChild(const std::function<std::string()>& work) {
  int pipeFds[2];
  // Without a pipe the work is not run and this text stands in the result's place.
  if (pipe2(pipeFds, O_CLOEXEC) != 0) return "no pipe";
  const pid_t pid = fork();
  if (pid == 0) {
    // The child keeps only the write end; its result travels back through the pipe.
    close(pipeFds[0]);
    const std::string result = work();
    if (write(pipeFds[1], result.data(), result.size()) < 0) _exit(1);
    // _exit leaves without running exit handlers or static destructors in this copy of the test
    // process.
    _exit(0);
  }
  // The parent must close its write end, or read would never see end of file after the child
  // exits.
  close(pipeFds[1]);
  std::string result;
  char chunk[256];
  ssize_t got;
  while ((got = read(pipeFds[0], chunk, sizeof chunk)) > 0) result.append(chunk, got);
  close(pipeFds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  // A child that exited with a non-zero status or was killed by a signal gives this fixed text
  // instead of its output.
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? result : "the child failed";
}

// Runs work in a child process with the given user and group (needs root).
std::string AsUser(uid_t uid, gid_t gid, const std::function<std::string()>& work) {
  return InChild([&] {
    // Supplementary groups are dropped and the group set before the user, since once the user is
    // no longer root the process may not change them.
    if (setgroups(0, nullptr) != 0 || setresgid(gid, gid, gid) != 0 ||
        setresuid(uid, uid, uid) != 0) {
      return std::string("cannot change the user");
    }
    return work();
  });
}

// Runs work as a user without privileges: as nobody when the tests run as root.
std::string Unprivileged(const std::function<std::string()>& work) {
  // When not root, the work runs in this process as the current user, with no child.
  return geteuid() == 0 ? AsUser(Nobody, Nobody, work) : work();
}

// Makes the system call nr fail with error in this process from now on; with
// argBits, only calls whose argument argIndex has one of these bits set.
// Stands in for file systems that behave so.
bool FailSystemCall(int nr, int error, int argIndex = 0, std::uint32_t argBits = 0) {
  // Instructions to skip to reach ALLOW when the call number differs: past the argument load, its
  // test and the ERRNO return (3), or past the ERRNO return alone (1).
  const std::uint8_t toAllow = argBits ? 3 : 1;
  std::vector<sock_filter> program = {
      BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, static_cast<std::uint32_t>(nr), 0, toAllow),
  };
  if (argBits) {
    // Each argument is 8 bytes wide in seccomp_data; the filter loads one 32-bit word at that
    // argument's offset.
    const auto argOffset = static_cast<std::uint32_t>(offsetof(seccomp_data, args) + 8 * argIndex);
    program.push_back(BPF_STMT(BPF_LD | BPF_W | BPF_ABS, argOffset));
    // JSET falls through to the ERRNO return when any of argBits is set, and otherwise skips one
    // instruction to ALLOW.
    program.push_back(BPF_JUMP(BPF_JMP | BPF_JSET | BPF_K, argBits, 0, 1));
  }
  program.push_back(
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | static_cast<std::uint32_t>(error)));
  program.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW));
  const sock_fprog filter{static_cast<unsigned short>(program.size()), program.data()};
  // No-new-privileges lets a process without CAP_SYS_ADMIN install a filter; the filter stays for
  // the rest of the process and its children, which is why callers run it inside InChild.
  return prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 &&
         prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &filter) == 0;
}

bool SystemCallsCanBeFailed() {
  // Tried in a throwaway child so this process stays unfiltered; an empty result means the filter
  // could be installed.
  return InChild([] { return FailSystemCall(SYS_flock, ENOLCK) ? "" : "no seccomp"; }).empty();
}

std::vector<std::string> NamesIn(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  // Sorted so that comparisons do not depend on directory order.
  std::sort(names.begin(), names.end());
  return names;
}

struct stat StatOf(const std::string& name) {
  struct stat st {};
  // lstat does not follow a final symbolic link, so a link is examined itself; a missing name
  // records a failure and returns a zeroed stat.
  if (lstat(name.c_str(), &st) != 0) ADD_FAILURE() << "no " << name;
  return st;
}

// ---------------------------------------------------------------------------

class ReadFileTest : public ::testing::Test {
 protected:
  TTempDir dir;
  TRecordingNotify notify;
  TCounter counter{notify};
  TViewOptions view{true, true};
};

// procfs and sysfs report sizes that are not their contents' (0 for
// /proc/version, 4096 for sysfs): they are read to their end.
TEST_F(ReadFileTest, PseudoFilesAreReadToTheirEnd) {
  // The procfs entries are tried everywhere; each sysfs candidate is kept only where statfs
  // confirms sysfs and it has content.
  std::vector<std::string> names = {"/proc/version", "/proc/self/cmdline"};
  for (const char* candidate :
       {"/sys/kernel/mm/transparent_hugepage/enabled", "/sys/kernel/kexec_loaded"}) {
    struct statfs fs;
    if (statfs(candidate, &fs) == 0 && fs.f_type == SYSFS_MAGIC && !ReadAll(candidate).empty()) {
      names.push_back(candidate);
    }
  }
  // Still two names means no sysfs candidate passed.
  if (names.size() == 2) std::cout << "no sysfs file here; procfs only\n";
  for (const std::string& name : names) {
    const std::vector<std::uint8_t> content = ReadAll(name);
    ASSERT_FALSE(content.empty()) << name;
    counter.CountFile(name, view, ",");
    // The counted size must be the bytes actually read, not the size stat reported.
    EXPECT_EQ(counter.Data().FileSize, static_cast<std::int64_t>(content.size())) << name;
    // The last size text passed to notify is this file's.
    EXPECT_EQ(notify.SizeTexts.back(), std::to_string(content.size())) << name;
    const std::string copy = dir.Path("copy");
    // The copy must match byte for byte, so translation also reads to the end.
    counter.TranslateFile(name, copy, ",");
    EXPECT_EQ(ReadAll(copy), content) << name;
  }
}

// A FIFO is read as a pipe: its writer is waited for, then read to its end.
TEST_F(ReadFileTest, FifoIsReadAfterItsWriterComes) {
  const std::string fifo = dir.Path("fifo");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const pid_t writer = fork();
  if (writer == 0) {
    // Late, so that the reader has to wait for it.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    // Opening for writing blocks until the reader has opened its end.
    const int fd = open(fifo.c_str(), O_WRONLY);
    _exit(fd >= 0 && write(fd, "abcab", 5) == 5 ? 0 : 1);
  }
  // Blocks until the writer opens, writes and exits, which gives end of file.
  counter.CountFile(fifo, view, ",");
  int status;
  ASSERT_EQ(waitpid(writer, &status, 0), writer);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(counter.Data().FileSize, 5);
  // "abcab" holds two a's.
  EXPECT_EQ(counter.Data().Counts['a'], 2);
}

// Which file ended, and how: one that shrank after it was opened, and a
// table shorter than a table.
TEST_F(ReadFileTest, AnEarlyEndNamesTheFile) {
  const std::string name = dir.Write("f", std::string(100, 'x'));
  std::array<std::uint8_t, BlockSize> buffer;
  TPassWait wait(std::stop_token(), {});
  {
    // Opened at 100 bytes, then truncated to 40 before the first read, so the input expects more
    // than it finds.
    TPassInput shrinking(TEndpoint{name});
    ASSERT_EQ(truncate(name.c_str(), 40), 0);
    EXPECT_EQ(EngineFailureOf([&] { shrinking.Read(buffer.data(), buffer.size(), wait); }),
              StreamReadMessage() + ": " + name + " ended after 40 of its 100 bytes");
  }
  // A table file must be 256 bytes; the same 40-byte file is now refused as a table.
  EXPECT_EQ(EngineFailureOf([&] { ReadTable(name); }),
            StreamReadMessage() + ": " + name + " has 40 of its 256 bytes");
}

// flock results as file systems give them: NFS and FUSE file systems that
// emulate it by record locks cannot lock a read-only descriptor.
TEST_F(ReadFileTest, ReadsWithoutALockTheFileSystemCannotTake) {
  if (!SystemCallsCanBeFailed()) GTEST_SKIP() << "seccomp filters are not available";
  const std::string name = dir.Write("f", "abcabc");
  // Each error flock might give, with whether the file is still read: only EWOULDBLOCK, a lock
  // held elsewhere, refuses.
  const struct {
    int Error;
    bool Reads;
  } cases[] = {
      {EBADF, true}, {ENOLCK, true}, {EOPNOTSUPP, true}, {EINVAL, true}, {EWOULDBLOCK, false},
  };
  for (const auto& c : cases) {
    // A child per case, since a seccomp filter cannot be removed from the process that installed
    // it.
    const std::string result = InChild([&] {
      if (!FailSystemCall(SYS_flock, c.Error)) return std::string("no filter");
      const std::string error = EngineFailureOf([&] { counter.CountFile(name, view, ","); });
      // "abcabc" gives a count of 2 for 'a' when the read succeeded.
      return error.empty() ? std::to_string(counter.Data().Counts['a']) : error;
    });
    EXPECT_EQ(result, c.Reads ? "2" : CannotOpenMessage(name) + ": another program has locked it")
        << strerror(c.Error);
  }
}

// ---------------------------------------------------------------------------

class ReplacingFileTest : public ::testing::Test {
 protected:
  void Write(TReplacingFile& file, const std::string& text) {
    file.WriteExact(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
  }
  // The unnamed file being written, seen through this process's descriptors.
  std::vector<struct stat> UnnamedFilesIn(const std::string& folder) {
    std::vector<struct stat> found;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
      // Descriptors whose link cannot be read give an empty target and are skipped.
      std::error_code ignored;
      const std::string target = std::filesystem::read_symlink(entry.path(), ignored).string();
      struct stat st;
      // Only links into folder whose name begins with '#' and that end in " (deleted)" count; stat
      // on the /proc entry reaches the file itself.
      if (target.starts_with(folder + "/#") && target.ends_with(" (deleted)") &&
          stat(entry.path().c_str(), &st) == 0) {
        found.push_back(st);
      }
    }
    return found;
  }

  TTempDir dir;
  // The temporary folder's own path, taken as the parent of a name inside it.
  const std::string folder = std::filesystem::path(dir.Path("x")).parent_path().string();
  TRecordingNotify notify;
  TCounter counter{notify};
};

TEST_F(ReplacingFileTest, NewContentHasNoNameAndIsPrivateUntilCommit) {
  // With umask 022 a newly created destination is expected to get 0644.
  const mode_t oldMask = umask(022);
  // First a destination that does not exist, then one that exists with mode 0640.
  for (const bool exists : {false, true}) {
    const std::string name = dir.Path("dst");
    if (exists) {
      dir.Write("dst", "old");
      chmod(name.c_str(), 0640);
    }
    {
      TReplacingFile file(name);
      Write(file, "new content");
      // Before Commit the folder holds only what was there: the old file or nothing.
      EXPECT_EQ(dir.Entries(),
                exists ? std::vector<std::string>{"dst"} : std::vector<std::string>{});
      const std::vector<struct stat> unnamed = UnnamedFilesIn(folder);
      ASSERT_EQ(unnamed.size(), 1u);
      // The content being written is open to its owner only, whatever the final mode.
      EXPECT_EQ(unnamed[0].st_mode & 07777, 0600u);
      file.Commit();
    }
    EXPECT_EQ(ReadAll(name), Bytes("new content"));
    // An existing file's mode is kept; a new one gets 0666 less the umask, 0644.
    EXPECT_EQ(StatOf(name).st_mode & 07777, exists ? 0640u : 0644u);
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{"dst"});
    unlink(name.c_str());
  }
  umask(oldMask);
}

TEST_F(ReplacingFileTest, WithoutUnnamedFilesUsesAPrivateNameOfFixedLength) {
  if (!SystemCallsCanBeFailed()) GTEST_SKIP() << "seccomp filters are not available";
  const std::string longName(200, 'n');
  const std::string result = InChild([&] {
    // O_TMPFILE includes the O_DIRECTORY bit; masking it off keeps ordinary directory opens from
    // failing as well.
    constexpr std::uint32_t tmpfileBit = O_TMPFILE & ~O_DIRECTORY;
    // openat's flags are its third argument (index 2); only opens asking for an unnamed file fail,
    // as on a file system without them.
    if (!FailSystemCall(SYS_openat, EOPNOTSUPP, 2, tmpfileBit)) return std::string("no filter");
    std::string seen;
    // A one-character and a 200-character destination: the temporary name's length must not depend
    // on the destination's.
    for (const std::string& base : {std::string("d"), longName}) {
      {
        TReplacingFile discarded(dir.Path(base));
        Write(discarded, "lost");
      }
      // A file dropped without Commit must leave no temporary name behind.
      if (!dir.Entries().empty()) return "left behind: " + dir.Entries()[0];
      TReplacingFile file(dir.Path(base));
      Write(file, "kept");
      const std::vector<std::string> during = dir.Entries();
      if (during.size() != 1) return std::string("not one temporary file");
      // Records the temporary name's length and mode so both destinations can be compared.
      const std::string seenNow = std::to_string(during[0].size()) + " bytes, mode " +
                                  std::to_string(StatOf(dir.Path(during[0])).st_mode & 07777);
      if (!seen.empty() && seen != seenNow) return seen + " and then " + seenNow;
      seen = seenNow;
      file.Commit();
      // After Commit the temporary name is gone and only the destination remains.
      if (dir.Entries() != std::vector<std::string>{base}) return std::string("not only " + base);
      if (ReadAll(dir.Path(base)) != Bytes("kept")) return std::string("not the content");
      unlink(dir.Path(base).c_str());
    }
    return seen;
  });
  // The same length for both destinations, and mode 0600 (384).
  EXPECT_TRUE(result.ends_with(" bytes, mode 384")) << result;
}

TEST_F(ReplacingFileTest, KeepsExtendedAttributes) {
  const std::string name = dir.Write("t.TLT", std::string(256, 'x'));
  if (setxattr(name.c_str(), "user.frekvia", "kept", 4, 0) != 0) {
    GTEST_SKIP() << "no user extended attributes here: " << strerror(errno);
  }
  // Replacing the table file must carry the user attribute over to the new content.
  counter.SaveTable(name);
  // Zeroed and larger than the 4-byte value, so the result reads as a terminated string.
  char value[8] = {};
  EXPECT_EQ(getxattr(name.c_str(), "user.frekvia", value, sizeof value), 4);
  EXPECT_STREQ(value, "kept");
}

TEST_F(ReplacingFileTest, ReadOnlyDestinationIsRefusedAndKept) {
  // Everyone may create in the folder, so the refusal must come from the file's own mode.
  ASSERT_EQ(chmod(dir.Path("").c_str(), 0777), 0);
  const std::string name = dir.Write("ro.TLT", "read only");
  ASSERT_EQ(chmod(name.c_str(), 0444), 0);
  if (geteuid() == 0) {
    // As root the file goes to nobody, who then makes the attempt as owner of a 0444 file.
    ASSERT_EQ(chown(name.c_str(), Nobody, Nobody), 0);
  }
  const std::string source = dir.Write("src", "abc");
  // Readable by nobody, so the translation gets as far as the destination.
  chmod(source.c_str(), 0644);
  const std::string refused = CannotCreateMessage(name) + ": " + std::strerror(EACCES);
  EXPECT_EQ(Unprivileged([&] { return EngineFailureOf([&] { counter.SaveTable(name); }); }),
            refused);
  EXPECT_EQ(Unprivileged([&] {
              TRecordingNotify quiet;
              TCounter other(quiet);
              const std::string error =
                  EngineFailureOf([&] { other.TranslateFile(source, name, ","); });
              // Any size report means copying started before the refusal, which the test does not
              // accept.
              return quiet.SizeTexts.empty() ? error : "refused after the copy began";
            }),
            refused);
  // The file keeps its content and no temporary name is left in the folder.
  EXPECT_EQ(ReadAll(name), Bytes("read only"));
  EXPECT_EQ(dir.Entries(), (std::vector<std::string>{"ro.TLT", "src"}));
}

// ---------------------------------------------------------------------------

// Cases with other users, mounts and system settings; they need root.
class AsRootTest : public ReplacingFileTest {
 protected:
  void SetUp() override {
    // A skip in SetUp also skips the test body.
    if (geteuid() != 0) GTEST_SKIP() << "needs root, to act as other users";
    // Others may pass through the test's folder.
    ASSERT_EQ(chmod(dir.Path("").c_str(), 0755), 0);
  }
  std::string Folder(const std::string& name, mode_t mode, uid_t owner = 0) {
    const std::string path = dir.Path(name);
    EXPECT_EQ(mkdir(path.c_str(), 0700), 0);
    EXPECT_EQ(chown(path.c_str(), owner, owner), 0);
    EXPECT_EQ(chmod(path.c_str(), mode), 0);
    return path;
  }
  std::string OwnedFile(const std::string& path, const std::string& content, uid_t uid, gid_t gid,
                        mode_t mode) {
    { std::ofstream(path, std::ios::binary) << content; }
    // The stream was closed at the end of the block above, before ownership changes.
    EXPECT_EQ(chown(path.c_str(), uid, gid), 0);
    // The mode is set after chown because chown by root clears a regular file's set-user-ID and
    // set-group-ID bits, which the 04755 and 06775 rows need.
    EXPECT_EQ(chmod(path.c_str(), mode), 0);
    return path;
  }
  // The error of translating a small source onto dest as the given user, or a
  // note that the copy had begun before the refusal.
  std::string TranslateAs(uid_t uid, const std::string& dest) {
    // Owned by root and readable by all, so any caller can read the source.
    const std::string source = OwnedFile(dir.Path("src"), "source", 0, 0, 0644);
    return AsUser(uid, uid, [&] {
      TRecordingNotify quiet;
      TCounter other(quiet);
      const std::string error = EngineFailureOf([&] { other.TranslateFile(source, dest, ","); });
      // An error after size reports becomes a note, so only a refusal before copying matches the
      // expected message.
      return quiet.SizeTexts.empty() || error.empty() ? error : "refused after the copy began";
    });
  }
};

// Sets a value under /proc/sys for the test and restores it afterwards.
class TSystemSetting {
 public:
  TSystemSetting(std::string path, const std::string& value) : path_(std::move(path)) {
    // Reads the current value as one word; if nothing is read, nothing is changed or restored.
    std::ifstream(path_) >> old_;
    std::ofstream out(path_);
    // Counts as changed only when an old value was read and the new one was written.
    changed_ = !old_.empty() && static_cast<bool>(out << value << '\n');
  }
  ~TSystemSetting() {
    // Restores the old value only when this object set the new one.
    if (changed_) std::ofstream(path_) << old_ << '\n';
  }
  bool Changed() const { return changed_; }

 private:
  std::string path_;
  std::string old_;
  bool changed_ = false;
};

TEST_F(AsRootTest, LinkTheKernelRefusesToFollowIsNotReplaced) {
  // With this setting the kernel refuses to follow a link in a sticky world-writable folder unless
  // the follower or the folder's owner owns the link; here root follows a link owned by nobody in
  // a root-owned folder.
  TSystemSetting protection("/proc/sys/fs/protected_symlinks", "1");
  if (!protection.Changed()) GTEST_SKIP() << "fs.protected_symlinks cannot be set here";
  const std::string shared = Folder("shared", 01777);
  const std::string victim = OwnedFile(dir.Path("victim"), "private", 0, 0, 0600);
  const std::string link = shared + "/planted";
  ASSERT_EQ(symlink(victim.c_str(), link.c_str()), 0);
  ASSERT_EQ(lchown(link.c_str(), Nobody, Nobody), 0);
  // The shell's write would be refused too.
  ASSERT_LT(open(link.c_str(), O_WRONLY), 0);
  ASSERT_EQ(errno, EACCES);

  const std::string refused = CannotCreateMessage(link) + ": " + std::strerror(EACCES);
  EXPECT_EQ(EngineFailureOf([&] { counter.SaveTable(link); }), refused);
  // Translating as root must be refused just as saving is.
  EXPECT_EQ(TranslateAs(0, link), refused);
  EXPECT_EQ(ReadAll(victim), Bytes("private"));
  // The planted link itself is still there, not replaced by a regular file.
  EXPECT_TRUE(S_ISLNK(StatOf(link).st_mode));
}

struct TKeptCase {
  const char* Label;
  uid_t FileUid;
  gid_t FileGid;
  mode_t FileMode;
  uid_t Caller;  // with the group of the same number
  // Uid, Gid and Mode are what the replaced file must show afterwards.
  uid_t Uid;
  gid_t Gid;
  mode_t Mode;
};

TEST_F(AsRootTest, ReplacedFileKeepsOwnerGroupAndModeAsFarAsAllowed) {
  // Every caller may create files in this folder.
  const std::string folder = Folder("f", 0777);
  const TKeptCase cases[] = {
      {"root replacing a user's private file", 1001, 1001, 0600, 0, 1001, 1001, 0600},
      {"root replacing a user's setuid file", 1001, 1001, 04755, 0, 1001, 1001, 04755},
      {"a group member: setuid goes, setgid stays", 1001, 1002, 06775, 1002, 1002, 1002, 02775},
      {"a stranger: both go", 1001, 1002, 06777, 1003, 1003, 1003, 0777},
  };
  for (const TKeptCase& c : cases) {
    // Recreated for each row with that row's owner, group and mode.
    const std::string name = OwnedFile(folder + "/t.TLT", "old", c.FileUid, c.FileGid, c.FileMode);
    EXPECT_EQ(
        AsUser(c.Caller, c.Caller, [&] { return EngineErrorOf([&] { counter.SaveTable(name); }); }),
        "")
        << c.Label;
    const struct stat st = StatOf(name);
    // The saved table is 256 bytes, so the content was replaced.
    EXPECT_EQ(ReadAll(name).size(), 256u) << c.Label;
    EXPECT_EQ(st.st_uid, c.Uid) << c.Label;
    EXPECT_EQ(st.st_gid, c.Gid) << c.Label;
    EXPECT_EQ(st.st_mode & 07777, c.Mode) << c.Label;
    unlink(name.c_str());
  }
}

TEST_F(AsRootTest, RefusedBeforeTheFirstBlockIsCopied) {
  const std::string open = Folder("open", 0777);
  const std::string sticky = Folder("sticky", 01777);
  const std::string othersFile = OwnedFile(open + "/root's", "kept", 0, 0, 0644);
  const std::string inSticky = OwnedFile(sticky + "/1001's", "kept", 1001, 1001, 0666);
  // The open folder would let 1002 replace the entry, but root's 0644 file is not writable by it,
  // so the refusal is EACCES.
  EXPECT_EQ(TranslateAs(1002, othersFile),
            CannotCreateMessage(othersFile) + ": " + std::strerror(EACCES));
  EXPECT_EQ(
      TranslateAs(1002, inSticky),
      CannotCreateMessage(inSticky) + ": its folder is sticky and the file is another user's");
  for (const std::string& dest : {othersFile, inSticky}) EXPECT_EQ(ReadAll(dest), Bytes("kept"));
  // No temporary name is left in the sticky folder.
  EXPECT_EQ(NamesIn(sticky), std::vector<std::string>{"1001's"});

  const std::string mounted = OwnedFile(dir.Path("mounted"), "kept", 0, 0, 0644);
  const std::string over = OwnedFile(dir.Path("over"), "covered", 0, 0, 0644);
  // Binds over onto mounted, so mounted becomes a mount point showing over's content.
  if (mount(over.c_str(), mounted.c_str(), nullptr, MS_BIND, nullptr) != 0) {
    GTEST_SKIP() << "bind mounts are not permitted here";
  }
  // Replacing the mount point is refused, and it still shows "covered".
  EXPECT_EQ(TranslateAs(0, mounted), CannotCreateMessage(mounted) + ": it is a mount point");
  EXPECT_EQ(ReadAll(mounted), Bytes("covered"));
  umount(mounted.c_str());
  // Once unmounted, the file below still holds its own content.
  EXPECT_EQ(ReadAll(mounted), Bytes("kept"));
}

// ---------------------------------------------------------------------------

// A translation killed at some point of its work leaves the old or the new
// destination and nothing else, not even a hidden temporary file.
TEST(KilledTranslationTest, LeavesTheOldOrTheNewFileAndNothingElse) {
  TTempDir dir;
  constexpr std::size_t Blocks = 1024;  // 32 MiB
  std::vector<std::uint8_t> content(Blocks * BlockSize);
  // Each byte value fills 128 bytes in a row, and i >> 7 wraps every 32768 bytes.
  for (std::size_t i = 0; i < content.size(); ++i) content[i] = static_cast<std::uint8_t>(i >> 7);
  const std::string source = dir.Write("src", content);
  ASSERT_EQ(mkdir(dir.Path("out").c_str(), 0700), 0);
  const std::string dest = dir.Path("out/dst");
  const std::vector<std::uint8_t> old = Bytes("the old content");

  // The progress report at which the child stops to be killed; 0: it is
  // killed after the last block, while it flushes and renames, or later.
  for (const std::size_t stopAt : {std::size_t{1}, Blocks / 3, Blocks, std::size_t{0}}) {
    // Rewritten each round, since a round may leave the new content.
    dir.Write("out/dst", old);
    int reports[2];
    // One byte per progress report lets the parent follow the child's progress.
    ASSERT_EQ(pipe(reports), 0);
    const pid_t child = fork();
    if (child == 0) {
      close(reports[0]);
      THookedNotify notify;
      notify.OnProgress = [&](std::size_t report) {
        if (write(reports[1], "p", 1) != 1) _exit(1);
        // At the chosen report the child blocks in pause until SIGKILL arrives.
        if (report == stopAt) pause();
      };
      TCounter counter(notify);
      counter.TranslateFile(source, dest, ",");
      _exit(0);
    }
    // Closing the write end here lets read return 0 if the child ends early.
    close(reports[1]);
    // For 0 the parent waits for Blocks reports, up to the last block, and kills then, whatever
    // the child is doing.
    const std::size_t waitFor = stopAt == 0 ? Blocks : stopAt;
    char byte;
    // Stops after waitFor reports or when the pipe closes.
    for (std::size_t seen = 0; seen < waitFor && read(reports[0], &byte, 1) == 1; ++seen) {
    }
    kill(child, SIGKILL);
    int status;
    waitpid(child, &status, 0);
    close(reports[0]);

    // Whatever the moment of the kill, only the destination's name is left in out.
    EXPECT_EQ(NamesIn(dir.Path("out")), std::vector<std::string>{"dst"}) << "stopped at " << stopAt;
    const std::vector<std::uint8_t> left = ReadAll(dest);
    if (stopAt != 0) {
      // Killed while blocks were still being copied, the destination keeps its old content.
      EXPECT_EQ(left, old) << "stopped at " << stopAt;
    } else {
      // Killed near the end, either content is accepted, but never a mix of the two.
      EXPECT_TRUE(left == old || left == content);
    }
  }
}

}  // namespace
}  // namespace frekvia
