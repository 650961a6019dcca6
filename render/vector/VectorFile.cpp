// render/vector/VectorFile.cpp: bodies of VectorFile.h.
#include "render/vector/VectorFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>

#include "render/vector/PdfWriter.h"
#include "render/vector/SvgWriter.h"

namespace orl::render {
namespace {

std::string lowerCase(std::string text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return text;
}

// A name beside path that no other writer of this process or another one uses at the same time.
std::string temporaryName(const std::string& path) {
  static std::atomic<unsigned> counter{0};
  return path + ".tmp-" + std::to_string(getpid()) + "-" + std::to_string(counter++);
}

bool writeAll(int fd, const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

}  // namespace

const char* pictureFormatName(PictureFormat format) {
  switch (format) {
    case PictureFormat::PNG:
      return "png";
    case PictureFormat::SVG:
      return "svg";
    case PictureFormat::PDF:
      return "pdf";
  }
  return "png";
}

bool pictureFormatNamed(const std::string& name, PictureFormat& format) {
  const std::string lower = lowerCase(name);
  for (PictureFormat f : {PictureFormat::PNG, PictureFormat::SVG, PictureFormat::PDF})
    if (lower == pictureFormatName(f)) {
      format = f;
      return true;
    }
  return false;
}

bool pictureFormatOfPath(const std::string& path, PictureFormat& format) {
  const size_t dot = path.find_last_of("./");
  if (dot == std::string::npos || path[dot] != '.') return false;
  return pictureFormatNamed(path.substr(dot + 1), format);
}

bool encodeVectorPicture(const VectorScene& scene, PictureFormat format, std::string& bytes,
                         std::string& error) {
  if (format == PictureFormat::SVG) return encodeSvg(scene, bytes, error);
  if (format == PictureFormat::PDF) return encodePdf(scene, bytes, error);
  error = "a PNG picture is drawn through OpenGL; expected the format svg or pdf for a scene";
  return false;
}

bool writeFileWhole(const std::string& path, const std::string& bytes, std::string& error) {
  const std::string temporary = temporaryName(path);
  const int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) {
    error = "cannot write '" + path + "': " + std::strerror(errno);
    return false;
  }
  const bool written = writeAll(fd, bytes);
  const int writeErrno = errno;
  const bool closed = close(fd) == 0;
  const int closeErrno = errno;
  if (!written || !closed) {
    unlink(temporary.c_str());
    error = "cannot write '" + path + "': " + std::strerror(!written ? writeErrno : closeErrno);
    return false;
  }
  if (rename(temporary.c_str(), path.c_str()) != 0) {
    const int renameErrno = errno;
    unlink(temporary.c_str());
    error = "cannot write '" + path + "': " + std::strerror(renameErrno);
    return false;
  }
  return true;
}

bool writeVectorPicture(const std::string& path, PictureFormat format, const VectorScene& scene,
                        std::string& error) {
  std::string bytes;
  return encodeVectorPicture(scene, format, bytes, error) && writeFileWhole(path, bytes, error);
}

}  // namespace orl::render
