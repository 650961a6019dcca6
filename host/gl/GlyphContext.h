// host/gl/GlyphContext.h: the plug-in context the host hands a new glyph.
//
// It carries the rendering input data of the graph the glyph will draw. The
// context and the input data belong to the host; the glyph keeps only the
// input data pointer, which must outlive the glyph.
#ifndef ORLENTA_HOST_GL_GLYPHCONTEXT_H
#define ORLENTA_HOST_GL_GLYPHCONTEXT_H

#include "host/core/PluginContext.h"

namespace orl {

class GlGraphInputData;

class GlyphContext : public PluginContext {
 public:
  explicit GlyphContext(GlGraphInputData* inputData = nullptr) : glGraphInputData(inputData) {}

  GlGraphInputData* glGraphInputData;  // not owned; may be null
};

}  // namespace orl

#endif  // ORLENTA_HOST_GL_GLYPHCONTEXT_H
