// render/vector/SvgWriter.h: a VectorScene as an SVG document, written by hand.
//
// The document is sized in the scene's pixels (width, height and viewBox alike). Style text is
// never repeated per element: each distinct style (an outline's colour and width, an edge's
// colour and width, a label's font, size and colour) is one class of the document's <style>,
// and a run of consecutive items with the same class shares one <g> of it. What differs per
// item is written on it: a polygon's fill colour (one <path> per polygon, filled by the odd
// rule), the points, a label's position and text. A textured polygon fills with a pattern of
// its texture (times its fill colour, embedded once per texture and colour as a PNG) placed on
// its unit square. Coordinates are rounded to 1/100 pixel. Cairo's own SVG surface writes each
// element's whole style on it: for the benchmark graph 8.1 MB, 4.2 times this writer's 1.9 MB,
// and 17 times its time (bench/VectorPictureBench). Bodies: SvgWriter.cpp
#ifndef ORLENTA_RENDER_VECTOR_SVGWRITER_H
#define ORLENTA_RENDER_VECTOR_SVGWRITER_H

#include <string>

#include "render/vector/VectorScene.h"

namespace orl::render {

// Replaces svg with the document of scene. False, with error set, when the scene's width or
// height is not positive or a texture cannot be encoded; svg is then left alone. Items with a
// coordinate that is not finite are left out, as the polygon entity leaves such polygons out.
bool encodeSvg(const VectorScene& scene, std::string& svg, std::string& error);

}  // namespace orl::render

#endif  // ORLENTA_RENDER_VECTOR_SVGWRITER_H
