// render/input/YedGraphics.h: what yEd's GraphML graphics say, as the view values the render
// library reads.
//
// yEd keeps a node's look in a <data> of a key with yfiles.type="nodegraphics", holding a
// y:ShapeNode or y:GenericNode: y:Geometry (x, y of the top-left corner in a y-down plane, width,
// height), y:Fill (color, or transparent="true"), y:BorderStyle (color, width; hasColor="false"
// or type="none" for no border), y:NodeLabel (its text) and, for a ShapeNode, y:Shape type.
// An edge's look is in a key with yfiles.type="edgegraphics": y:LineStyle (color, width) and
// y:Arrows (target other than "none": an arrowhead at the target). These become the values
// the library takes from any file: "viewLayout" (the centre, y turned upwards), "viewSize",
// "viewColor", "viewBorderColor", "viewBorderWidth", "viewLabel", "viewCoords" (the y:Shape type
// mapped to the nearest of the tool's polygons) and, for an edge, "viewColor",
// "viewBorderWidth" and "directed" ("true" or "false"). A value yEd does not give is left out.
// Bodies: YedGraphics.cpp
#ifndef ORLENTA_RENDER_INPUT_YEDGRAPHICS_H
#define ORLENTA_RENDER_INPUT_YEDGRAPHICS_H

#include <string>
#include <string_view>
#include <vector>

namespace pugi {
class xml_node;
}

namespace orl::render {

struct NamedText {
  std::string name;
  std::string text;
};

// The yfiles.type of a key whose data holds a node's or an edge's graphics.
inline constexpr const char* YED_NODE_GRAPHICS = "nodegraphics";
inline constexpr const char* YED_EDGE_GRAPHICS = "edgegraphics";

// The values of a node's graphics <data> element (its first y:ShapeNode or y:GenericNode, with
// or without the y: prefix); none when it holds neither.
std::vector<NamedText> yedNodeValues(const pugi::xml_node& data);

// The values of an edge's graphics <data> element (whatever its edge kind: y:PolyLineEdge,
// y:BezierEdge...).
std::vector<NamedText> yedEdgeValues(const pugi::xml_node& data);

// The point list of the polygon nearest to a y:Shape type ("rectangle", "ellipse", "star5"...),
// as "viewCoords" text; a rectangle for a type not known.
std::string yedShapeCoords(std::string_view type);

}  // namespace orl::render

#endif  // ORLENTA_RENDER_INPUT_YEDGRAPHICS_H
