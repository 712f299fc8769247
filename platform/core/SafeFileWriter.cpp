#include "platform/core/SafeFileWriter.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <set>
#include <utility>

namespace {

constexpr std::string_view kMarker = ".brickwave-tmp-";

[[noreturn]] void fail(const std::string& doing, int error) {
  throw SafeFileWriter::Error(doing, std::strerror(error), error);
}

std::string folderOf(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string_view fileNameOf(std::string_view path) {
  const size_t slash = path.find_last_of('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

// The names of the temporary files this process is writing: a leftover with this process's number
// is one an earlier process of the same number left, unless it is listed here.
class InFlight {
 public:
  void add(const std::string& path) {
    std::lock_guard lock(m_mutex);
    m_paths.insert(path);
  }
  void remove(const std::string& path) {
    std::lock_guard lock(m_mutex);
    m_paths.erase(path);
  }
  bool has(const std::string& path) {
    std::lock_guard lock(m_mutex);
    return m_paths.count(path) != 0;
  }

 private:
  std::mutex m_mutex;
  std::set<std::string> m_paths;
};

// Never destroyed: a save writer finishing its last write at exit may still use it after the
// other statics are gone.
InFlight& inFlight() {
  static InFlight* const f = new InFlight;
  return *f;
}

std::atomic<unsigned> g_nextTemp{0};

// Made with O_EXCL | O_NOFOLLOW: never an existing file, never through a link. Closes the
// descriptor on every path out and removes the file unless the rename took it.
class TempFile {
 public:
  explicit TempFile(const std::string& target) {
    const std::string stem = target + std::string(kMarker) + std::to_string(::getpid()) + "-";
    for (;;) {
      m_path = stem + std::to_string(g_nextTemp++);
      inFlight().add(std::string(fileNameOf(m_path)));
      m_fd = ::open(m_path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
      if (m_fd >= 0) return;
      const int error = errno;
      inFlight().remove(std::string(fileNameOf(m_path)));
      // Taken by a file an earlier process of the same number left: try the next count.
      if (error != EEXIST) fail("create a temporary file in \"" + folderOf(target) + "\"", error);
    }
  }
  ~TempFile() {
    if (m_fd >= 0) ::close(m_fd);
    if (!m_renamed) ::unlink(m_path.c_str());
    inFlight().remove(std::string(fileNameOf(m_path)));
  }
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;

  void write(std::string_view bytes) {
    for (size_t done = 0; done < bytes.size();) {
      const ssize_t n = ::write(m_fd, bytes.data() + done, bytes.size() - done);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) fail("write", errno);
      done += static_cast<size_t>(n);
    }
    if (::fsync(m_fd) != 0) fail("flush to disk", errno);
    const int fd = std::exchange(m_fd, -1);
    if (::close(fd) != 0) fail("finish writing", errno);
  }

  void renameTo(const std::string& target) {
    if (::rename(m_path.c_str(), target.c_str()) != 0) fail("replace the old file", errno);
    m_renamed = true;
  }

 private:
  std::string m_path;
  int m_fd = -1;
  bool m_renamed = false;
};

// Makes the rename itself last across a power cut; the new file is complete either way.
void syncFolder(const std::string& path) {
  const int fd = ::open(folderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// The process number in a temporary name, 0 when the name is not one.
pid_t writerOf(std::string_view name, std::string_view target) {
  if (!name.starts_with(target) || !name.substr(target.size()).starts_with(kMarker)) return 0;
  const std::string_view rest = name.substr(target.size() + kMarker.size());
  const size_t dash = rest.find('-');
  if (dash == std::string_view::npos || dash == 0 || dash + 1 == rest.size()) return 0;
  for (const char c : rest) {
    if (c != '-' && !std::isdigit(static_cast<unsigned char>(c))) return 0;
  }
  if (rest.find('-', dash + 1) != std::string_view::npos) return 0;
  pid_t pid = 0;
  const auto [end, ec] = std::from_chars(rest.data(), rest.data() + dash, pid);
  return ec == std::errc() && end == rest.data() + dash && pid > 0 ? pid : 0;
}

bool writerIsGone(pid_t pid, const std::string& name) {
  if (pid == ::getpid()) return !inFlight().has(name);
  // EPERM: a process of another user holds the number, alive.
  return ::kill(pid, 0) != 0 && errno == ESRCH;
}

// Descriptor of a file opened for appending: refuses links and what is not a regular file,
// and opens a pipe without waiting for a reader.
int openForAppend(const std::string& path) {
  const int fd =
      ::open(path.c_str(),
             O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY, 0666);
  if (fd < 0 && errno == ELOOP)
    throw SafeFileWriter::Error("append", "it is a link, and links are not written through", ELOOP);
  if (fd < 0 && errno == ENXIO)
    throw SafeFileWriter::Error("append", "it is not a regular file (a pipe)", ENXIO);
  if (fd < 0) fail("append", errno);
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    throw SafeFileWriter::Error("append", "it is not a regular file", EINVAL);
  }
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  return fd;
}

int writeAll(int fd, std::string_view text) {
  for (size_t done = 0; done < text.size();) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno;
    done += static_cast<size_t>(n);
  }
  return 0;
}

}  // namespace

void SafeFileWriter::replace(const std::string& path, std::string_view bytes) {
  ignoreFileSizeSignal();
  removeLeftovers(path);
  TempFile temp(path);
  temp.write(bytes);
  temp.renameTo(path);
  syncFolder(path);
}

void SafeFileWriter::append(const std::string& path, std::string_view line) {
  ignoreFileSizeSignal();
  const int fd = openForAppend(path);
  struct stat info {};
  const bool sized = ::fstat(fd, &info) == 0;
  int error = writeAll(fd, line);
  if (error != 0 && sized) {
    [[maybe_unused]] const int undone = ::ftruncate(fd, info.st_size);
  }
  if (::close(fd) != 0 && error == 0) error = errno;
  if (error != 0) fail("append", error);
}

size_t SafeFileWriter::removeLeftovers(const std::string& path) {
  namespace fs = std::filesystem;
  const std::string_view target = fileNameOf(path);
  std::error_code ec;
  size_t removed = 0;
  for (const fs::directory_entry& entry : fs::directory_iterator(folderOf(path), ec)) {
    const std::string name = entry.path().filename().string();
    const pid_t pid = writerOf(name, target);
    if (pid == 0 || !writerIsGone(pid, name)) continue;
    if (!fs::is_regular_file(entry.symlink_status(ec))) continue;
    if (fs::remove(entry.path(), ec)) ++removed;
  }
  return removed;
}

bool SafeFileWriter::isTemporaryName(std::string_view name, std::string_view target) {
  return writerOf(name, target) != 0;
}

void SafeFileWriter::ignoreFileSizeSignal() {
  struct sigaction current {};
  if (::sigaction(SIGXFSZ, nullptr, &current) == 0 && current.sa_handler == SIG_DFL) {
    std::signal(SIGXFSZ, SIG_IGN);
  }
}
