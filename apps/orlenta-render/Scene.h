// apps/orlenta-render/Scene.h: a GraphML description made into a graph with its view properties.
//
// buildScene creates one node per GraphML node (in file order) and one edge per GraphML edge,
// and sets each node's values on the graph's properties: "viewCoords" as the point-list
// property's text write does it (the text form's reader, then the typed write; the texts of a
// large graph are read on several threads), "viewColor" and "viewBorderColor" (ColorProperty),
// "viewBorderWidth" and "viewRotation" (DoubleProperty), "viewTexture" (StringProperty, the path
// taken relative to the GraphML file's folder) through their typed operations. Position and size
// have no host property; the scene keeps them per node. A node without an attribute keeps the
// property's default (position (0,0,0), size (1,1,1), rotation 0 for the scene's own).
// A value that does not parse stops the build with a diagnostic naming the file, line, node,
// attribute and text. Owns the graph (and so its properties). Bodies: Scene.cpp
#ifndef ORLENTA_APPS_RENDER_SCENE_H
#define ORLENTA_APPS_RENDER_SCENE_H

#include <memory>
#include <string>
#include <vector>

#include "apps/orlenta-render/GraphmlReader.h"
#include "host/core/DoubleProperty.h"
#include "host/core/Graph.h"
#include "types/Vector.h"

namespace orl::render {

// Where a node's unit cell goes: centred on position, scaled by size, turned by rotation
// degrees about z.
struct NodePlacement {
  Coord position{0.f, 0.f, 0.f};
  Size size{1.f, 1.f, 1.f};
};

class Scene {
 public:
  // The graph; null before a successful buildScene. Owned, with its properties.
  std::unique_ptr<Graph> graph;
  // Indexed by node id (the graph numbers its nodes 0, 1, 2... in file order).
  std::vector<NodePlacement> placements;

  // The node's rotation in degrees, from the "viewRotation" property (0 without it).
  double rotation(node n) const;
  // The graph's "viewRotation" property, null when no node has a rotation. Owned by the graph.
  const DoubleProperty* rotations = nullptr;
};

// Names the tool reads, as GraphML's attr.name gives them.
inline constexpr const char* COORDS_NAME = "viewCoords";
inline constexpr const char* LAYOUT_NAME = "viewLayout";
inline constexpr const char* SIZE_NAME = "viewSize";
inline constexpr const char* COLOR_NAME = "viewColor";
inline constexpr const char* BORDER_COLOR_NAME = "viewBorderColor";
inline constexpr const char* BORDER_WIDTH_NAME = "viewBorderWidth";
inline constexpr const char* TEXTURE_NAME = "viewTexture";
inline constexpr const char* ROTATION_NAME = "viewRotation";

// Builds scene from document. textureFolder is what relative "viewTexture" paths are relative
// to (the GraphML file's folder). False, with error set and scene left without a graph, when a
// value does not parse.
bool buildScene(const GraphmlDocument& document, const std::string& textureFolder, Scene& scene,
                std::string& error);

// The folder a file lies in, as a path to prefix other names with: "" for "graph.graphml",
// "data/" for "data/graph.graphml", "/" for "/graph.graphml".
std::string folderOf(const std::string& path);

}  // namespace orl::render

#endif  // ORLENTA_APPS_RENDER_SCENE_H
