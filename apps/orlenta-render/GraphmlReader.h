// apps/orlenta-render/GraphmlReader.h: a GraphML file as a plain in-memory description.
//
// readGraphmlFile / readGraphmlText parse the XML with pugixml and keep, of the first <graph>,
// its nodes (id and the text of each <data>, keyed by the attr.name of its <key>) and its edges
// (source and target ids). Values are not interpreted here: that is the scene's job, which
// reports a bad value with the node and the line it came from (GraphmlDocument::lineOf).
// Entity declarations are never processed: an entity reference other than the five predefined
// ones stays in the text as written, and nothing outside the file is ever read.
// A <key>'s <default> stands for the value of every node without a <data> for that key.
// Owns nothing outside the returned description. Bodies: GraphmlReader.cpp
#ifndef ORLENTA_APPS_RENDER_GRAPHMLREADER_H
#define ORLENTA_APPS_RENDER_GRAPHMLREADER_H

#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace orl::render {

struct GraphmlNode {
  std::string id;
  // Byte offset of the <node> element in the file; GraphmlDocument::lineOf turns it into a line.
  std::ptrdiff_t offset = 0;
  // attr.name of the key -> the data's text, for the keys that apply to nodes.
  // Looked up by name without building a string (std::less<>).
  std::map<std::string, std::string, std::less<>> values;
};

struct GraphmlEdge {
  std::string id;  // may be empty: GraphML edges need no id
  std::ptrdiff_t offset = 0;
  // Indices into GraphmlDocument::nodes.
  size_t source = 0;
  size_t target = 0;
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
};

// Reads and parses the file at path. False, with error naming the file and what went wrong
// ("cannot open", "cannot read", the XML error with its line, a missing node id, an edge naming
// no node...), when it cannot; document is then unspecified.
bool readGraphmlFile(const std::string& path, GraphmlDocument& document, std::string& error);

// Parses text as the content of a file called name.
bool readGraphmlText(const std::string& name, const std::string& text, GraphmlDocument& document,
                     std::string& error);

}  // namespace orl::render

#endif  // ORLENTA_APPS_RENDER_GRAPHMLREADER_H
