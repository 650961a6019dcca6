// render/GraphmlReader.cpp: bodies of GraphmlReader.h.
//
// The file's bytes are parsed in place by pugixml (its texts end up NUL-terminated inside those
// bytes); the description is made in one walk over the tree, and the tree is dropped when the
// walk is done, so only the bytes and the description stay. The walk keeps no vector per node:
// every node's values go into one table, each name's place in the current node found through a
// number per attr.name; the node ids go into a flat index (GraphmlIdIndex.h) sized from the
// count of nodes, which the edges are resolved through.
#include "render/GraphmlReader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <pugixml.hpp>
#include <string_view>
#include <unordered_map>

#include "render/GraphmlIdIndex.h"
#include "render/GraphmlInput.h"
#include "render/ValueText.h"

namespace orl::render {

namespace {

// The element's name without its namespace prefix: "g:node" and "node" are both "node".
const char* localName(const pugi::xml_node& element) {
  const char* name = element.name();
  const char* colon = std::strrchr(name, ':');
  return colon == nullptr ? name : colon + 1;
}

bool isElement(const pugi::xml_node& element, const char* name) {
  return element.type() == pugi::node_element && std::strcmp(localName(element), name) == 0;
}

pugi::xml_node firstChild(const pugi::xml_node& parent, const char* name) {
  for (pugi::xml_node child : parent.children())
    if (isElement(child, name)) return child;
  return pugi::xml_node();
}

std::vector<std::ptrdiff_t> findLineStarts(const char* text, size_t size) {
  std::vector<std::ptrdiff_t> starts;
  const char* end = text + size;
  for (const char* p = text; (p = static_cast<const char*>(std::memchr(p, '\n', end - p)));)
    starts.push_back(++p - text);
  return starts;
}

// An id or element name from the file as a message shows it.
std::string shownName(std::string_view name) { return shownText(name, '\''); }

// The keys that apply to nodes, in declaration order, and their attr.names, numbered: the
// numbers say where a node's value of each name is while the node is read.
struct NodeKey {
  std::string_view name;  // the first key's view of this attr.name
  uint32_t nameNumber = 0;
  bool hasDefault = false;
  std::string_view defaultText;
};

struct NodeKeys {
  std::vector<NodeKey> keys;
  IdIndex byId{0};  // key id -> index into keys
  size_t names = 0;
};

NodeKeys readNodeKeys(const pugi::xml_node& root) {
  std::vector<pugi::xml_node> elements;
  for (pugi::xml_node key : root.children())
    if (isElement(key, "key")) elements.push_back(key);
  NodeKeys read;
  read.byId = IdIndex(elements.size());
  std::unordered_map<std::string_view, uint32_t> nameNumbers;
  for (const pugi::xml_node& key : elements) {
    const std::string_view scope = key.attribute("for").as_string("all");
    if (scope != "node" && scope != "all") continue;
    NodeKey entry;
    entry.name = key.attribute("attr.name").as_string();
    if (entry.name.empty()) continue;  // nothing to match it by
    const auto number = nameNumbers.emplace(entry.name, uint32_t(nameNumbers.size()));
    entry.name = number.first->first;
    entry.nameNumber = number.first->second;
    const pugi::xml_node fallback = firstChild(key, "default");
    entry.hasDefault = !fallback.empty();
    entry.defaultText = fallback.text().get();
    // A key id declared again is the later declaration.
    const uint32_t index = read.byId.insert(key.attribute("id").as_string(),
                                            static_cast<uint32_t>(read.keys.size()));
    if (index == read.keys.size())
      read.keys.push_back(entry);
    else
      read.keys[index] = entry;
  }
  read.names = nameNumbers.size();
  return read;
}

// A count of what is not drawn, with the place of the first one.
struct Skipped {
  size_t count = 0;
  std::ptrdiff_t firstOffset = 0;
  void add(const pugi::xml_node& element) {
    if (count++ == 0) firstOffset = element.offset_debug();
  }
};

class DocumentBuilder {
 public:
  DocumentBuilder(GraphmlDocument& document, const NodeKeys& keys, std::string& error)
      : document(document),
        keys(keys),
        error(error),
        placeOfName(keys.names),
        nodeOfName(keys.names, NONE) {}

  // The nodes and edges of graph and of the graphs nested in its nodes and edges, in document
  // order. Iterative, so that deep nesting needs no deep stack.
  bool build(const pugi::xml_node& graph) {
    std::vector<Level> open{{graph.first_child(), true}};
    std::vector<pugi::xml_node> edgeElements;
    while (!open.empty()) {
      const pugi::xml_node child = open.back().next;
      if (!child) {
        open.pop_back();
        continue;
      }
      const bool inGraph = open.back().inGraph;
      open.back().next = child.next_sibling();
      if (child.type() != pugi::node_element) continue;
      const char* name = localName(child);
      if (!inGraph) {
        if (std::strcmp(name, "graph") == 0) open.push_back({child.first_child(), true});
      } else if (std::strcmp(name, "node") == 0) {
        if (!addNode(child)) break;
        open.push_back({child.first_child(), false});
      } else if (std::strcmp(name, "edge") == 0) {
        edgeElements.push_back(child);
        open.push_back({child.first_child(), false});
      } else if (std::strcmp(name, "hyperedge") == 0) {
        hyperedges.add(child);
      }
    }
    finishValues();
    return indexNodes() && addEdges(edgeElements);
  }

  // The warning for the hyperedges, when there were any.
  void warnOfHyperedges() {
    if (hyperedges.count == 0) return;
    document.warnings.push_back(
        document.name + ":" + std::to_string(document.lineOf(hyperedges.firstOffset)) + ": " +
        std::to_string(hyperedges.count) +
        (hyperedges.count == 1 ? " hyperedge is" : " hyperedges are") +
        " not drawn, the first on this line; only <edge> elements are drawn");
  }

 private:
  static constexpr uint32_t NONE = UINT32_MAX;

  // A sequence of siblings being walked: a graph's children, or a node's or edge's (where only
  // nested graphs count).
  struct Level {
    pugi::xml_node next;
    bool inGraph;
  };

  bool addNode(const pugi::xml_node& element) {
    GraphmlNode node;
    node.offset = element.offset_debug();
    node.id = element.attribute("id").as_string();
    if (node.id.empty()) {
      missingIdOffset = node.offset;
      return false;
    }
    const uint32_t number = static_cast<uint32_t>(document.nodes.size());
    valueStarts.push_back(document.valueTable.size());
    for (pugi::xml_node data : element.children()) {
      if (!isElement(data, "data")) continue;
      const uint32_t key = keys.byId.find(data.attribute("key").as_string());
      if (key != IdIndex::NOT_FOUND) setValue(number, keys.keys[key], data.text().get());
    }
    for (const NodeKey& key : keys.keys)
      if (key.hasDefault && nodeOfName[key.nameNumber] != number)
        setValue(number, key, key.defaultText);
    document.nodes.push_back(node);
    return true;
  }

  // Sets the value of key's name for the node numbered number, replacing an earlier one.
  void setValue(uint32_t number, const NodeKey& key, std::string_view text) {
    if (nodeOfName[key.nameNumber] == number) {
      document.valueTable[placeOfName[key.nameNumber]].second = text;
      return;
    }
    nodeOfName[key.nameNumber] = number;
    placeOfName[key.nameNumber] = document.valueTable.size();
    document.valueTable.emplace_back(key.name, text);
  }

  // Points every node's values into the finished table.
  void finishValues() {
    valueStarts.push_back(document.valueTable.size());
    for (size_t i = 0; i < document.nodes.size(); ++i)
      document.setValues(document.nodes[i], valueStarts[i], valueStarts[i + 1] - valueStarts[i]);
    std::vector<size_t>().swap(valueStarts);
  }

  // The index of node ids, checked for ids given twice; then the node without an id, if the
  // walk stopped at one (which no node before it had a repeated id).
  bool indexNodes() {
    index = std::make_unique<IdIndex>(document.nodes.size());
    for (size_t i = 0; i < document.nodes.size(); ++i) {
      const GraphmlNode& node = document.nodes[i];
      if (index->insert(node.id, static_cast<uint32_t>(i)) != i)
        return fail(node.offset, "node " + shownName(node.id) +
                                     " is declared twice; expected unique ids");
    }
    if (missingIdOffset >= 0)
      return fail(missingIdOffset, "node without an id; expected an id attribute");
    return true;
  }

  bool addEdges(const std::vector<pugi::xml_node>& elements) {
    document.edges.reserve(elements.size());
    for (const pugi::xml_node& element : elements) {
      GraphmlEdge edge;
      edge.offset = element.offset_debug();
      edge.id = element.attribute("id").as_string();
      if (!findEnd(element, "source", edge, edge.source) ||
          !findEnd(element, "target", edge, edge.target))
        return false;
      document.edges.push_back(edge);
    }
    return true;
  }

  bool findEnd(const pugi::xml_node& element, const char* end, const GraphmlEdge& edge,
               size_t& found) {
    const pugi::xml_attribute attribute = element.attribute(end);
    if (!attribute) return fail(edge.offset, edgeName(edge) + " has no " + end +
                                                 "; expected a " + end +
                                                 " attribute naming a node");
    const uint32_t number = index->find(attribute.as_string());
    if (number == IdIndex::NOT_FOUND)
      return fail(edge.offset, edgeName(edge) + ": " + end + " " +
                                   shownName(attribute.as_string()) +
                                   " names no node; expected the id of a node of the graph");
    found = number;
    return true;
  }

  static std::string edgeName(const GraphmlEdge& edge) {
    return edge.id.empty() ? "edge" : "edge " + shownName(edge.id);
  }

  bool fail(std::ptrdiff_t offset, const std::string& message) {
    error = document.name + ":" + std::to_string(document.lineOf(offset)) + ": " + message;
    return false;
  }

  GraphmlDocument& document;
  const NodeKeys& keys;
  std::string& error;
  // By name number: where in the value table the node numbered nodeOfName has that name's value.
  std::vector<size_t> placeOfName;
  std::vector<uint32_t> nodeOfName;
  // Where each node's values start in the table, while the table still grows.
  std::vector<size_t> valueStarts;
  std::unique_ptr<IdIndex> index;
  std::ptrdiff_t missingIdOffset = -1;  // of the node without an id that stopped the walk
  Skipped hyperedges;
};

// Every <graph> after the first inside root, as a warning.
void warnOfLaterGraphs(const pugi::xml_node& first, GraphmlDocument& document) {
  Skipped later;
  for (pugi::xml_node graph = first.next_sibling(); graph; graph = graph.next_sibling())
    if (isElement(graph, "graph")) later.add(graph);
  if (later.count == 0) return;
  document.warnings.push_back(
      document.name + ":" + std::to_string(document.lineOf(later.firstOffset)) + ": " +
      std::to_string(later.count) +
      (later.count == 1 ? " more <graph> element after the first is"
                        : " more <graph> elements after the first are") +
      " not drawn, the first of them on this line; expected one <graph> inside <graphml>");
}

bool isInside(const char* text, const char* bytes, size_t size) {
  const auto address = reinterpret_cast<uintptr_t>(text);
  const auto start = reinterpret_cast<uintptr_t>(bytes);
  return address >= start && address - start < size;
}

// What the description keeps alive: the file's bytes, and the tree when its texts are not in
// them (a file pugixml converted to UTF-8).
struct Storage {
  InputBytes bytes;
  std::unique_ptr<pugi::xml_document> convertedTree;
};

// Parses the size bytes in place and makes the description from them; document takes the bytes.
bool parseBytes(const std::string& name, InputBytes bytes, size_t size,
                GraphmlDocument& document, std::string& error) {
  document = GraphmlDocument();
  document.name = name;
  document.lineStarts = findLineStarts(bytes.get(), size);
  auto tree = std::make_unique<pugi::xml_document>();
  // parse_default leaves out parse_doctype: a DOCTYPE, its internal subset included, is checked
  // for well-formedness and skipped, and references to the entities it declares stay unexpanded.
  // parse_embed_pcdata keeps an element's first text in the element itself rather than in a
  // child of its own (what xml_text reads either way): a <data> is one tree node, not two.
  const pugi::xml_parse_result parsed = tree->load_buffer_inplace(
      bytes.get(), size, pugi::parse_default | pugi::parse_embed_pcdata, pugi::encoding_auto);
  if (!parsed) {
    error = name + ":" + std::to_string(document.lineOf(parsed.offset)) +
            ": XML does not parse: " + parsed.description();
    return false;
  }
  const pugi::xml_node root = tree->document_element();
  // pugixml reads a sequence of elements as a fragment; a document has exactly one root.
  for (pugi::xml_node extra = root.next_sibling(); extra; extra = extra.next_sibling()) {
    if (extra.type() != pugi::node_element) continue;
    error = name + ":" + std::to_string(document.lineOf(extra.offset_debug())) +
            ": XML does not parse: a second root element <" + clippedText(extra.name()) +
            ">; expected one root element";
    return false;
  }
  if (!isElement(root, "graphml")) {
    error = name + ": root element is <" + clippedText(root.name()) + ">; expected <graphml>";
    return false;
  }
  const pugi::xml_node graph = firstChild(root, "graph");
  if (graph.empty()) {
    error = name + ": no <graph> element; expected one inside <graphml>";
    return false;
  }
  const NodeKeys keys = readNodeKeys(root);
  DocumentBuilder builder(document, keys, error);
  if (!builder.build(graph)) return false;
  builder.warnOfHyperedges();
  warnOfLaterGraphs(graph, document);
  auto storage = std::make_shared<Storage>();
  if (!isInside(root.name(), bytes.get(), size)) storage->convertedTree = std::move(tree);
  storage->bytes = std::move(bytes);
  document.storage = std::move(storage);
  return true;
}

}  // namespace

const std::string_view* GraphmlNode::find(std::string_view name) const {
  for (const auto& value : values)
    if (value.first == name) return &value.second;
  return nullptr;
}

int GraphmlDocument::lineOf(std::ptrdiff_t offset) const {
  const auto after = std::upper_bound(lineStarts.begin(), lineStarts.end(), offset);
  return static_cast<int>(after - lineStarts.begin()) + 1;
}

GraphmlDocument::GraphmlDocument(const GraphmlDocument& other)
    : name(other.name),
      nodes(other.nodes),
      edges(other.edges),
      warnings(other.warnings),
      lineStarts(other.lineStarts),
      valueTable(other.valueTable),
      storage(other.storage) {
  const GraphmlValue* const otherTable = other.valueTable.data();
  for (GraphmlNode& node : nodes)
    setValues(node, static_cast<size_t>(node.values.begin() - otherTable), node.values.size());
}

GraphmlDocument& GraphmlDocument::operator=(const GraphmlDocument& other) {
  if (this != &other) *this = GraphmlDocument(other);
  return *this;
}

void GraphmlDocument::setValues(GraphmlNode& node, size_t first, size_t count) const {
  node.values.first = valueTable.data() + first;
  node.values.last = node.values.first + count;
}

bool readGraphmlText(const std::string& name, const std::string& text, GraphmlDocument& document,
                     std::string& error) {
  InputBytes bytes(static_cast<char*>(std::malloc(text.size() + 1)));
  if (!bytes) {
    error = name + ": no memory for " + std::to_string(text.size()) + " bytes";
    return false;
  }
  if (!text.empty()) std::memcpy(bytes.get(), text.data(), text.size());
  return parseBytes(name, std::move(bytes), text.size(), document, error);
}

bool readGraphmlDescriptor(int fd, const std::string& name, GraphmlDocument& document,
                           std::string& error, size_t maxInputBytes) {
  InputBytes bytes;
  size_t size = 0;
  return readInputBytes(fd, name, maxInputBytes, bytes, size, error) &&
         parseBytes(name, std::move(bytes), size, document, error);
}

bool readGraphmlFile(const std::string& path, GraphmlDocument& document, std::string& error,
                     size_t maxInputBytes) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    error = "cannot open '" + path + "': " + std::strerror(errno);
    return false;
  }
  const bool read = readGraphmlDescriptor(fd, path, document, error, maxInputBytes);
  ::close(fd);
  return read;
}

size_t fileBytes(const std::string& path) {
  struct stat status;
  return stat(path.c_str(), &status) == 0 ? static_cast<size_t>(status.st_size) : 0;
}

}  // namespace orl::render
