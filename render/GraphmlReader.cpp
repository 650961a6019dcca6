// render/GraphmlReader.cpp: bodies of GraphmlReader.h.
#include "render/GraphmlReader.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <pugixml.hpp>
#include <string_view>
#include <unordered_map>

#include "render/layout/YedGraphics.h"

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

// The name and default of the keys that apply to nodes (or to edges), by key id. Views into the
// parsed file. A key of yEd's graphics has no name: its data holds elements, read by
// YedGraphics.h.
struct NodeKey {
  std::string_view name;
  bool hasDefault = false;
  std::string_view defaultText;
  bool yedGraphics = false;
};
using NodeKeys = std::unordered_map<std::string_view, NodeKey>;

NodeKeys readKeys(const pugi::xml_node& root, std::string_view kind) {
  NodeKeys keys;
  for (pugi::xml_node key : root.children()) {
    if (!isElement(key, "key")) continue;
    const std::string_view scope = key.attribute("for").as_string("all");
    if (scope != kind && scope != "all") continue;
    const std::string_view yfiles = key.attribute("yfiles.type").as_string();
    if (yfiles == (kind == "node" ? YED_NODE_GRAPHICS : YED_EDGE_GRAPHICS)) {
      keys[key.attribute("id").as_string()].yedGraphics = true;
      continue;
    }
    NodeKey entry;
    entry.name = key.attribute("attr.name").as_string();
    if (entry.name.empty()) continue;  // nothing to match it by
    const pugi::xml_node fallback = firstChild(key, "default");
    entry.hasDefault = !fallback.empty();
    entry.defaultText = fallback.text().get();
    keys[key.attribute("id").as_string()] = entry;
  }
  return keys;
}

// The value named name in values, or null.
const std::string_view* findValue(
    const std::vector<std::pair<std::string_view, std::string_view>>& values,
    std::string_view name) {
  for (const auto& value : values)
    if (value.first == name) return &value.second;
  return nullptr;
}

// Sets name's value in values, replacing an earlier one of that name.
void setValue(std::vector<std::pair<std::string_view, std::string_view>>& values,
              std::string_view name, std::string_view text) {
  for (auto& value : values)
    if (value.first == name) {
      value.second = text;
      return;
    }
  values.emplace_back(name, text);
}

class DocumentBuilder {
 public:
  DocumentBuilder(GraphmlDocument& document, std::string& error)
      : document(document), error(error) {}

  bool build(const pugi::xml_node& graph, const NodeKeys& nodeKeys, const NodeKeys& edgeKeys) {
    directedByDefault = std::strcmp(graph.attribute("edgedefault").as_string(), "directed") == 0;
    for (pugi::xml_node child : graph.children())
      if (isElement(child, "node") && !addNode(child, nodeKeys)) return false;
    for (pugi::xml_node child : graph.children())
      if (isElement(child, "edge") && !addEdge(child, edgeKeys)) return false;
    return true;
  }

 private:
  bool addNode(const pugi::xml_node& element, const NodeKeys& keys) {
    GraphmlNode node;
    node.offset = element.offset_debug();
    node.id = element.attribute("id").as_string();
    if (node.id.empty()) return fail(node.offset, "node without an id; expected an id attribute");
    if (!indexById.emplace(node.id, document.nodes.size()).second)
      return fail(node.offset,
                  "node '" + std::string(node.id) + "' is declared twice; expected unique ids");
    readValues(element, keys, node.values, yedNodeValues);
    document.nodes.push_back(std::move(node));
    return true;
  }

  bool addEdge(const pugi::xml_node& element, const NodeKeys& keys) {
    GraphmlEdge edge;
    edge.offset = element.offset_debug();
    edge.id = element.attribute("id").as_string();
    const pugi::xml_attribute directed = element.attribute("directed");
    edge.directed = directed ? std::strcmp(directed.as_string(), "true") == 0 : directedByDefault;
    readValues(element, keys, edge.values, yedEdgeValues);
    if (const std::string_view* arrow = edge.find("directed")) edge.directed = *arrow == "true";
    return findEnd(element, "source", edge, edge.source) &&
           findEnd(element, "target", edge, edge.target) &&
           (document.edges.push_back(std::move(edge)), true);
  }

  // The element's data by the keys' names (yEd's graphics as the values they stand for, kept
  // in the document), then the defaults of the keys it has no data for.
  void readValues(const pugi::xml_node& element, const NodeKeys& keys,
                  std::vector<std::pair<std::string_view, std::string_view>>& values,
                  std::vector<NamedText> (*yedValues)(const pugi::xml_node&)) {
    for (pugi::xml_node data : element.children()) {
      if (!isElement(data, "data")) continue;
      const auto key = keys.find(data.attribute("key").as_string());
      if (key == keys.end()) continue;
      if (!key->second.yedGraphics) {
        setValue(values, key->second.name, data.text().get());
        continue;
      }
      for (NamedText& value : yedValues(data)) {
        document.texts->push_back(std::move(value.name));
        const std::string_view name = document.texts->back();
        document.texts->push_back(std::move(value.text));
        setValue(values, name, document.texts->back());
      }
    }
    for (const auto& key : keys)
      if (key.second.hasDefault && findValue(values, key.second.name) == nullptr)
        values.emplace_back(key.second.name, key.second.defaultText);
  }

  bool findEnd(const pugi::xml_node& element, const char* end, const GraphmlEdge& edge,
               size_t& index) {
    const std::string what = edge.id.empty() ? "edge" : "edge '" + std::string(edge.id) + "'";
    const pugi::xml_attribute attribute = element.attribute(end);
    if (attribute.empty())
      return fail(edge.offset,
                  what + " has no " + end + "; expected a " + end + " attribute naming a node");
    const auto found = indexById.find(attribute.as_string());
    if (found == indexById.end())
      return fail(edge.offset, what + ": " + end + " '" + attribute.as_string() +
                                   "' names no node; expected the id of a node of the graph");
    index = found->second;
    return true;
  }

  bool fail(std::ptrdiff_t offset, const std::string& message) {
    error = document.name + ":" + std::to_string(document.lineOf(offset)) + ": " + message;
    return false;
  }

  GraphmlDocument& document;
  std::string& error;
  std::unordered_map<std::string_view, size_t> indexById;
  bool directedByDefault = false;
};

}  // namespace

const std::string_view* GraphmlNode::find(std::string_view name) const {
  return findValue(values, name);
}

const std::string_view* GraphmlEdge::find(std::string_view name) const {
  return findValue(values, name);
}

int GraphmlDocument::lineOf(std::ptrdiff_t offset) const {
  const auto after = std::upper_bound(lineStarts.begin(), lineStarts.end(), offset);
  return static_cast<int>(after - lineStarts.begin()) + 1;
}

namespace {

// Parses the size bytes at contents, a block from pugixml's allocation function that the parsed
// document takes over (it is parsed in place, without a copy).
bool parseOwnedBuffer(const std::string& name, void* contents, size_t size,
                      GraphmlDocument& document, std::string& error) {
  document = GraphmlDocument();
  document.name = name;
  document.lineStarts = findLineStarts(static_cast<const char*>(contents), size);
  document.xml = std::make_shared<pugi::xml_document>();
  document.texts = std::make_shared<std::deque<std::string>>();
  // parse_default leaves out parse_doctype: a DOCTYPE, its internal subset included, is checked
  // for well-formedness and skipped, and references to the entities it declares stay unexpanded.
  const pugi::xml_parse_result parsed = document.xml->load_buffer_inplace_own(
      contents, size, pugi::parse_default, pugi::encoding_auto);
  if (!parsed) {
    error = name + ":" + std::to_string(document.lineOf(parsed.offset)) +
            ": XML does not parse: " + parsed.description();
    return false;
  }
  const pugi::xml_node root = document.xml->document_element();
  // pugixml reads a sequence of elements as a fragment; a document has exactly one root.
  for (pugi::xml_node extra = root.next_sibling(); extra; extra = extra.next_sibling()) {
    if (extra.type() != pugi::node_element) continue;
    error = name + ":" + std::to_string(document.lineOf(extra.offset_debug())) +
            ": XML does not parse: a second root element <" + extra.name() +
            ">; expected one root element";
    return false;
  }
  if (!isElement(root, "graphml")) {
    error = name + ": root element is <" + std::string(root.name()) + ">; expected <graphml>";
    return false;
  }
  const pugi::xml_node graph = firstChild(root, "graph");
  if (graph.empty()) {
    error = name + ": no <graph> element; expected one inside <graphml>";
    return false;
  }
  return DocumentBuilder(document, error)
      .build(graph, readKeys(root, "node"), readKeys(root, "edge"));
}

// A block of size bytes (at least 1) from pugixml's allocation function, or null.
void* allocateForParser(size_t size) {
  return pugi::get_memory_allocation_function()(size > 0 ? size : 1);
}

}  // namespace

bool readGraphmlText(const std::string& name, const std::string& text, GraphmlDocument& document,
                     std::string& error) {
  void* contents = allocateForParser(text.size());
  if (contents == nullptr) {
    error = name + ": no memory for " + std::to_string(text.size()) + " bytes";
    return false;
  }
  if (!text.empty()) std::memcpy(contents, text.data(), text.size());
  return parseOwnedBuffer(name, contents, text.size(), document, error);
}

bool readGraphmlFile(const std::string& path, GraphmlDocument& document, std::string& error) {
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"),
                                                       &std::fclose);
  if (!file) {
    error = "cannot open '" + path + "': " + std::strerror(errno);
    return false;
  }
  // One read of the whole file when its size is known, else growing blocks.
  struct stat status;
  size_t capacity = fstat(fileno(file.get()), &status) == 0 && S_ISREG(status.st_mode)
                        ? static_cast<size_t>(status.st_size) + 1
                        : size_t(1) << 16;
  auto deallocate = pugi::get_memory_deallocation_function();
  void* contents = allocateForParser(capacity);
  size_t size = 0;
  while (contents != nullptr) {
    size += std::fread(static_cast<char*>(contents) + size, 1, capacity - size, file.get());
    if (size < capacity || std::ferror(file.get())) break;
    void* larger = allocateForParser(capacity * 2);
    if (larger != nullptr) std::memcpy(larger, contents, size);
    deallocate(contents);
    contents = larger;
    capacity *= 2;
  }
  if (contents == nullptr) {
    error = "cannot read '" + path + "': no memory for " + std::to_string(capacity) + " bytes";
    return false;
  }
  if (std::ferror(file.get())) {
    error = "cannot read '" + path + "': " + std::strerror(errno);
    deallocate(contents);
    return false;
  }
  return parseOwnedBuffer(path, contents, size, document, error);
}

}  // namespace orl::render

namespace orl::render {

size_t fileBytes(const std::string& path) {
  struct stat status;
  return stat(path.c_str(), &status) == 0 ? static_cast<size_t>(status.st_size) : 0;
}

}  // namespace orl::render
