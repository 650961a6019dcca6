// render/Render.h: the render library's public interface: a graph in, a picture out.
//
//   std::string error;
//   orl::render::loadPlugins(error);                    // the node shapes, once per process
//   orl::render::Picture picture;
//   orl::render::drawGraph(*graph, options, picture, error);
//   orl::render::writePicture("graph.png", picture, options.compression, error);
//
//   orl::render::VectorScene scene;                     // or, for SVG and PDF:
//   orl::render::recordGraph(*graph, options, scene, error);
//   orl::render::writeVectorPicture("graph.svg", orl::render::PictureFormat::SVG, scene, error);
//
// drawGraph draws every node of the graph with the glyph options.glyphName into its cell (the
// graph's "viewLayout" for the centre, "viewSize" for the cell, or a cell sized from the layout
// without it, "viewRotation" in degrees about z; the glyph reads "viewCoords", "viewColor",
// "viewBorderColor", "viewBorderWidth" and "viewTexture" itself; nodes without "viewCoords" get
// options.shape, or circles when no node has one) and every edge cut where it meets the two
// outlines as drawn (or at the glyph's anchors), with arrowheads ("viewTargetArrow"), loops and
// arcs, in its own "viewColor" and "viewBorderWidth" or the options', then the labels
// ("viewLabel"), the whole drawing fitted into the picture less its margin (exactly the options'
// size, or the drawing's aspect within it, or at options.scale). A graph may come from a GraphML
// file (readGraphml, GraphmlGraph.h) or be built by the program: "viewLayout" and "viewSize" are
// CoordProperty (CoordProperty.h), "viewRotation" a DoubleProperty; a graph without them draws
// every node as a unit cell at the origin. The drawing is offscreen (EGL, the software
// rasteriser, antialiased with options.antialias), in one or more bands on threads of their own
// (BandRenderer.h). Every function says why it failed in error and throws nothing.
// Bodies: Render.cpp
#ifndef ORLENTA_RENDER_RENDER_H
#define ORLENTA_RENDER_RENDER_H

#include <string>
#include <vector>

#include "host/core/Graph.h"
#include "render/raster/BandRenderer.h"
#include "render/RenderOptions.h"
#include "render/output/VectorFile.h"
#include "render/vector/VectorScene.h"

namespace orl::render {

// A drawn picture: width x height pixels of 4 bytes (red, green, blue, alpha), rows top-down.
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<unsigned char> rgba;

  // The pixel in column x of row y (0, 0 is the top left corner); x and y must be inside.
  Color pixel(int x, int y) const;
};

// Loads the plug-ins of the plug-in directory (ORLENTA_PLUGIN_PATH, else where they were
// installed). False, with error holding one line per failure, when one does not load or none is
// there. Call before drawing; once is enough.
bool loadPlugins(std::string& error);

// Draws graph into picture as the header's note says. The graph gains the properties the
// drawing reads when it lacks them (with their defaults) and must not change meanwhile.
// False, with error saying why and picture left as it was, when the options do not fit
// (size, margin, scale), the glyph is unknown, the label font cannot be opened, every node lies
// outside the picture ("nothing to draw") or no offscreen context can be had (no EGL display).
bool drawGraph(Graph& graph, const RenderOptions& options, Picture& picture, std::string& error);

// The same with a renderer whose contexts were opened beforehand, for a caller that opens them
// while it reads the graph (at least the size the options' picture is fitted to; else contexts of
// that size are opened). progress, when given, is called now and then with the nodes drawn so far.
bool drawGraph(Graph& graph, const RenderOptions& options, BandRenderer& renderer, Picture& picture,
               std::string& error, const DrawingProgress& progress = {});

// Samples a pixel the options' antialiasing asks of a BandRenderer's contexts: 4, or 0.
int antialiasSamples(const RenderOptions& options);

// Records graph's picture, as drawGraph would draw it, into scene (render/vector/VectorScene.h):
// the background, every edge as a line between the same ends, then every node's polygon as the
// glyph hands it to the polygon entity (host/gl/PolygonRecorder.h), in drawing order, in picture
// pixels. Nothing is rasterised, in one small context. Write the scene with writeVectorPicture
// (render/vector/VectorFile.h) as SVG or PDF. False, with error saying why and scene left as it
// was, as for drawGraph.
bool recordGraph(Graph& graph, const RenderOptions& options, VectorScene& scene, std::string& error,
                 const DrawingProgress& progress = {});

// Writes picture as a PNG file at path, whole or not at all (a temporary file beside it,
// renamed over it once complete). False, with error "cannot write PNG file 'path': why".
bool writePicture(const std::string& path, const Picture& picture, PngCompression compression,
                  std::string& error);

// The bytes of picture's PNG file. False, with error, when the picture is malformed.
bool encodePicture(const Picture& picture, PngCompression compression, std::string& png,
                   std::string& error);

// Writes png, the bytes encodePicture made, as the file at path, as writePicture does.
bool writeEncodedPicture(const std::string& path, const std::string& png, std::string& error);

}  // namespace orl::render

#endif  // ORLENTA_RENDER_RENDER_H
