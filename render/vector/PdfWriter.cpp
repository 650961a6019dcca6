// render/vector/PdfWriter.cpp: bodies of PdfWriter.h.
#include "render/vector/PdfWriter.h"

#include <cairo-pdf.h>

#include "render/vector/CairoScene.h"

namespace orl::render {
namespace {

cairo_status_t appendBytes(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

}  // namespace

bool encodePdf(const VectorScene& scene, std::string& pdf, std::string& error) {
  if (scene.width <= 0 || scene.height <= 0) {
    error = "picture of " + std::to_string(scene.width) + "x" + std::to_string(scene.height) +
            " pixels; expected a positive width and height";
    return false;
  }
  std::string bytes;
  // The images and faces are released after the surface, which holds on to them until finished.
  TextureImages textures;
  FontFaces fonts;
  cairo_surface_t* surface =
      cairo_pdf_surface_create_for_stream(appendBytes, &bytes, scene.width, scene.height);
  cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATOR, "orlenta-render");
  cairo_t* cr = cairo_create(surface);
  const bool drawn = drawCairoScene(cr, scene, textures, fonts, error);
  cairo_destroy(cr);
  cairo_surface_finish(surface);
  const cairo_status_t status = cairo_surface_status(surface);
  cairo_surface_destroy(surface);
  if (!drawn) return false;
  if (status != CAIRO_STATUS_SUCCESS) {
    error = std::string("Cairo could not write the PDF: ") + cairo_status_to_string(status);
    return false;
  }
  pdf.swap(bytes);
  return true;
}

}  // namespace orl::render
