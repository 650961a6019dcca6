// apps/orlenta-render/PngOutput.cpp: bodies of PngOutput.h.
#include "apps/orlenta-render/PngOutput.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "apps/orlenta-render/PngEncoder.h"

namespace orl::render {

namespace {

// The umask, read by setting it and putting it back (the tool runs this on one thread).
mode_t currentUmask() {
  const mode_t mask = umask(0077);
  umask(mask);
  return mask;
}

// A new, empty file beside path, named ".<name>.XXXXXX"; its name, or empty with error set.
std::string createTemporaryBeside(const std::string& path, std::string& error) {
  const size_t slash = path.rfind('/');
  const std::string folder = slash == std::string::npos ? "" : path.substr(0, slash + 1);
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  std::string pattern = folder + "." + name + ".XXXXXX";
  const int fd = mkstemp(pattern.data());
  if (fd < 0) {
    error = "cannot write '" + path + "': " + std::strerror(errno);
    return "";
  }
  fchmod(fd, 0666 & ~currentUmask());
  close(fd);
  return pattern;
}

// Writes bytes to the file at path (which exists) and closes it; false, with why, otherwise.
bool writeAll(const std::string& path, const std::string& bytes, std::string& why) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) {
    why = std::strerror(errno);
    return false;
  }
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  const int writeErrno = errno;
  const bool closed = std::fclose(file) == 0;
  if (written && closed) return true;
  why = std::strerror(written ? errno : writeErrno);
  return false;
}

}  // namespace

bool writePngFile(const std::string& path, int width, int height,
                  const std::vector<unsigned char>& rgbaPixels, std::string& error) {
  if (path.empty() || path.back() == '/') {
    error = "cannot write '" + path + "': the name ends in no file; expected a file name";
    return false;
  }
  struct stat existing;
  if (stat(path.c_str(), &existing) == 0 && !S_ISREG(existing.st_mode)) {
    error = "cannot write '" + path + "': it exists and is not a regular file; expected a file";
    return false;
  }
  std::string png;
  std::string encoding;
  if (!encodePng(width, height, rgbaPixels, std::thread::hardware_concurrency(), png, encoding)) {
    error = "cannot write '" + path + "': " + encoding;
    return false;
  }
  const std::string temporary = createTemporaryBeside(path, error);
  if (temporary.empty()) return false;
  std::string why;
  if (!writeAll(temporary, png, why) || std::rename(temporary.c_str(), path.c_str()) != 0) {
    if (why.empty()) why = std::strerror(errno);
    error = "cannot write '" + path + "': " + why;
    std::remove(temporary.c_str());
    return false;
  }
  return true;
}

}  // namespace orl::render
