// render/vector/CairoScene.h: a VectorScene drawn on any Cairo surface.
//
// The PDF writer draws the scene through this, and the benchmark draws it on Cairo's SVG surface
// to compare with the own SVG writer. Drawn as the polygon entity draws: the background, then
// each item in order; a polygon is filled by the odd rule (with its texture times its fill
// colour, placed on its unit square, where it has one that reads), then outlined with mitred
// corners; lines have butt ends; labels are Cairo text, which a PDF keeps selectable.
// Bodies: CairoScene.cpp
#ifndef ORLENTA_RENDER_VECTOR_CAIROSCENE_H
#define ORLENTA_RENDER_VECTOR_CAIROSCENE_H

#include <cairo.h>

#include <string>

#include "render/vector/FontFaces.h"
#include "render/vector/TextureImages.h"
#include "render/vector/VectorScene.h"

namespace orl::render {

// Draws scene with cr, whose user space is taken to be the picture's pixels. False, with error
// set, when Cairo reports a failure (its status text). Items with a coordinate that is not
// finite are left out.
bool drawCairoScene(cairo_t* cr, const VectorScene& scene, TextureImages& textures,
                    FontFaces& fonts, std::string& error);

}  // namespace orl::render

#endif  // ORLENTA_RENDER_VECTOR_CAIROSCENE_H
