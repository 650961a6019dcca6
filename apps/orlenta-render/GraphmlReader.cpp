// apps/orlenta-render/GraphmlReader.cpp: bodies of GraphmlReader.h.
#include "apps/orlenta-render/GraphmlReader.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <pugixml.hpp>
#include <unordered_map>

namespace orl::render {

namespace {

// The element's name without its namespace prefix: "g:node" and "node" are both "node".
const char* localName(const pugi::xml_node& element) {
  const char* name = element.name();
  const char* colon = std::strrchr(name, ':');
  return colon == nullptr ? name : colon + 1;
}

// The type is tested too, so text and comments between elements never match.
bool isElement(const pugi::xml_node& element, const char* name) {
  return element.type() == pugi::node_element && std::strcmp(localName(element), name) == 0;
}

// Looks at direct children only and gives a null node when none matches, which callers test with
// empty().
pugi::xml_node firstChild(const pugi::xml_node& parent, const char* name) {
  for (pugi::xml_node child : parent.children())
    if (isElement(child, name)) return child;
  return pugi::xml_node();
}

std::vector<std::ptrdiff_t> findLineStarts(const std::string& text) {
  std::vector<std::ptrdiff_t> starts;
  for (size_t i = 0; i < text.size(); ++i)
    if (text[i] == '\n') starts.push_back(static_cast<std::ptrdiff_t>(i) + 1);
  return starts;
}

// The name and default of the keys that apply to nodes, by key id.
struct NodeKey {
  std::string name;
  bool hasDefault = false;
  std::string defaultText;
};
using NodeKeys = std::unordered_map<std::string, NodeKey>;

NodeKeys readNodeKeys(const pugi::xml_node& root) {
  NodeKeys keys;
  for (pugi::xml_node key : root.children()) {
    if (!isElement(key, "key")) continue;
    // A key without a for attribute counts as one for all elements, nodes included.
    const std::string scope = key.attribute("for").as_string("all");
    if (scope != "node" && scope != "all") continue;
    NodeKey entry;
    entry.name = key.attribute("attr.name").as_string();
    if (entry.name.empty()) continue;  // nothing to match it by
    const pugi::xml_node fallback = firstChild(key, "default");
    entry.hasDefault = !fallback.empty();
    entry.defaultText = fallback.text().get();
    // When two keys share an id, the later one replaces the earlier.
    keys[key.attribute("id").as_string()] = entry;
  }
  return keys;
}

// Fills a document held by reference while keeping a map from node id to position, which exists
// only during the build. The document's name and line starts must be set before, as fail() uses
// both.
class DocumentBuilder {
 public:
  DocumentBuilder(GraphmlDocument& document, std::string& error)
      : document(document), error(error) {}

  bool build(const pugi::xml_node& graph, const NodeKeys& keys) {
    // All nodes are added before any edge, so an edge may stand in the file ahead of the nodes it
    // names. Only direct children of the graph are visited.
    for (pugi::xml_node child : graph.children())
      if (isElement(child, "node") && !addNode(child, keys)) return false;
    for (pugi::xml_node child : graph.children())
      if (isElement(child, "edge") && !addEdge(child)) return false;
    return true;
  }

 private:
  bool addNode(const pugi::xml_node& element, const NodeKeys& keys) {
    GraphmlNode node;
    node.offset = element.offset_debug();
    node.id = element.attribute("id").as_string();
    if (node.id.empty())
      return fail(node.offset, "node without an id; expected an id attribute");
    // The size before push_back is the position this node is about to take. emplace inserts
    // nothing for a known id, which is how a duplicate is noticed.
    if (!indexById.emplace(node.id, document.nodes.size()).second)
      return fail(node.offset, "node '" + node.id + "' is declared twice; expected unique ids");
    for (pugi::xml_node data : element.children()) {
      if (!isElement(data, "data")) continue;
      const auto key = keys.find(data.attribute("key").as_string());
      // Data for an unknown key, or one that does not apply to nodes, is passed over; of two
      // entries with the same name the later one stays.
      if (key != keys.end()) node.values[key->second.name] = data.text().get();
    }
    // Runs after the node's own data, because emplace leaves an existing value alone: a default
    // only fills a name that is still absent.
    for (const auto& key : keys)
      if (key.second.hasDefault) node.values.emplace(key.second.name, key.second.defaultText);
    document.nodes.push_back(std::move(node));
    return true;
  }

  bool addEdge(const pugi::xml_node& element) {
    GraphmlEdge edge;
    edge.offset = element.offset_debug();
    edge.id = element.attribute("id").as_string();
    // The edge is stored only once both ends are found. push_back returns nothing, so the comma
    // supplies the true that ends the chain.
    return findEnd(element, "source", edge, edge.source) &&
           findEnd(element, "target", edge, edge.target) &&
           (document.edges.push_back(edge), true);
  }

  bool findEnd(const pugi::xml_node& element, const char* end, const GraphmlEdge& edge,
               size_t& index) {
    const std::string what = edge.id.empty() ? "edge" : "edge '" + edge.id + "'";
    const pugi::xml_attribute attribute = element.attribute(end);
    // True when the attribute is absent. One present with an empty value goes on to the lookup and
    // fails there, since no node has an empty id.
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
  std::unordered_map<std::string, size_t> indexById;
};

}  // namespace

int GraphmlDocument::lineOf(std::ptrdiff_t offset) const {
  const auto after = std::upper_bound(lineStarts.begin(), lineStarts.end(), offset);
  return static_cast<int>(after - lineStarts.begin()) + 1;
}

bool readGraphmlText(const std::string& name, const std::string& text, GraphmlDocument& document,
                     std::string& error) {
  // Starts from an empty description, so nothing from an earlier read is left in a reused
  // document.
  document = GraphmlDocument();
  document.name = name;
  // Has to precede the parse, because a parse error is already reported with its line.
  document.lineStarts = findLineStarts(text);
  // parse_default leaves out parse_doctype: a DOCTYPE, its internal subset included, is checked
  // for well-formedness and skipped, and references to the entities it declares stay unexpanded.
  pugi::xml_document xml;
  const pugi::xml_parse_result parsed =
      xml.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_auto);
  if (!parsed) {
    error = name + ":" + std::to_string(document.lineOf(parsed.offset)) +
            ": XML does not parse: " + parsed.description();
    return false;
  }
  const pugi::xml_node root = xml.document_element();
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
  return DocumentBuilder(document, error).build(graph, readNodeKeys(root));
}

bool readGraphmlFile(const std::string& path, GraphmlDocument& document, std::string& error) {
  // Binary mode keeps the bytes as they are in the file, line ends included. The pointer closes
  // the file on every return path.
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"),
                                                       &std::fclose);
  if (!file) {
    error = "cannot open '" + path + "': " + std::strerror(errno);
    return false;
  }
  std::string text;
  char buffer[1 << 16];
  size_t got = 0;
  while ((got = std::fread(buffer, 1, sizeof buffer, file.get())) > 0) text.append(buffer, got);
  // fread returns 0 both at the end of the file and on an error; only ferror tells a cut-off read
  // from a complete one.
  if (std::ferror(file.get())) {
    error = "cannot read '" + path + "': " + std::strerror(errno);
    return false;
  }
  return readGraphmlText(path, text, document, error);
}

}  // namespace orl::render
