#pragma once
#include <fcntl.h>
#include <unistd.h>

#include <filesystem>

// Points one standard descriptor at a file for the scope's life. The commands write through C
// stdio (and match --batch reads std::cin, which is synced with stdin), so descriptors are
// swapped rather than stream buffers.
class FdRedirect {
 public:
  FdRedirect(int fd, const std::filesystem::path& file, int flags) : m_fd(fd), m_saved(dup(fd)) {
    const int target = open(file.c_str(), flags, 0600);
    dup2(target, fd);
    close(target);
  }
  ~FdRedirect() {
    dup2(m_saved, m_fd);
    close(m_saved);
  }
  FdRedirect(const FdRedirect&) = delete;
  FdRedirect& operator=(const FdRedirect&) = delete;

 private:
  int m_fd;
  int m_saved;
};
