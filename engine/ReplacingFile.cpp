// SPDX-FileCopyrightText: 2026 Korvanth
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ReplacingFile.h"

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <optional>
#include <vector>

#include "EngineError.h"
#include "FileAccess.h"
#include "FullIo.h"

namespace frekvia {
namespace {

// A folder, opened by the kernel, and a name in it.
struct TPlace {
  TFileDescriptor Folder;
  std::string Name;
};

// The kernel opens the folder part, following links in it under its own
// protections. A name that ends in a slash or is empty names no file. Gives
// nothing, with errno saying why, when there is no such place.
std::optional<TPlace> PlaceOf(const std::string& path) {
  if (path.empty() || path.back() == '/') {
    errno = path.empty() ? ENOENT : EISDIR;
    return std::nullopt;
  }
  const std::size_t slash = path.find_last_of('/');
  const std::string folder =
      slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
  TFileDescriptor fd(open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
  if (!fd.IsOpen()) return std::nullopt;
  return TPlace{std::move(fd), slash == std::string::npos ? path : path.substr(slash + 1)};
}

// The name under which the kernel reached an open file.
std::optional<std::string> PathOf(int fd) {
  std::string path(4096, '\0');
  const ssize_t length = readlink(ProcPath(fd).c_str(), path.data(), path.size());
  if (length <= 0 || static_cast<std::size_t>(length) >= path.size()) return std::nullopt;
  path.resize(static_cast<std::size_t>(length));
  return path;
}

// The place of an open file, provided its name there still leads to it.
std::optional<TPlace> PlaceOfOpenFile(int fd) {
  const std::optional<std::string> path = PathOf(fd);
  if (!path) return std::nullopt;
  std::optional<TPlace> place = PlaceOf(*path);
  struct stat opened, named;
  if (!place || fstat(fd, &opened) != 0 ||
      fstatat(place->Folder.Get(), place->Name.c_str(), &named, AT_SYMLINK_NOFOLLOW) != 0 ||
      !SameFile(opened, named)) {
    return std::nullopt;
  }
  return place;
}

// Lets the kernel follow the link at place, or refuse to (fs.protected_symlinks,
// loops), and moves place to where the link leads. Gives the file there, or
// no descriptor when the link dangles; a refusal is a cannot-create error of
// fileName.
TFileDescriptor FollowLink(TPlace& place, const std::string& fileName) {
  TFileDescriptor target(openat(place.Folder.Get(), place.Name.c_str(), O_PATH | O_CLOEXEC));
  const bool dangling = !target.IsOpen() && errno == ENOENT;
  if (dangling) {
    // Only creating through the link makes the kernel resolve it; the empty
    // file this creates goes again at once.
    target = TFileDescriptor(openat(place.Folder.Get(), place.Name.c_str(),
                                    O_WRONLY | O_CREAT | O_NOCTTY | O_NONBLOCK | O_CLOEXEC, 0600));
    if (!target.IsOpen()) ThrowCannotCreate(fileName, errno);
    struct stat created;
    if (fstat(target.Get(), &created) != 0) ThrowCannotCreate(fileName, errno);
    if (!S_ISREG(created.st_mode) || created.st_size != 0 || created.st_uid != geteuid()) {
      ThrowCannotCreate(fileName, "its link's target appeared while it was created");
    }
  }
  if (!target.IsOpen()) ThrowCannotCreate(fileName, errno);
  std::optional<TPlace> reached = PlaceOfOpenFile(target.Get());
  if (!reached) ThrowCannotCreate(fileName, "its link's target has no name that leads to it");
  place = std::move(*reached);
  if (!dangling) return target;
  if (unlinkat(place.Folder.Get(), place.Name.c_str(), 0) != 0) ThrowCannotCreate(fileName, errno);
  return TFileDescriptor();
}

// A bind-mounted file cannot be renamed over (EBUSY).
bool IsMountRoot(int fd) {
  struct statx sx;
  if (statx(fd, "", AT_EMPTY_PATH, STATX_BASIC_STATS, &sx) != 0) return false;
  return (sx.stx_attributes_mask & STATX_ATTR_MOUNT_ROOT) != 0 &&
         (sx.stx_attributes & STATX_ATTR_MOUNT_ROOT) != 0;
}

// In a sticky folder only the file's owner, the folder's owner and root may
// rename over a file.
bool StickyFolderForbidsReplacing(const struct stat& folder, const struct stat& file) {
  const uid_t me = geteuid();
  return (folder.st_mode & S_ISVTX) != 0 && me != 0 && me != file.st_uid && me != folder.st_uid;
}

// Its length does not depend on the destination's name, so every name that
// the file system takes can be replaced.
std::string RandomTempName() {
  unsigned long long random = 0;
  if (getrandom(&random, sizeof random, 0) != sizeof random) return "";
  char name[32];
  std::snprintf(name, sizeof name, ".frekvia-%016llx.tmp", random);
  return name;
}

// Tries up to 16 random names until create succeeds with one, and gives that
// name; gives an empty one as soon as create fails other than by the name
// being taken (EEXIST), with errno as that failure left it.
template <typename Create>
std::string CreateUnderRandomName(Create create) {
  for (int attempt = 0; attempt < 16; ++attempt) {
    const std::string name = RandomTempName();
    if (create(name)) return name;
    if (errno != EEXIST) break;
  }
  return "";
}

// The kernel reports the umask in /proc/self/status; setting it to read it
// back would change it for a moment for every thread of the program.
mode_t CurrentUmask() {
  if (std::FILE* status = std::fopen("/proc/self/status", "re")) {
    char line[256];
    unsigned mask = 0;
    bool found = false;
    while (!found && std::fgets(line, sizeof line, status)) {
      found = std::sscanf(line, "Umask: %o", &mask) == 1;
    }
    std::fclose(status);
    if (found) return static_cast<mode_t>(mask);
  }
  return 022;  // the usual default, for kernels without the field
}

// Best effort: the file system or the caller's rights may refuse some of
// them (an ACL is one of them, system.posix_acl_access).
void CopyExtendedAttributes(int fromPathFd, int to) {
  const std::string from = ProcPath(fromPathFd);
  const ssize_t listSize = listxattr(from.c_str(), nullptr, 0);
  if (listSize <= 0) return;
  std::vector<char> names(static_cast<std::size_t>(listSize));
  const ssize_t namesSize = listxattr(from.c_str(), names.data(), names.size());
  if (namesSize <= 0) return;
  std::vector<char> value;
  for (const char* name = names.data(); name < names.data() + namesSize;
       name += std::char_traits<char>::length(name) + 1) {
    const ssize_t size = getxattr(from.c_str(), name, nullptr, 0);
    if (size < 0) continue;
    value.resize(static_cast<std::size_t>(size));
    const ssize_t got = getxattr(from.c_str(), name, value.data(), value.size());
    if (got >= 0) fsetxattr(to, name, value.data(), static_cast<std::size_t>(got), 0);
  }
}

// Naming a descriptor directly needs CAP_DAC_READ_SEARCH; its /proc link
// works for everyone.
bool LinkUnnamed(int fd, int folder, const std::string& name) {
  if (linkat(fd, "", folder, name.c_str(), AT_EMPTY_PATH) == 0) return true;
  if (errno == EEXIST) return false;
  return linkat(AT_FDCWD, ProcPath(fd).c_str(), folder, name.c_str(), AT_SYMLINK_FOLLOW) == 0;
}

void SyncFolder(int folder) {
  TFileDescriptor fd(openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (fd.IsOpen()) fsync(fd.Get());  // best effort: the rename itself has already succeeded
}

}  // namespace

TReplacingFile::TReplacingFile(const std::string& fileName, const struct stat* source)
    : fileName_(fileName) {
  Open(source);
}

TReplacingFile::~TReplacingFile() {
  Discard();
}

void TReplacingFile::Open(const struct stat* source) {
  std::optional<TPlace> place = PlaceOf(fileName_);
  if (!place) ThrowCannotCreate(fileName_, errno);
  struct stat named;
  if (fstatat(place->Folder.Get(), place->Name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0) {
    if (S_ISLNK(named.st_mode)) {
      old_ = FollowLink(*place, fileName_);
    } else {
      old_ = TFileDescriptor(
          openat(place->Folder.Get(), place->Name.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
      if (!old_.IsOpen()) ThrowCannotCreate(fileName_, errno);
    }
  } else if (errno != ENOENT) {
    ThrowCannotCreate(fileName_, errno);
  }
  folder_ = std::move(place->Folder);
  name_ = std::move(place->Name);
  if (old_.IsOpen()) CheckReplaceable(source);
  CreateContentFile();
}

void TReplacingFile::CheckReplaceable(const struct stat* source) {
  struct stat folder;
  if (fstat(old_.Get(), &oldStat_) != 0 || fstat(folder_.Get(), &folder) != 0) {
    ThrowCannotCreate(fileName_, errno);
  }
  if (S_ISDIR(oldStat_.st_mode)) ThrowCannotCreate(fileName_, EISDIR);
  if (!S_ISREG(oldStat_.st_mode)) ThrowCannotCreate(fileName_, NotRegularFileReason);
  if (source && WouldOverwrite(*source, oldStat_)) ThrowCannotCreate(fileName_, SourceFileReason);
  // Refused as a program writing in place would be refused.
  if (faccessat(folder_.Get(), name_.c_str(), W_OK, AT_EACCESS | AT_SYMLINK_NOFOLLOW) != 0) {
    ThrowCannotCreate(fileName_, errno);
  }
  if (StickyFolderForbidsReplacing(folder, oldStat_)) {
    ThrowCannotCreate(fileName_, "its folder is sticky and the file is another user's");
  }
  if (oldStat_.st_dev != folder.st_dev || IsMountRoot(old_.Get())) {
    ThrowCannotCreate(fileName_, "it is a mount point");
  }
}

// Unnamed until Commit(), and 0600 meanwhile, so that nobody can open the
// new content before it has its final attributes, and a crash leaves nothing.
void TReplacingFile::CreateContentFile() {
  content_ = TFileDescriptor(openat(folder_.Get(), ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600));
  if (content_.IsOpen()) return;
  if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) {
    ThrowCannotCreate(fileName_, errno);
  }
  // A file system without unnamed files: a private file under an unguessable name.
  tempName_ = CreateUnderRandomName([this](const std::string& name) {
    content_ = TFileDescriptor(
        openat(folder_.Get(), name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
    return content_.IsOpen();
  });
  if (tempName_.empty()) ThrowCannotCreate(fileName_, errno);
}

void TReplacingFile::Discard() noexcept {
  content_.Reset();
  if (!tempName_.empty()) unlinkat(folder_.Get(), tempName_.c_str(), 0);
  tempName_.clear();
}

void TReplacingFile::WriteExact(const std::uint8_t* buffer, std::size_t n) {
  if (const int error = WriteFull(content_.Get(), buffer, n)) ThrowStreamWrite(error);
}

void TReplacingFile::Flush() {
  // A failing flush means data that never reached the disk.
  if (fsync(content_.Get()) != 0) ThrowStreamWrite(errno);
}

void TReplacingFile::Place() {
  GiveFinalAttributes();
  if (tempName_.empty()) PlaceUnderTempName();
  // Between the link and this rename is the only moment that a crash would
  // leave the new file under its temporary name.
  if (renameat(folder_.Get(), tempName_.c_str(), folder_.Get(), name_.c_str()) != 0) {
    ThrowCannotCreate(fileName_, errno);
  }
  tempName_.clear();
  content_.Reset();
  SyncFolder(folder_.Get());
}

// The owner first, since changing it clears the setuid and setgid bits, the
// mode last, since it decides on those bits. All best effort: a file that
// keeps 0600 is never more open than intended.
void TReplacingFile::GiveFinalAttributes() {
  const int fd = content_.Get();
  if (!old_.IsOpen()) {
    fchmod(fd, 0666 & ~CurrentUmask());
    return;
  }
  // Who may not give the old owner may still give the old group.
  if (fchown(fd, oldStat_.st_uid, oldStat_.st_gid) != 0 && fchown(fd, -1, oldStat_.st_gid) != 0) {
    // Neither: the file keeps the caller's owner and group, and the mode
    // below drops the setuid and setgid bits that were given for others.
  }
  CopyExtendedAttributes(old_.Get(), fd);
  mode_t mode = oldStat_.st_mode & 07777;
  struct stat now;
  const bool known = fstat(fd, &now) == 0;
  // Setuid and setgid are kept only for the owner and group they were given for.
  if (!known || now.st_uid != oldStat_.st_uid) mode &= ~S_ISUID;
  if (!known || now.st_gid != oldStat_.st_gid) mode &= ~S_ISGID;
  fchmod(fd, mode);
}

void TReplacingFile::PlaceUnderTempName() {
  tempName_ = CreateUnderRandomName([this](const std::string& name) {
    return !name.empty() && LinkUnnamed(content_.Get(), folder_.Get(), name);
  });
  if (tempName_.empty()) ThrowCannotCreate(fileName_, errno);
}

}  // namespace frekvia
