// render/GraphmlReader.h: a GraphML file as a plain in-memory description.
//
// readGraphmlFile / readGraphmlText parse the XML with pugixml and keep, of the first <graph>,
// its nodes (id and the text of each <data>, keyed by the attr.name of its <key>) and its edges
// (source and target ids, whether directed, and their data likewise). yEd's node and edge
// graphics (the data of keys with a yfiles.type) become the values they stand for:
// "viewLayout", "viewSize", "viewColor" and so on (YedGraphics.h). Values are not interpreted here:
// that is buildGraph's job (GraphmlGraph.h), which reports a bad value with the node and the line
// it came from (GraphmlDocument::lineOf). Entity declarations are never processed: an entity
// reference other than the five predefined ones stays in the text as written, and nothing outside
// the file is ever read. A <key>'s <default> stands for the value of every node without a <data>
// for that key. The description owns the parsed file its texts point into. Bodies:
// GraphmlReader.cpp
#ifndef ORLENTA_RENDER_GRAPHMLREADER_H
#define ORLENTA_RENDER_GRAPHMLREADER_H

#include <cstddef>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace pugi {
class xml_document;
}

namespace orl::render {

// Every text of a node, edge or value is a view into the parsed file that the document keeps.
struct GraphmlNode {
  std::string_view id;
  // Byte offset of the <node> element in the file; GraphmlDocument::lineOf turns it into a line.
  std::ptrdiff_t offset = 0;
  // (attr.name of the key, the data's text) for the keys that apply to nodes: the node's own
  // data (the last one, for a key given twice), then the defaults of the keys it has no data for.
  std::vector<std::pair<std::string_view, std::string_view>> values;

  // The text of the value named name, or null when the node has none.
  const std::string_view* find(std::string_view name) const;
};

struct GraphmlEdge {
  std::string_view id;  // may be empty: GraphML edges need no id
  std::ptrdiff_t offset = 0;
  // Indices into GraphmlDocument::nodes.
  size_t source = 0;
  size_t target = 0;
  // The edge's directed="true" or "false", else the graph's edgedefault (yEd: an arrowhead at
  // the target).
  bool directed = false;
  // As a node's values, for the keys that apply to edges.
  std::vector<std::pair<std::string_view, std::string_view>> values;

  const std::string_view* find(std::string_view name) const;
};

struct GraphmlDocument {
  // The name the file was read under, as diagnostics show it.
  std::string name;
  std::vector<GraphmlNode> nodes;
  std::vector<GraphmlEdge> edges;
  // 1-based line of a byte offset of the file.
  int lineOf(std::ptrdiff_t offset) const;
  // Byte offset at which each line after the first starts, ascending.
  std::vector<std::ptrdiff_t> lineStarts;
  // The parsed file, which every view above points into. Shared by copies of the document.
  std::shared_ptr<pugi::xml_document> xml;
  // The values that yEd's graphics stand for (YedGraphics.h), which views point into too.
  // Shared by copies of the document.
  std::shared_ptr<std::deque<std::string>> texts;
};

// Reads and parses the file at path. False, with error naming the file and what went wrong
// ("cannot open", "cannot read", the XML error with its line, a missing node id, an edge naming
// no node...), when it cannot; document is then unspecified.
bool readGraphmlFile(const std::string& path, GraphmlDocument& document, std::string& error);

// The size of the file at path in bytes; 0 when it cannot be told.
size_t fileBytes(const std::string& path);

// Parses text as the content of a file called name.
bool readGraphmlText(const std::string& name, const std::string& text, GraphmlDocument& document,
                     std::string& error);

}  // namespace orl::render

#endif  // ORLENTA_RENDER_GRAPHMLREADER_H
