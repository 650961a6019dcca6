// apps/orlenta-render/PictureDrawing.h: the whole picture drawn, on one thread or on several.
//
// A small scene is drawn in the tool's own context. A large one (BAND_MIN_NODES nodes or more)
// is cut into horizontal bands, each drawn by a BandWorkers thread with an offscreen context of
// its own, a glyph of its own and the shared, by then read-only, graph: the software rasteriser
// spends most of its time per polygon, and the polygons of different bands do not wait for each
// other. Each band is drawn through the whole picture's projection (drawRows), so it has the
// pixels it has in the whole picture, but for the odd pixel on a primitive's edge that the
// rasteriser rounds the other way once the rows are moved. The graph is only read while the
// bands draw: the outline-width property a glyph would make on its first node is made before.
// Bands are not used when a texture of the scene does not read, so its one warning is not given
// once per band.
// Bodies: PictureDrawing.cpp
#ifndef ORLENTA_APPS_RENDER_PICTUREDRAWING_H
#define ORLENTA_APPS_RENDER_PICTUREDRAWING_H

#include <memory>
#include <string>
#include <vector>

#include "apps/orlenta-render/BandWorkers.h"
#include "apps/orlenta-render/Progress.h"
#include "apps/orlenta-render/Scene.h"
#include "apps/orlenta-render/SceneRenderer.h"
#include "host/gl/GlGraphInputData.h"
#include "host/gl/OffscreenContext.h"

namespace orl::render {

inline constexpr size_t BAND_MIN_NODES = 2000;
// A GraphML file this large may well hold BAND_MIN_NODES nodes: its band workers are started
// before it is read.
inline constexpr size_t BAND_MIN_FILE_BYTES = 128 * 1024;
inline constexpr int MAX_BANDS = 4;
inline constexpr int BAND_MIN_ROWS = 64;

// How many bands to prepare for a picture of height rows from a GraphML file of fileBytes bytes,
// on a machine with that many hardware threads: 1 (no band workers) for a small file.
int bandCount(size_t fileBytes, int height, unsigned hardwareThreads);

// The size of the file at path in bytes; 0 when it cannot be told.
size_t fileBytes(const std::string& path);

// Draws the picture of scene with the glyph called glyphName (drawing from inputData, made for
// the scene's graph) and hands out its pixels top-down: in the workers' bands when there are
// workers and the scene has at least bandMinNodes nodes, else in context, the tool's own
// context of the settings' size, current on this thread, which is opened here when it is null.
// False, with error set, when a glyph or a context cannot be made.
bool drawPicture(const Scene& scene, const std::string& glyphName, GlGraphInputData& inputData,
                 std::unique_ptr<OffscreenContext>& context, const RenderSettings& settings,
                 BandWorkers& workers, size_t bandMinNodes, Progress& progress,
                 std::vector<unsigned char>& pixels, std::string& error);

}  // namespace orl::render

#endif  // ORLENTA_APPS_RENDER_PICTUREDRAWING_H
