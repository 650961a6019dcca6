// apps/orlenta-render/PngOutput.cpp: bodies of PngOutput.h.
#include "apps/orlenta-render/PngOutput.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "host/gl/PngWriter.h"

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
  const std::string temporary = createTemporaryBeside(path, error);
  if (temporary.empty()) return false;
  std::string written;
  if (!writePng(temporary, width, height, rgbaPixels, written)) {
    std::remove(temporary.c_str());
    // The writer's message names the temporary file; the user asked for path.
    for (size_t at = written.find(temporary); at != std::string::npos;
         at = written.find(temporary, at + path.size()))
      written.replace(at, temporary.size(), path);
    error = written;
    return false;
  }
  if (std::rename(temporary.c_str(), path.c_str()) != 0) {
    error = "cannot write '" + path + "': " + std::strerror(errno);
    std::remove(temporary.c_str());
    return false;
  }
  return true;
}

}  // namespace orl::render
