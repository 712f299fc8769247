#include "record/SaveFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>

#include "record/SaveFileError.h"
#include "record/SaveFileReader.h"
#include "record/SaveFileWriter.h"
#include "record/UserLocalData.h"

namespace {

[[noreturn]] void failIo(const std::string& path, const std::string& doing, int error) {
  throw SaveFileError("save file \"" + path + "\": cannot " + doing + ": " + std::strerror(error));
}

std::string folderOf(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string fileNameOf(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The temporary names mkstemp gives for the save: its own name, a dot, six letters or digits.
bool isTemporaryName(const std::string& name, const std::string& saveName) {
  if (name.size() != saveName.size() + 7 || name.compare(0, saveName.size(), saveName) != 0 ||
      name[saveName.size()] != '.') {
    return false;
  }
  for (size_t i = saveName.size() + 1; i < name.size(); ++i) {
    if (!std::isalnum(static_cast<unsigned char>(name[i]))) return false;
  }
  return true;
}

// Past a file-size limit (ulimit -f) a write raises SIGXFSZ, whose default ends the game on
// the spot; ignored, the write fails with EFBIG and the save reports it, keeping the old file.
// A handler someone else installed is kept.
void ignoreFileSizeSignal() {
  struct sigaction current {};
  if (::sigaction(SIGXFSZ, nullptr, &current) == 0 && current.sa_handler == SIG_DFL) {
    std::signal(SIGXFSZ, SIG_IGN);
  }
}

struct Descriptor {
  int fd = -1;
  ~Descriptor() {
    if (fd >= 0) ::close(fd);
  }
};

// Closes the descriptor on every path out, and removes the temporary file unless the rename
// took it.
class TempFile {
 public:
  explicit TempFile(const std::string& target) : m_path(target + ".XXXXXX") {
    m_fd = ::mkstemp(m_path.data());
    if (m_fd < 0) failIo(target, "create a temporary file in \"" + folderOf(target) + "\"", errno);
  }
  ~TempFile() {
    if (m_fd >= 0) ::close(m_fd);
    if (!m_renamed) ::unlink(m_path.c_str());
  }
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;

  void write(std::span<const uint8_t> bytes, const std::string& target) {
    for (size_t done = 0; done < bytes.size();) {
      const ssize_t n = ::write(m_fd, bytes.data() + done, bytes.size() - done);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) failIo(target, "write", errno);
      done += static_cast<size_t>(n);
    }
    if (::fsync(m_fd) != 0) failIo(target, "flush to disk", errno);
    const int fd = m_fd;
    m_fd = -1;
    if (::close(fd) != 0) failIo(target, "finish writing", errno);
  }

  void renameTo(const std::string& target) {
    if (::rename(m_path.c_str(), target.c_str()) != 0)
      failIo(target, "replace the old file", errno);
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

}  // namespace

std::optional<std::vector<uint8_t>> SaveFile::readBytes(const std::string& path) {
  // Opened without blocking, so that a pipe or a device in its place cannot hang the game
  // before its type is checked; reads block again as for any file.
  const Descriptor file{::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK)};
  if (file.fd < 0 && errno == ENOENT) return std::nullopt;
  if (file.fd < 0) failIo(path, "open", errno);
  struct stat info {};
  if (::fstat(file.fd, &info) != 0) failIo(path, "inspect", errno);
  if (!S_ISREG(info.st_mode)) {
    throw SaveFileError("save file \"" + path +
                        "\" is not a regular file (a folder, a pipe or a device); it is not read");
  }
  const int flags = ::fcntl(file.fd, F_GETFL);
  if (flags < 0 || ::fcntl(file.fd, F_SETFL, flags & ~O_NONBLOCK) != 0)
    failIo(path, "set up reading", errno);
  if (static_cast<uint64_t>(info.st_size) > kMaxBytes) {
    throw SaveFileError::damagedFile(
        "save file \"" + path + "\" is " + std::to_string(info.st_size) +
        " bytes, more than a save can be (" + std::to_string(kMaxBytes) + ")");
  }
  std::vector<uint8_t> bytes(static_cast<size_t>(info.st_size));
  for (size_t done = 0; done < bytes.size();) {
    const ssize_t n = ::read(file.fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) failIo(path, "read", errno);
    // The file shrank while being read: keep what is there, the reader judges it.
    if (n == 0) bytes.resize(done);
    done += static_cast<size_t>(n);
  }
  return bytes;
}

void SaveFile::writeBytes(const std::string& path, std::span<const uint8_t> bytes) {
  ignoreFileSizeSignal();
  removeLeftovers(path);
  TempFile temp(path);
  temp.write(bytes, path);
  temp.renameTo(path);
  syncFolder(path);
}

size_t SaveFile::removeLeftovers(const std::string& path) {
  namespace fs = std::filesystem;
  const std::string saveName = fileNameOf(path);
  std::error_code ec;
  size_t removed = 0;
  for (const fs::directory_entry& entry : fs::directory_iterator(folderOf(path), ec)) {
    if (!isTemporaryName(entry.path().filename().string(), saveName)) continue;
    if (!fs::is_regular_file(entry.symlink_status(ec))) continue;
    if (fs::remove(entry.path(), ec)) ++removed;
  }
  return removed;
}

std::optional<UserLocalData> SaveFile::load(const std::string& path) {
  const auto bytes = readBytes(path);
  if (!bytes) return std::nullopt;
  try {
    return SaveFileReader::read(*bytes);
  } catch (const SaveFileError& e) {
    throw SaveFileError("save file \"" + path + "\"", e);
  }
}

void SaveFile::save(const std::string& path, const UserLocalData& record) {
  writeBytes(path, SaveFileWriter::write(record));
}
