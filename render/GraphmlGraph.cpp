// render/GraphmlGraph.cpp: bodies of GraphmlGraph.h.
#include "render/GraphmlGraph.h"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <iterator>
#include <limits>
#include <thread>

#include "host/core/ColorProperty.h"
#include "host/core/CoordVectorProperty.h"
#include "host/core/DoubleProperty.h"
#include "host/core/StringProperty.h"
#include "render/CoordProperty.h"
#include "render/ValueText.h"
#include "render/layout/GephiAttributes.h"
#include "render/layout/PointListText.h"

namespace orl::render {

namespace {

inline constexpr const char* POINT_LIST_FORM =
    "a point list \"((x,y,z), (x,y,z), ...)\" (or \"((x,y), ...)\") of decimal numbers";

// Each node's "viewCoords" read with the point-list text form's own reader, which is what the
// property's text write (setNodeStringValue) runs before its typed write. The texts of many
// nodes are read on several threads: the reader keeps no state, and reading is most of the time
// a large graph takes to build.
struct ReadCoords {
  std::vector<PointListType::RealType> lists;  // by node index; empty for a node without text
  std::vector<char> ok;                        // by node index; 1 when the text read
};

ReadCoords readAllCoords(const GraphmlDocument& document) {
  const size_t count = document.nodes.size();
  ReadCoords read{std::vector<PointListType::RealType>(count), std::vector<char>(count, 1)};
  auto readRange = [&](size_t first, size_t last) {
    for (size_t i = first; i < last; ++i)
      if (const std::string_view* text = document.nodes[i].find(COORDS_NAME))
        read.ok[i] = parsePointList(*text, read.lists[i]);
  };
  constexpr size_t NODES_PER_THREAD = 1000;
  const size_t threads = std::min<size_t>(std::max(1u, std::thread::hardware_concurrency()),
                                          (count + NODES_PER_THREAD - 1) / NODES_PER_THREAD);
  std::vector<std::thread> helpers;
  const size_t share = threads > 0 ? (count + threads - 1) / threads : count;
  for (size_t t = 1; t < threads; ++t)
    helpers.emplace_back(readRange, t * share, std::min(count, (t + 1) * share));
  readRange(0, std::min(count, share));
  for (std::thread& helper : helpers) helper.join();
  return read;
}

// Sets the values of one GraphML node on the graph. The properties are looked up once, when the
// first node needs them.
// The "viewSize" property, whose nodes are unit cells unless their data says otherwise.
CoordProperty* newSizeProperty(Graph& graph) {
  CoordProperty* sizes = graph.getLocalProperty<CoordProperty>(SIZE_NAME);
  sizes->setAllNodeValue(Size(1.f, 1.f, 1.f));
  return sizes;
}

class NodeWriter {
 public:
  NodeWriter(const GraphmlDocument& document, const std::string& textureFolder,
             const ReadCoords& readCoords, Graph& graph, std::string& error)
      : document(document),
        textureFolder(textureFolder),
        readCoords(readCoords),
        graph(graph),
        error(error) {}

  bool write(size_t index, node n) {
    current = &document.nodes[index];
    currentIndex = index;
    std::string gephiError;
    if (!gephiNodeValues([this](std::string_view name) { return current->find(name); }, gephiValues,
                         gephiError))
      return failWith(gephiError);
    ids->setNodeValue(n, std::string(current->id));
    return writePosition(n) && writeSize(n) && writeCoords(n) &&
           writeColor(COLOR_NAME, colors, n) && writeColor(BORDER_COLOR_NAME, borderColors, n) &&
           writeDouble(BORDER_WIDTH_NAME, borderWidths, n) &&
           writeDouble(ROTATION_NAME, rotations, n) && writeTexture(n) && writeLabel(n) &&
           writeColor(LABEL_COLOR_NAME, labelColors, n);
  }

 private:
  // The node's own value, else one that Gephi's attributes stand for.
  const std::string_view* find(const char* name) {
    if (const std::string_view* own = current->find(name)) return own;
    for (const NamedText& value : gephiValues)
      if (value.name == name) {
        gephiView = value.text;
        return &gephiView;
      }
    return nullptr;
  }

  bool failWith(const std::string& message) {
    error = document.name + ":" + std::to_string(document.lineOf(current->offset)) + ": node '" +
            std::string(current->id) + "': " + message;
    return false;
  }

  // "viewSize"; the property is made (every node a unit cell) when the first node has one.
  bool writeSize(node n) {
    if (find(SIZE_NAME) == nullptr) return true;
    if (sizes == nullptr) sizes = newSizeProperty(graph);
    return writeTriple(SIZE_NAME, sizes, n);
  }

  // "viewLabel", else the plain "label" that NetworkX and Gephi write.
  bool writeLabel(node n) {
    const std::string_view* text = find(LABEL_NAME);
    if (text == nullptr) text = find("label");
    if (text == nullptr) return true;
    if (labels == nullptr) labels = graph.getLocalProperty<StringProperty>(LABEL_NAME);
    labels->setNodeValue(n, std::string(*text));
    return true;
  }

  bool fail(const char* name, std::string_view text, const char* expected) {
    error = document.name + ":" + std::to_string(document.lineOf(current->offset)) + ": node '" +
            std::string(current->id) + "': attribute '" + name + "' has " + shownText(text) +
            "; expected " + expected;
    return false;
  }

  bool writeTriple(const char* name, CoordProperty*& property, node n) {
    const std::string_view* text = find(name);
    if (text == nullptr) return true;
    Coord value;
    if (!parseTriple(*text, value)) return fail(name, *text, TRIPLE_FORM);
    if (property == nullptr) property = graph.getLocalProperty<CoordProperty>(name);
    property->setNodeValue(n, value);
    return true;
  }

  bool readNumber(const char* name, float& value) {
    const std::string_view* text = find(name);
    double read = 0;
    if (text == nullptr) return true;
    if (!parseNumber(*text, read) || std::fabs(read) > std::numeric_limits<float>::max())
      return fail(name, *text, NUMBER_FORM);
    value = static_cast<float>(read);
    return true;
  }

  // "viewLayout" when there is one, else the plain "x" and "y" that many tools write.
  bool writePosition(node n) {
    if (find(LAYOUT_NAME) != nullptr) return writeTriple(LAYOUT_NAME, layouts, n);
    if (find("x") == nullptr && find("y") == nullptr) return true;
    Coord position(0.f, 0.f, 0.f);
    if (!readNumber("x", position.x()) || !readNumber("y", position.y())) return false;
    if (layouts == nullptr) layouts = graph.getLocalProperty<CoordProperty>(LAYOUT_NAME);
    layouts->setNodeValue(n, position);
    return true;
  }

  bool writeCoords(node n) {
    const std::string_view* text = find(COORDS_NAME);
    if (text == nullptr) return true;
    if (!readCoords.ok[currentIndex]) return fail(COORDS_NAME, *text, POINT_LIST_FORM);
    if (coords == nullptr) coords = graph.getLocalProperty<CoordVectorProperty>(COORDS_NAME);
    coords->setNodeValue(n, readCoords.lists[currentIndex]);
    return true;
  }

  bool writeColor(const char* name, ColorProperty*& property, node n) {
    const std::string_view* text = find(name);
    if (text == nullptr) return true;
    Color value;
    if (!parseColor(*text, value)) return fail(name, *text, COLOR_FORM);
    if (property == nullptr) property = graph.getLocalProperty<ColorProperty>(name);
    property->setNodeValue(n, value);
    return true;
  }

  bool writeDouble(const char* name, DoubleProperty*& property, node n) {
    const std::string_view* text = find(name);
    if (text == nullptr) return true;
    double value = 0;
    if (!parseNumber(*text, value)) return fail(name, *text, NUMBER_FORM);
    if (property == nullptr) property = graph.getLocalProperty<DoubleProperty>(name);
    property->setNodeValue(n, value);
    return true;
  }

  bool writeTexture(node n) {
    const std::string_view* text = find(TEXTURE_NAME);
    if (text == nullptr) return true;
    if (textures == nullptr) textures = graph.getLocalProperty<StringProperty>(TEXTURE_NAME);
    const bool asWritten = text->empty() || text->front() == '/';
    textures->setNodeValue(n, asWritten ? std::string(*text) : textureFolder + std::string(*text));
    return true;
  }

  const GraphmlDocument& document;
  const std::string& textureFolder;
  const ReadCoords& readCoords;
  Graph& graph;
  std::string& error;
  const GraphmlNode* current = nullptr;
  size_t currentIndex = 0;
  // The graph's properties; those after sizes are null until a node needs them. Owned by the
  // graph.
  CoordProperty* layouts = nullptr;
  StringProperty* ids = graph.getLocalProperty<StringProperty>(ID_NAME);
  CoordProperty* sizes = nullptr;
  StringProperty* labels = nullptr;
  ColorProperty* labelColors = nullptr;
  // The values Gephi's attributes stand for, for the current node.
  std::vector<NamedText> gephiValues;
  std::string_view gephiView;
  CoordVectorProperty* coords = nullptr;
  ColorProperty* colors = nullptr;
  ColorProperty* borderColors = nullptr;
  DoubleProperty* borderWidths = nullptr;
  DoubleProperty* rotations = nullptr;
  StringProperty* textures = nullptr;
};

// Sets the values of one GraphML edge on the graph: its colour and width ("viewColor",
// "viewBorderWidth") and, for a directed edge, an arrowhead ("viewTargetArrow" 1).
class EdgeWriter {
 public:
  EdgeWriter(const GraphmlDocument& document, Graph& graph, std::string& error)
      : document(document), graph(graph), error(error) {}

  bool write(const GraphmlEdge& e, edge written) {
    current = &e;
    if (e.directed) {
      if (arrows == nullptr) arrows = graph.getLocalProperty<DoubleProperty>(TARGET_ARROW_NAME);
      arrows->setEdgeValue(written, 1);
    }
    if (const std::string_view* text = e.find(COLOR_NAME)) {
      Color value;
      if (!parseColor(*text, value)) return fail(COLOR_NAME, *text, COLOR_FORM);
      if (colors == nullptr) colors = graph.getLocalProperty<ColorProperty>(COLOR_NAME);
      colors->setEdgeValue(written, value);
    }
    if (const std::string_view* text = e.find(BORDER_WIDTH_NAME)) {
      double value = 0;
      if (!parseNumber(*text, value) || value < 0)
        return fail(BORDER_WIDTH_NAME, *text, "a line width in pixels, 0 or more");
      if (widths == nullptr) widths = graph.getLocalProperty<DoubleProperty>(BORDER_WIDTH_NAME);
      widths->setEdgeValue(written, value);
    }
    return true;
  }

 private:
  bool fail(const char* name, std::string_view text, const char* expected) {
    const std::string what =
        current->id.empty() ? "edge" : "edge '" + std::string(current->id) + "'";
    error = document.name + ":" + std::to_string(document.lineOf(current->offset)) + ": " + what +
            ": attribute '" + name + "' has " + shownText(text) + "; expected " + expected;
    return false;
  }

  const GraphmlDocument& document;
  Graph& graph;
  std::string& error;
  const GraphmlEdge* current = nullptr;
  // Null until an edge needs them. Owned by the graph.
  DoubleProperty* arrows = nullptr;
  ColorProperty* colors = nullptr;
  DoubleProperty* widths = nullptr;
};

}  // namespace

bool buildGraph(const GraphmlDocument& document, const std::string& textureFolder,
                std::unique_ptr<Graph>& graph, std::string& error) {
  std::unique_ptr<Graph> built(newGraph());
  std::vector<node> nodes;
  nodes.reserve(document.nodes.size());
  const ReadCoords readCoords = readAllCoords(document);
  NodeWriter writer(document, textureFolder, readCoords, *built, error);
  for (size_t i = 0; i < document.nodes.size(); ++i) {
    nodes.push_back(built->addNode());
    if (!writer.write(i, nodes.back())) return false;
  }
  // Edges whose file gives no colour or width keep the drawing's: the edge defaults are set,
  // before any edge is made, to values no file gives (transparent black, width -1), so an
  // edge's value tells whether the file gave one.
  const auto anyEdgeHas = [&](const char* name) {
    return std::any_of(document.edges.begin(), document.edges.end(),
                       [&](const GraphmlEdge& e) { return e.find(name) != nullptr; });
  };
  if (anyEdgeHas(COLOR_NAME))
    built->getLocalProperty<ColorProperty>(COLOR_NAME)->setEdgeDefaultValue(Color(0, 0, 0, 0));
  if (anyEdgeHas(BORDER_WIDTH_NAME))
    built->getLocalProperty<DoubleProperty>(BORDER_WIDTH_NAME)->setEdgeDefaultValue(-1);
  EdgeWriter edges(document, *built, error);
  for (const GraphmlEdge& e : document.edges)
    if (!edges.write(e, built->addEdge(nodes[e.source], nodes[e.target]))) return false;
  graph = std::move(built);
  return true;
}

bool readGraphml(const std::string& path, std::unique_ptr<Graph>& graph, std::string& error) {
  GraphmlDocument document;
  if (path == "-") {
    // Standard input: read whole, textures relative to the working folder.
    std::string text(std::istreambuf_iterator<char>(std::cin), {});
    if (std::cin.bad()) {
      error = "cannot read standard input";
      return false;
    }
    return readGraphmlText("standard input", text, document, error) &&
           buildGraph(document, "", graph, error);
  }
  return readGraphmlFile(path, document, error) &&
         buildGraph(document, folderOf(path), graph, error);
}

std::string folderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

}  // namespace orl::render
