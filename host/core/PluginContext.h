// host/core/PluginContext.h: what the host hands a plug-in when it creates one.
//
// PluginContext is an empty polymorphic base; each kind of plug-in receives
// its own derived context (a glyph gets a GlyphContext) and finds it with a
// dynamic_cast. The context belongs to the host; a plug-in keeps no pointer
// to the context itself, only to what the context carries.
#ifndef ORLENTA_HOST_CORE_PLUGINCONTEXT_H
#define ORLENTA_HOST_CORE_PLUGINCONTEXT_H

namespace orl {

class PluginContext {
 public:
  virtual ~PluginContext() {}
};

}  // namespace orl

#endif  // ORLENTA_HOST_CORE_PLUGINCONTEXT_H
