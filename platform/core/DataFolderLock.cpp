/*
 * Opens the data folder's lock file, checks that it is a regular file and takes a non-blocking
 * flock on it, keeping the descriptor open in held() because closing it drops the lock.
 */
#include "platform/core/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

#include "platform/core/DataFolder.h"

namespace {
struct Held {
  int fd = -1;
  std::string path;
};

Held& held() {
  static Held h;
  return h;
}

DataFolderLock::Result unavailable(const std::string& why) {
  return {DataFolderLock::Outcome::Unavailable, why};
}
}  // namespace

DataFolderLock::Result DataFolderLock::take() {
  std::string path;
  try {
    path = DataFolder::file(kFileName);
  } catch (const std::runtime_error&) {
    return unavailable({});  // no folder: every save will say so
  }
  // A second open of the same file would conflict with our own flock and report HeldElsewhere, so
  // a repeat call stops here.
  if (held().fd >= 0 && held().path == path) return {};
  // Never through a link, never blocking on whatever stands in the file's place.
  const int fd =
      ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY, 0644);
  if (fd < 0) return unavailable(path + ": " + std::strerror(errno));
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    return unavailable(path + ": not a regular file");
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    // Saved first, since close() may overwrite errno.
    const int error = errno;
    ::close(fd);
    if (error == EWOULDBLOCK) return {Outcome::HeldElsewhere, {}};
    return unavailable(path + ": " + std::strerror(error));
  }
  // The old lock goes only once the new one is held, so a failed take() keeps it.
  release();
  held() = {fd, path};
  return {};
}

void DataFolderLock::release() {
  if (held().fd >= 0) ::close(held().fd);
  held() = {};
}
