#include "FileAccess.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <random>

#include "EngineError.h"

namespace frekvia {
namespace {

std::string DirectoryOf(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// Follows symbolic links until a name that is no link (or does not exist).
// Empty when the chain does not end.
std::optional<std::string> ResolveLinks(std::string path) {
  for (int depth = 0; depth < 40; ++depth) {
    struct stat st;
    if (lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
    std::string link(st.st_size > 0 ? st.st_size + 1 : 4096, '\0');
    const ssize_t length = readlink(path.c_str(), link.data(), link.size());
    if (length < 0 || static_cast<std::size_t>(length) >= link.size()) return std::nullopt;
    link.resize(length);
    path = link.starts_with('/') ? link : DirectoryOf(path) + "/" + link;
  }
  return std::nullopt;
}

std::string TempNameBeside(const std::string& target) {
  static std::mt19937_64 generator{std::random_device{}()};
  const std::size_t slash = target.find_last_of('/');
  const std::string dir = slash == std::string::npos ? "" : target.substr(0, slash + 1);
  const std::string base = slash == std::string::npos ? target : target.substr(slash + 1);
  char suffix[24];
  snprintf(suffix, sizeof suffix, ".%012llx.tmp",
           static_cast<unsigned long long>(generator() & 0xFFFFFFFFFFFFull));
  return dir + "." + base + suffix;
}

void SyncDirectory(const std::string& dir) {
  const int fd = open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  fsync(fd);  // best effort: the rename itself has already succeeded
  close(fd);
}

}  // namespace

TReadFile::TReadFile(const std::string& fileName) {
  fd_ = open(fileName.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd_ < 0) ThrowCannotOpen(fileName);
  struct stat st;
  if (fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode) || flock(fd_, LOCK_EX | LOCK_NB) != 0) {
    close(fd_);
    ThrowCannotOpen(fileName);
  }
  size_ = st.st_size;
  device_ = st.st_dev;
  inode_ = st.st_ino;
  posix_fadvise(fd_, 0, 0, POSIX_FADV_SEQUENTIAL);
}

TReadFile::~TReadFile() {
  close(fd_);
}

void TReadFile::ReadExact(std::uint8_t* buffer, std::size_t n) {
  while (n > 0) {
    const ssize_t got = read(fd_, buffer, n);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) ThrowStreamRead();
    buffer += got;
    n -= static_cast<std::size_t>(got);
  }
}

TReplacingFile::TReplacingFile(const std::string& fileName) : fileName_(fileName) {
  Open(nullptr);
}

TReplacingFile::TReplacingFile(const std::string& fileName, const TReadFile& source)
    : fileName_(fileName) {
  Open(&source);
}

void TReplacingFile::Open(const TReadFile* source) {
  std::optional<std::string> target = ResolveLinks(fileName_);
  if (!target) ThrowCannotCreate(fileName_);
  target_ = *target;

  // New files get the usual mode (0666 less the umask) from open();
  // a replaced file keeps its permission bits.
  std::optional<mode_t> keepMode;
  struct stat st;
  if (stat(target_.c_str(), &st) == 0) {
    if (!S_ISREG(st.st_mode)) ThrowCannotCreate(fileName_);
    if (source && st.st_dev == source->Device() && st.st_ino == source->Inode()) {
      ThrowCannotCreate(fileName_);
    }
    keepMode = st.st_mode & 07777;
  } else if (errno != ENOENT) {
    ThrowCannotCreate(fileName_);
  }

  for (int attempt = 0; attempt < 16 && fd_ < 0; ++attempt) {
    tempName_ = TempNameBeside(target_);
    fd_ = open(tempName_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd_ < 0 && errno != EEXIST) break;
  }
  if (fd_ < 0) ThrowCannotCreate(fileName_);
  if (keepMode && fchmod(fd_, *keepMode) != 0) {
    Discard();
    ThrowCannotCreate(fileName_);
  }
}

TReplacingFile::~TReplacingFile() {
  Discard();
}

void TReplacingFile::Discard() noexcept {
  if (fd_ < 0) return;
  close(fd_);
  unlink(tempName_.c_str());
  fd_ = -1;
}

void TReplacingFile::WriteExact(const std::uint8_t* buffer, std::size_t n) {
  while (n > 0) {
    const ssize_t put = write(fd_, buffer, n);
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) ThrowStreamWrite();
    buffer += put;
    n -= static_cast<std::size_t>(put);
  }
}

void TReplacingFile::Commit() {
  // A failing flush or close means data that never reached the disk.
  if (fsync(fd_) != 0) ThrowStreamWrite();
  const int fd = fd_;
  fd_ = -1;
  if (close(fd) != 0) {
    unlink(tempName_.c_str());
    ThrowStreamWrite();
  }
  if (rename(tempName_.c_str(), target_.c_str()) != 0) {
    unlink(tempName_.c_str());
    ThrowCannotCreate(fileName_);
  }
  SyncDirectory(DirectoryOf(target_));
}

}  // namespace frekvia
