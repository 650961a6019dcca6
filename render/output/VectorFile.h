// render/output/VectorFile.h: vector picture files (formats by name: PictureFormat.h).
//
// A picture file is written whole or not at all, as the PNG writer writes it: into a new file
// beside it first, then renamed over the name asked for, so a reader never sees half a picture
// and a failed run leaves an older picture of that name as it was. Bodies: VectorFile.cpp
#ifndef ORLENTA_RENDER_OUTPUT_VECTORFILE_H
#define ORLENTA_RENDER_OUTPUT_VECTORFILE_H

#include <string>

#include "render/output/PictureFormat.h"
#include "render/vector/VectorScene.h"

namespace orl::render {

// Encodes scene as an SVG or PDF document (format PNG is refused with an error: a PNG is drawn
// through GL, not from a scene).
bool encodeVectorPicture(const VectorScene& scene, PictureFormat format, std::string& bytes,
                         std::string& error);

// Writes scene as an SVG or PDF file at path, whole or not at all (host/gl/WholeFile.h). False,
// with error "cannot write SVG file 'path': why" (or PDF), when the scene cannot be encoded or
// the file cannot be written; nothing is left behind then.
bool writeVectorPicture(const std::string& path, PictureFormat format, const VectorScene& scene,
                        std::string& error);

}  // namespace orl::render

#endif  // ORLENTA_RENDER_OUTPUT_VECTORFILE_H
