// apps/orlenta-render/SampleGraph.h: where the bundled sample graph is.
//
// An installed tool finds it in <prefix>/share/orlenta/sample/ (the same prefix as the tool's
// own bin/), a tool run from the build tree in the source tree's apps/orlenta-render/sample/.
// Bodies: SampleGraph.cpp
#ifndef ORLENTA_APPS_RENDER_SAMPLEGRAPH_H
#define ORLENTA_APPS_RENDER_SAMPLEGRAPH_H

#include <string>

namespace orl::render {

inline constexpr const char* SAMPLE_GRAPH_FILE = "sample.graphml";

// The path of sample.graphml beside the running tool when it is there, else the source tree's.
std::string sampleGraphPath();

}  // namespace orl::render

#endif  // ORLENTA_APPS_RENDER_SAMPLEGRAPH_H
