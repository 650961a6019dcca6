// render/ViewProperties.h: the names of the graph properties a drawing reads.
//
// A graph from a file gets these properties from its attributes (GraphML's attr.name gives the
// same names); a program that builds a graph itself sets them: "viewLayout" and "viewSize" are
// CoordProperty (CoordProperty.h), "viewCoords" and "viewBends" CoordVectorProperty, "viewColor",
// "viewBorderColor" and "viewLabelColor" ColorProperty, "viewBorderWidth", "viewRotation" and
// "viewTargetArrow" DoubleProperty, "viewTexture", "viewLabel" and "graphmlId" StringProperty.
// Positions are in the layout's plane, y up: a larger y is higher in the picture.
#ifndef ORLENTA_RENDER_VIEWPROPERTIES_H
#define ORLENTA_RENDER_VIEWPROPERTIES_H

namespace orl::render {

inline constexpr const char* COORDS_NAME = "viewCoords";
inline constexpr const char* LAYOUT_NAME = "viewLayout";
inline constexpr const char* SIZE_NAME = "viewSize";
inline constexpr const char* COLOR_NAME = "viewColor";
inline constexpr const char* BORDER_COLOR_NAME = "viewBorderColor";
inline constexpr const char* BORDER_WIDTH_NAME = "viewBorderWidth";
inline constexpr const char* TEXTURE_NAME = "viewTexture";
inline constexpr const char* ROTATION_NAME = "viewRotation";
inline constexpr const char* LABEL_NAME = "viewLabel";
inline constexpr const char* LABEL_COLOR_NAME = "viewLabelColor";
// Edges: 1 draws an arrowhead at the edge's target (a directed edge), 0 none.
inline constexpr const char* TARGET_ARROW_NAME = "viewTargetArrow";
// Edges: the points an edge bends at, in order from its source to its target, in the layout's
// plane; an edge without any is drawn as before (straight, or an arc or loop).
inline constexpr const char* BENDS_NAME = "viewBends";
// Nodes: the node's id in the file it came from, for labels that show it.
inline constexpr const char* ID_NAME = "graphmlId";

}  // namespace orl::render

#endif  // ORLENTA_RENDER_VIEWPROPERTIES_H
