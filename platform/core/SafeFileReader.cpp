/*
 * Reads a whole regular file into memory under a byte cap. readText() and readBytes() share
 * readCapped(), which takes its descriptor from openRegular() and reads to the end. The checks
 * look at the opened descriptor rather than the path, so replacing the path afterwards does not
 * change which file is read. A missing file gives nullopt, while a refused or unreadable one
 * throws Error.
 */
#include "platform/core/SafeFileReader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

using Reason = SafeFileReader::Reason;

// Closes its descriptor when the scope ends, also by a throw; -1 means it holds none.
struct Descriptor {
  int fd = -1;
  ~Descriptor() {
    if (fd >= 0) ::close(fd);
  }
};

const char* kindOf(mode_t mode) {
  if (S_ISFIFO(mode)) return "a pipe";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISSOCK(mode)) return "a socket";
  return "not a plain file";
}

[[noreturn]] void fail(const std::string& path, Reason reason, std::string text) {
  throw SafeFileReader::Error(path, reason, std::move(text));
}

std::string tooLarge(uint64_t size, size_t maxBytes) {
  return "is " + std::to_string(size) + " bytes, more than such a file can be (" +
         std::to_string(maxBytes) + ")";
}

// Opens path for reading without blocking and checks what it is; -1 when nothing is there.
int openRegular(const std::string& path, size_t maxBytes) {
  // Without O_NONBLOCK, opening a pipe that has no writer would wait here; O_NOCTTY keeps a
  // terminal from becoming the controlling one.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  // ENOTDIR means a parent in the path is not a folder, so nothing can be there either.
  if (fd < 0 && (errno == ENOENT || errno == ENOTDIR)) return -1;
  if (fd < 0)
    fail(path, Reason::CannotOpen, std::string("cannot be opened: ") + std::strerror(errno));
  Descriptor guard{fd};
  struct stat info {};
  if (::fstat(fd, &info) != 0)
    fail(path, Reason::CannotOpen, std::string("cannot be inspected: ") + std::strerror(errno));
  if (!S_ISREG(info.st_mode)) {
    fail(path, Reason::NotRegular,
         std::string("is not a regular file (") + kindOf(info.st_mode) + ")");
  }
  if (static_cast<uint64_t>(info.st_size) > maxBytes)
    fail(path, Reason::TooLarge, tooLarge(static_cast<uint64_t>(info.st_size), maxBytes));
  // A regular file never blocks; the flag only mattered for the open.
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0)
    fail(path, Reason::CannotOpen, std::string("cannot be set up: ") + std::strerror(errno));
  // Ownership passes to the caller; otherwise the guard would close the descriptor on return.
  guard.fd = -1;
  return fd;
}

template <class Buffer>
std::optional<Buffer> readCapped(const std::string& path, size_t maxBytes) {
  const Descriptor file{openRegular(path, maxBytes)};
  if (file.fd < 0) return std::nullopt;
  Buffer bytes;
  // One byte past the cap tells a file that grew since it was inspected.
  char chunk[16384];
  for (;;) {
    const ssize_t n = ::read(file.fd, chunk, sizeof chunk);
    // A signal interrupted the read before it got any data, so it is tried again.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0)
      fail(path, Reason::CannotRead, std::string("cannot be read: ") + std::strerror(errno));
    // Zero is the end of the file; an empty file gives an empty buffer, not nullopt.
    if (n == 0) return bytes;
    // Tested before appending, so bytes never exceeds the cap: at a cap of 20000, 16384 bytes held
    // and 5000 more make 21384 and throw.
    if (bytes.size() + static_cast<size_t>(n) > maxBytes)
      fail(path, Reason::TooLarge, tooLarge(bytes.size() + static_cast<size_t>(n), maxBytes));
    bytes.insert(bytes.end(), chunk, chunk + n);
  }
}

}  // namespace

// The base class is built first, so what() has its text before the members move the strings away.
SafeFileReader::Error::Error(std::string path, Reason reason, std::string reasonText)
    : std::runtime_error(path + ": " + reasonText),
      m_path(std::move(path)),
      m_reason(reason),
      m_reasonText(std::move(reasonText)) {}

std::optional<std::string> SafeFileReader::readText(const std::string& path, size_t maxBytes) {
  return readCapped<std::string>(path, maxBytes);
}

std::optional<std::vector<uint8_t>> SafeFileReader::readBytes(const std::string& path,
                                                              size_t maxBytes) {
  return readCapped<std::vector<uint8_t>>(path, maxBytes);
}
