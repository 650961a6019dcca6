// apps/orlenta-render/PngOutput.h: the picture written to its file whole, or not at all.
//
// writePngFile writes to a new temporary file in the target's folder and renames it over the
// target only when the whole PNG was written, so a failed run never leaves a half-written (or
// truncated old) picture behind: the target is either untouched or the complete new picture.
// The file gets the permissions a newly created file gets (0666 less the umask). The bytes come
// from encodePng (PngEncoder.h), on as many threads as the machine has.
// Bodies: PngOutput.cpp
#ifndef ORLENTA_APPS_RENDER_PNGOUTPUT_H
#define ORLENTA_APPS_RENDER_PNGOUTPUT_H

#include <string>
#include <vector>

namespace orl::render {

// rgbaPixels: width * height * 4 bytes, rows top-down (OffscreenContext::readPixels). False,
// with error naming path and the reason, when the folder is missing or not writable, or the
// write or the rename fails; no temporary file is left then.
bool writePngFile(const std::string& path, int width, int height,
                  const std::vector<unsigned char>& rgbaPixels, std::string& error);

}  // namespace orl::render

#endif  // ORLENTA_APPS_RENDER_PNGOUTPUT_H
