// render/output/PictureFormat.h: the picture formats, by name and by a file name's extension.
//
// Small and free of the drawing's types, so that a command line can choose a format without
// pulling them in. Bodies: PictureFormat.cpp
#ifndef ORLENTA_RENDER_OUTPUT_PICTUREFORMAT_H
#define ORLENTA_RENDER_OUTPUT_PICTUREFORMAT_H

#include <string>

namespace orl::render {

enum class PictureFormat { PNG, SVG, PDF };

// "png", "svg" or "pdf" for the format.
const char* pictureFormatName(PictureFormat format);
// The format called name ("png", "svg", "pdf", in any case); false for another name.
bool pictureFormatNamed(const std::string& name, PictureFormat& format);
// The format that path's extension names (".png", ".svg", ".pdf", in any case); false for a path
// with another extension or none.
bool pictureFormatOfPath(const std::string& path, PictureFormat& format);

}  // namespace orl::render

#endif  // ORLENTA_RENDER_OUTPUT_PICTUREFORMAT_H
