// render/output/PictureFormat.cpp: bodies of PictureFormat.h.
#include "render/output/PictureFormat.h"

namespace orl::render {
namespace {

std::string lowerCase(std::string text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return text;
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

}  // namespace orl::render
