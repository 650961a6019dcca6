// host/gl/WholeFile.cpp: bodies of WholeFile.h.
#include "host/gl/WholeFile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace orl {
namespace {

// The umask, read by setting it and putting it back.
mode_t currentUmask() {
  const mode_t mask = umask(0077);
  umask(mask);
  return mask;
}

// Writes every byte to fd; false, with why, otherwise.
bool writeAll(int fd, const std::string& bytes, std::string& why) {
  size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      why = std::strerror(n < 0 ? errno : ENOSPC);
      return false;
    }
    written += static_cast<size_t>(n);
  }
  return true;
}

std::string failure(const std::string& path, const std::string& kind) {
  return "cannot write " + kind + " file '" + path + "': ";
}

}  // namespace

bool checkWholeFileTarget(const std::string& path, const std::string& kind, std::string& error) {
  if (path.empty() || path.back() == '/') {
    error = failure(path, kind) + "the name ends in no file; expected a file name";
    return false;
  }
  struct stat existing;
  if (stat(path.c_str(), &existing) == 0 && !S_ISREG(existing.st_mode)) {
    error = failure(path, kind) + "it exists and is not a regular file; expected a file";
    return false;
  }
  return true;
}

bool writeWholeFile(const std::string& path, const std::string& bytes, const std::string& kind,
                    std::string& error) {
  if (!checkWholeFileTarget(path, kind, error)) return false;
  const size_t slash = path.rfind('/');
  const std::string folder = slash == std::string::npos ? "" : path.substr(0, slash + 1);
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  std::string temporary = folder + "." + name + ".XXXXXX";
  const int fd = mkstemp(temporary.data());
  if (fd < 0) {
    error = failure(path, kind) + std::strerror(errno);
    return false;
  }
  fchmod(fd, 0666 & ~currentUmask());
  std::string why;
  bool ok = writeAll(fd, bytes, why);
  if (::close(fd) != 0 && ok) {
    why = std::strerror(errno);
    ok = false;
  }
  if (ok && std::rename(temporary.c_str(), path.c_str()) != 0) {
    why = std::strerror(errno);
    ok = false;
  }
  if (ok) return true;
  error = failure(path, kind) + why;
  std::remove(temporary.c_str());
  return false;
}

}  // namespace orl
