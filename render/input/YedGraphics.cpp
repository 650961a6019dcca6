// render/input/YedGraphics.cpp: bodies of YedGraphics.h.
#include "render/input/YedGraphics.h"

#include <cstring>
#include <pugixml.hpp>
#include <sstream>

#include "render/input/NamedShapes.h"

namespace orl::render {

namespace {

// The element's name without its namespace prefix.
const char* localName(const pugi::xml_node& element) {
  const char* name = element.name();
  const char* colon = std::strrchr(name, ':');
  return colon != nullptr ? colon + 1 : name;
}

pugi::xml_node child(const pugi::xml_node& parent, const char* name) {
  for (pugi::xml_node c : parent.children())
    if (c.type() == pugi::node_element && std::strcmp(localName(c), name) == 0) return c;
  return pugi::xml_node();
}

// The first element child, the graphics themselves (ShapeNode, GenericNode, PolyLineEdge...).
pugi::xml_node firstElement(const pugi::xml_node& parent) {
  for (pugi::xml_node c : parent.children())
    if (c.type() == pugi::node_element) return c;
  return pugi::xml_node();
}

std::string pointListText(const std::vector<Coord>& points) {
  std::ostringstream text;
  text << '(';
  for (size_t i = 0; i < points.size(); ++i)
    text << (i ? ", (" : "(") << points[i].x() << ',' << points[i].y() << ",0)";
  text << ')';
  return text.str();
}

bool isTrue(const pugi::xml_attribute& attribute) {
  return std::strcmp(attribute.as_string(), "true") == 0;
}

void addIfGiven(std::vector<NamedText>& values, const char* name, const pugi::xml_attribute& a) {
  if (a) values.push_back({name, a.as_string()});
}

}  // namespace

std::string yedShapeCoords(std::string_view type) {
  // Polygons of their own for the slanted four-sided shapes; the rest by name.
  if (type == "parallelogram") return "((0,0,0), (0.8,0,0), (1,1,0), (0.2,1,0))";
  if (type == "trapezoid") return "((0,0,0), (1,0,0), (0.8,1,0), (0.2,1,0))";
  if (type == "trapezoid2") return "((0.2,0,0), (0.8,0,0), (1,1,0), (0,1,0))";
  const char* name = "square";
  if (type == "ellipse")
    name = "circle";
  else if (type == "triangle")
    name = "triangle";
  else if (type == "diamond")
    name = "diamond";
  else if (type == "hexagon")
    name = "hexagon";
  else if (type == "octagon")
    name = "octagon";
  else if (type == "star5" || type == "star6" || type == "star8")
    name = "star";
  std::vector<Coord> points;
  namedShape(name, points);
  return pointListText(points);
}

std::vector<NamedText> yedNodeValues(const pugi::xml_node& data) {
  std::vector<NamedText> values;
  const pugi::xml_node graphics = firstElement(data);
  const char* kind = localName(graphics);
  if (!graphics || (std::strcmp(kind, "ShapeNode") != 0 && std::strcmp(kind, "GenericNode") != 0))
    return values;
  if (const pugi::xml_node geometry = child(graphics, "Geometry")) {
    const double x = geometry.attribute("x").as_double();
    const double y = geometry.attribute("y").as_double();
    const double w = geometry.attribute("width").as_double(30);
    const double h = geometry.attribute("height").as_double(30);
    std::ostringstream layout, size;
    layout << '(' << x + w / 2 << ',' << -(y + h / 2) << ",0)";
    size << '(' << w << ',' << h << ",1)";
    values.push_back({"viewLayout", layout.str()});
    values.push_back({"viewSize", size.str()});
  }
  if (const pugi::xml_node fill = child(graphics, "Fill")) {
    if (isTrue(fill.attribute("transparent")))
      values.push_back({"viewColor", "#00000000"});
    else
      addIfGiven(values, "viewColor", fill.attribute("color"));
  }
  if (const pugi::xml_node border = child(graphics, "BorderStyle")) {
    const bool none = std::strcmp(border.attribute("hasColor").as_string("true"), "false") == 0 ||
                      std::strcmp(border.attribute("type").as_string(), "none") == 0;
    if (none) {
      values.push_back({"viewBorderWidth", "0"});
    } else {
      addIfGiven(values, "viewBorderColor", border.attribute("color"));
      addIfGiven(values, "viewBorderWidth", border.attribute("width"));
    }
  }
  for (pugi::xml_node label : graphics.children()) {
    if (label.type() != pugi::node_element || std::strcmp(localName(label), "NodeLabel") != 0)
      continue;
    if (std::strcmp(label.attribute("visible").as_string("true"), "false") == 0) continue;
    values.push_back({"viewLabel", label.text().get()});
    break;
  }
  const pugi::xml_node shape = child(graphics, "Shape");
  values.push_back(
      {"viewCoords", yedShapeCoords(shape ? shape.attribute("type").as_string() : "rectangle")});
  return values;
}

std::vector<NamedText> yedEdgeValues(const pugi::xml_node& data) {
  std::vector<NamedText> values;
  const pugi::xml_node graphics = firstElement(data);
  if (!graphics) return values;
  if (const pugi::xml_node line = child(graphics, "LineStyle")) {
    addIfGiven(values, "viewColor", line.attribute("color"));
    addIfGiven(values, "viewBorderWidth", line.attribute("width"));
  }
  if (const pugi::xml_node arrows = child(graphics, "Arrows")) {
    const char* target = arrows.attribute("target").as_string("none");
    values.push_back({"directed", std::strcmp(target, "none") == 0 ? "false" : "true"});
  }
  return values;
}

}  // namespace orl::render
