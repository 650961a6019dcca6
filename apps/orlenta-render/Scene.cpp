// apps/orlenta-render/Scene.cpp: bodies of Scene.h.
#include "apps/orlenta-render/Scene.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <thread>

#include "apps/orlenta-render/ValueText.h"
#include "host/core/ColorProperty.h"
#include "host/core/CoordVectorProperty.h"
#include "host/core/DoubleProperty.h"
#include "host/core/StringProperty.h"

namespace orl::render {

namespace {

// Turns a parsed GraphML document into a graph plus per-node placements. buildScene first parses
// the point lists on several threads into ReadCoords, then walks the nodes in file order on one
// thread, adding each to the graph and letting NodeWriter parse and store its attributes; edges
// come last. The writer's steps share the current node, the cached property pointers and the
// caller's error string. The first value that does not parse ends the build and drops the graph.
inline constexpr const char* POINT_LIST_FORM =
    "a point list \"((x,y,z), (x,y,z), ...)\" of decimal numbers";

// Each node's "viewCoords" read with the point-list text form's own reader, which is what the
// property's text write (setNodeStringValue) runs before its typed write. The texts of many
// nodes are read on several threads: the reader keeps no state, and reading is most of the time
// a large graph takes to build.
struct ReadCoords {
  std::vector<PointListType::RealType> lists;  // by node index; empty for a node without text
  // char rather than bool, because std::vector<bool> packs its flags together and threads writing
  // neighbouring entries would race.
  std::vector<char> ok;                        // by node index; 1 when the text read
};

ReadCoords readAllCoords(const GraphmlDocument& document) {
  const size_t count = document.nodes.size();
  ReadCoords read{std::vector<PointListType::RealType>(count), std::vector<char>(count, 1)};
  // Each index falls in one thread's range and both vectors already have their full length, so the
  // threads write without a lock. ok stays 1 for a node without the attribute.
  auto readRange = [&](size_t first, size_t last) {
    for (size_t i = first; i < last; ++i)
      if (const std::string_view* text = document.nodes[i].find(COORDS_NAME))
        read.ok[i] = PointListType::fromString(read.lists[i], std::string(*text));
  };
  constexpr size_t NODES_PER_THREAD = 1000;
  // One thread per started thousand nodes, capped by the hardware count, which may be reported as
  // 0. With 2500 nodes and 8 cores: min(8, 3499 / 1000) = 3 threads, a share of 2502 / 3 = 834,
  // and ranges 0-834, 834-1668 and 1668-2500, ends excluded.
  const size_t threads = std::min<size_t>(std::max(1u, std::thread::hardware_concurrency()),
                                          (count + NODES_PER_THREAD - 1) / NODES_PER_THREAD);
  std::vector<std::thread> helpers;
  // An empty document gives 0 threads, so the test avoids a division by zero.
  const size_t share = threads > 0 ? (count + threads - 1) / threads : count;
  for (size_t t = 1; t < threads; ++t)
    helpers.emplace_back(readRange, t * share, std::min(count, (t + 1) * share));
  // The calling thread takes the first share itself, which is why the helpers start at 1.
  readRange(0, std::min(count, share));
  for (std::thread& helper : helpers) helper.join();
  return read;
}

// Sets the values of one GraphML node on the graph. The properties are looked up once, when the
// first node needs them.
class NodeWriter {
 public:
  NodeWriter(const GraphmlDocument& document, const std::string& textureFolder,
             const ReadCoords& readCoords, Scene& scene, std::string& error)
      : document(document),
        textureFolder(textureFolder),
        readCoords(readCoords),
        scene(scene),
        error(error) {}

  bool write(size_t index, node n) {
    current = &document.nodes[index];
    currentIndex = index;
    NodePlacement& placement = scene.placements[n.id];
    // The chain stops at the first failure, so error describes that attribute and the later ones
    // are not written.
    return writePosition(placement.position) && readTriple(SIZE_NAME, placement.size) &&
           writeCoords(n) && writeColor(COLOR_NAME, colors, n) &&
           writeColor(BORDER_COLOR_NAME, borderColors, n) &&
           writeDouble(BORDER_WIDTH_NAME, borderWidths, n) &&
           writeDouble(ROTATION_NAME, rotations, n) && writeTexture(n);
  }

 private:
  const std::string_view* find(const char* name) const { return current->find(name); }

  // The result is false in every case, so a caller can report and stop in one return statement.
  bool fail(const char* name, std::string_view text, const char* expected) {
    error = document.name + ":" + std::to_string(document.lineOf(current->offset)) + ": node '" +
            std::string(current->id) + "': attribute '" + name + "' has " + shownText(text) +
            "; expected " + expected;
    return false;
  }

  bool readTriple(const char* name, Coord& value) {
    const std::string_view* text = find(name);
    // A missing attribute counts as success and leaves value at the default the caller put there.
    return text == nullptr || parseTriple(*text, value) || fail(name, *text, TRIPLE_FORM);
  }

  bool readNumber(const char* name, float& value) {
    const std::string_view* text = find(name);
    double read = 0;
    if (text == nullptr) return true;
    // The range test must come before the narrowing: 1e39 fits a double but exceeds the largest
    // float, about 3.4e38.
    if (!parseNumber(*text, read) || std::fabs(read) > std::numeric_limits<float>::max())
      return fail(name, *text, NUMBER_FORM);
    value = static_cast<float>(read);
    return true;
  }

  // "viewLayout" when there is one, else the plain "x" and "y" that many tools write.
  bool writePosition(Coord& position) {
    // A "viewLayout" that does not parse is an error; "x" and "y" are not tried in its place.
    if (find(LAYOUT_NAME) != nullptr) return readTriple(LAYOUT_NAME, position);
    // Either one may be missing; its coordinate then stays 0.
    return readNumber("x", position.x()) && readNumber("y", position.y());
  }

  bool writeCoords(node n) {
    const std::string_view* text = find(COORDS_NAME);
    if (text == nullptr) return true;
    if (!readCoords.ok[currentIndex]) return fail(COORDS_NAME, *text, POINT_LIST_FORM);
    if (coords == nullptr) coords = scene.graph->getLocalProperty<CoordVectorProperty>(COORDS_NAME);
    coords->setNodeValue(n, readCoords.lists[currentIndex]);
    return true;
  }

  // property is a reference to the caller's member pointer, so one body serves both colours and
  // the lookup is remembered in the right member.
  bool writeColor(const char* name, ColorProperty*& property, node n) {
    const std::string_view* text = find(name);
    if (text == nullptr) return true;
    Color value;
    if (!parseColor(*text, value)) return fail(name, *text, COLOR_FORM);
    if (property == nullptr) property = scene.graph->getLocalProperty<ColorProperty>(name);
    property->setNodeValue(n, value);
    return true;
  }

  bool writeDouble(const char* name, DoubleProperty*& property, node n) {
    const std::string_view* text = find(name);
    if (text == nullptr) return true;
    double value = 0;
    if (!parseNumber(*text, value)) return fail(name, *text, NUMBER_FORM);
    if (property == nullptr) property = scene.graph->getLocalProperty<DoubleProperty>(name);
    property->setNodeValue(n, value);
    return true;
  }

  bool writeTexture(node n) {
    const std::string_view* text = find(TEXTURE_NAME);
    if (text == nullptr) return true;
    if (textures == nullptr) textures = scene.graph->getLocalProperty<StringProperty>(TEXTURE_NAME);
    // An empty text stays empty instead of turning into the bare folder. A relative one is joined
    // by plain concatenation, so textureFolder must end in '/' or be empty: "data/" and
    // "img/a.png" give "data/img/a.png".
    const bool asWritten = text->empty() || text->front() == '/';
    textures->setNodeValue(n, asWritten ? std::string(*text) : textureFolder + std::string(*text));
    return true;
  }

  const GraphmlDocument& document;
  const std::string& textureFolder;
  const ReadCoords& readCoords;
  Scene& scene;
  std::string& error;
  const GraphmlNode* current = nullptr;
  size_t currentIndex = 0;
  // The graph's properties, null until a node needs them. Owned by the graph.
  CoordVectorProperty* coords = nullptr;
  ColorProperty* colors = nullptr;
  ColorProperty* borderColors = nullptr;
  DoubleProperty* borderWidths = nullptr;
  DoubleProperty* rotations = nullptr;
  StringProperty* textures = nullptr;
};

}  // namespace

double Scene::rotation(node n) const {
  return rotations == nullptr ? 0 : rotations->getNodeValue(n);
}

bool buildScene(const GraphmlDocument& document, const std::string& textureFolder, Scene& scene,
                std::string& error) {
  scene.graph.reset(newGraph());
  // The old graph owned this property, so the pointer must be cleared together with it when a
  // scene is rebuilt.
  scene.rotations = nullptr;
  // Sized before any node is written, because NodeWriter indexes placements by node id. It also
  // resets each entry to the defaults.
  scene.placements.assign(document.nodes.size(), NodePlacement());
  std::vector<node> nodes;
  nodes.reserve(document.nodes.size());
  const ReadCoords readCoords = readAllCoords(document);
  NodeWriter writer(document, textureFolder, readCoords, scene, error);
  for (size_t i = 0; i < document.nodes.size(); ++i) {
    nodes.push_back(scene.graph->addNode());
    if (!writer.write(i, nodes.back())) {
      // Dropping the graph frees its properties too; rotations is still null here, so it cannot
      // dangle.
      scene.graph.reset();
      return false;
    }
  }
  // Looked up after the last node, as the property may first be needed by any of them. Without it
  // rotations stays null and Scene::rotation returns 0.
  if (scene.graph->hasLocalProperty(ROTATION_NAME))
    scene.rotations = dynamic_cast<DoubleProperty*>(scene.graph->findProperty(ROTATION_NAME));
  // source and target are positions in document.nodes, which nodes mirrors, so the nodes must all
  // exist first.
  for (const GraphmlEdge& edge : document.edges)
    scene.graph->addEdge(nodes[edge.source], nodes[edge.target]);
  return true;
}

std::string folderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

}  // namespace orl::render
