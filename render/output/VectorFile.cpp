// render/output/VectorFile.cpp: bodies of VectorFile.h.
#include "render/output/VectorFile.h"

#include "render/output/WholeFile.h"
#include "render/vector/PdfWriter.h"
#include "render/vector/SvgWriter.h"

namespace orl::render {

bool encodeVectorPicture(const VectorScene& scene, PictureFormat format, std::string& bytes,
                         std::string& error) {
  if (format == PictureFormat::SVG) return encodeSvg(scene, bytes, error);
  if (format == PictureFormat::PDF) return encodePdf(scene, bytes, error);
  error = "a PNG picture is drawn through OpenGL; expected the format svg or pdf for a scene";
  return false;
}

bool writeVectorPicture(const std::string& path, PictureFormat format, const VectorScene& scene,
                        std::string& error) {
  const std::string kind = format == PictureFormat::PDF ? "PDF" : "SVG";
  if (!checkWholeFileTarget(path, kind, error)) return false;
  std::string bytes;
  std::string why;
  if (!encodeVectorPicture(scene, format, bytes, why)) {
    error = "cannot write " + kind + " file '" + path + "': " + why;
    return false;
  }
  return writeWholeFile(path, bytes, kind, error);
}

}  // namespace orl::render
