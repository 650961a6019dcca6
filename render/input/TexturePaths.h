// render/input/TexturePaths.h: the texture files a graph from a file may read, and the ones it names.
//
// A GraphML file names its textures by path ("viewTexture"), so an untrusted file could pull any
// PNG the user can read into a picture (an absolute path, "../", a link leading out). A file's
// graph may therefore only use textures that lie, once every link is resolved, in one folder or
// below it: the GraphML file's folder unless the caller names another. confineTextures empties
// the "viewTexture" values that lead elsewhere (the node is drawn untextured), with one warning
// per path and process on orl::warning(), worded as the texture cache's warnings are.
// Bodies: TexturePaths.cpp
#ifndef ORLENTA_RENDER_INPUT_TEXTUREPATHS_H
#define ORLENTA_RENDER_INPUT_TEXTUREPATHS_H

#include <string>
#include <vector>

#include "host/core/Graph.h"

namespace orl::render {

// The folder root resolved to its real path (links resolved, no "." or ".."), in folder. False,
// with error naming root and why, when it cannot be resolved or is not a folder.
bool resolveTextureRoot(const std::string& root, std::string& folder, std::string& error);

// Empties every node's "viewTexture" value whose file does not lie in
// the real folder realRoot (from resolveTextureRoot) or below it, or cannot be resolved; warns
// once per path. Returns how many distinct paths were refused. A graph without "viewTexture"
// is left alone.
size_t confineTextures(Graph& graph, const std::string& realRoot);

// The distinct non-empty "viewTexture" values of graph's nodes, in no particular order.
std::vector<std::string> texturePaths(const Graph& graph);

}  // namespace orl::render

#endif  // ORLENTA_RENDER_INPUT_TEXTUREPATHS_H
