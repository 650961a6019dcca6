// apps/orlenta-render/PictureDrawing.h: the whole picture drawn, on one thread or on several.
//
// A small scene is drawn in the tool's own context. A large one (BAND_MIN_NODES nodes or more)
// is cut into horizontal bands, each drawn on a thread of its own with an offscreen context of
// its own, a glyph of its own and the shared, by then read-only, graph: the software rasteriser
// spends most of its time per polygon, and the polygons of different bands do not wait for each
// other. Each band draws exactly the pixels it has in the whole picture (drawRows), so the result
// is the same either way. The graph is only read while the bands draw: the outline-width
// property a glyph would make on its first node is made before. Bands are not used when a
// texture of the scene does not read, so its one warning is not given once per band.
// Bodies: PictureDrawing.cpp
#ifndef ORLENTA_APPS_RENDER_PICTUREDRAWING_H
#define ORLENTA_APPS_RENDER_PICTUREDRAWING_H

#include <string>
#include <vector>

#include "apps/orlenta-render/Progress.h"
#include "apps/orlenta-render/Scene.h"
#include "apps/orlenta-render/SceneRenderer.h"
#include "host/gl/GlGraphInputData.h"
#include "host/gl/OffscreenContext.h"

namespace orl::render {

inline constexpr size_t BAND_MIN_NODES = 2000;
inline constexpr int MAX_BANDS = 4;
inline constexpr int BAND_MIN_ROWS = 64;

// How many bands a picture of height rows with that many nodes is drawn in, on a machine with
// that many hardware threads: 1 for a small scene.
int bandCount(size_t nodes, int height, unsigned hardwareThreads);

// Draws the picture of scene with the glyph called glyphName (drawing from inputData, made for
// the scene's graph) in bands as bandCount says (bands = 0) or in the number given, and hands
// out its pixels top-down. context is the tool's own context, current on this thread, of the
// settings' size; it draws a picture of one band. False, with error set, when a glyph or a
// band's context cannot be made.
bool drawPicture(const Scene& scene, const std::string& glyphName, GlGraphInputData& inputData,
                 OffscreenContext& context, const RenderSettings& settings, int bands,
                 Progress& progress, std::vector<unsigned char>& pixels, std::string& error);

}  // namespace orl::render

#endif  // ORLENTA_APPS_RENDER_PICTUREDRAWING_H
