// render/vector/VectorFile.h: picture formats by name and extension, and vector picture files.
//
// A picture file is written whole or not at all: into a new file beside it first, then renamed
// over the name asked for, so a reader never sees half a picture and a failed run leaves an
// older picture of that name as it was. Bodies: VectorFile.cpp
#ifndef ORLENTA_RENDER_VECTOR_VECTORFILE_H
#define ORLENTA_RENDER_VECTOR_VECTORFILE_H

#include <string>

#include "render/vector/VectorScene.h"

namespace orl::render {

enum class PictureFormat { PNG, SVG, PDF };

// "png", "svg" or "pdf" for the format.
const char* pictureFormatName(PictureFormat format);
// The format called name ("png", "svg", "pdf", in any case); false for another name.
bool pictureFormatNamed(const std::string& name, PictureFormat& format);
// The format that path's extension names (".png", ".svg", ".pdf", in any case); false for a path
// with another extension or none.
bool pictureFormatOfPath(const std::string& path, PictureFormat& format);

// Encodes scene as an SVG or PDF document (format PNG is refused with an error: a PNG is drawn
// through GL, not from a scene).
bool encodeVectorPicture(const VectorScene& scene, PictureFormat format, std::string& bytes,
                         std::string& error);

// Writes bytes to path whole or not at all. False, with error naming the path and the system's
// reason, when the file cannot be written; nothing is left behind then.
bool writeFileWhole(const std::string& path, const std::string& bytes, std::string& error);

// encodeVectorPicture, then writeFileWhole.
bool writeVectorPicture(const std::string& path, PictureFormat format, const VectorScene& scene,
                        std::string& error);

}  // namespace orl::render

#endif  // ORLENTA_RENDER_VECTOR_VECTORFILE_H
