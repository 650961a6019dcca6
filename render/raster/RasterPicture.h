// render/raster/RasterPicture.h: a scene drawn into a picture's pixels, labels and all.
//
// rasteriseScene shapes the scene's labels on a thread of its own while the bands draw
// everything else (the labels need none of the bands' work, and font lookup and shaping take
// about as long as drawing a small graph), then lays them over the pixels read back. The scene
// gets its labels. Bodies: RasterPicture.cpp
#ifndef ORLENTA_RENDER_RASTER_RASTERPICTURE_H
#define ORLENTA_RENDER_RASTER_RASTERPICTURE_H

#include <string>

#include "render/Picture.h"
#include "render/RenderOptions.h"
#include "render/raster/BandRenderer.h"
#include "render/scene/Scene.h"

namespace orl::render {

// Samples a pixel the options' antialiasing asks of a BandRenderer's contexts: 4, or 0.
int antialiasSamples(const RenderOptions& options);

// Draws scene with renderer (opened at least at the scene's size) into picture. False, with
// error saying why and picture left as it was, when the bands cannot draw or the labels' font
// cannot be opened.
bool rasteriseScene(Scene& scene, const RenderOptions& options, BandRenderer& renderer,
                    const DrawingProgress& progress, Picture& picture, std::string& error);

// What drawing graph starts with: the options checked, the texture memory limit set from them,
// the graph prepared and its scene built. False, with error, as those steps say.
bool sceneToRasterise(Graph& graph, const RenderOptions& options, PreparedGraph& prepared,
                      Scene& scene, std::string& error);

// drawGraph (Render.h) with a renderer whose contexts were opened beforehand, for a caller that
// opens them while it reads the graph (at least the size the options' picture is fitted to; else
// contexts of that size are opened for the picture, in as many bands).
bool drawGraph(Graph& graph, const RenderOptions& options, BandRenderer& renderer, Picture& picture,
               std::string& error, const DrawingProgress& progress = {});

}  // namespace orl::render

#endif  // ORLENTA_RENDER_RASTER_RASTERPICTURE_H
