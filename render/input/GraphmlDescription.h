// render/input/GraphmlDescription.h: the GraphML rules of the description, fed element by element.
//
// DescriptionBuilder turns what a reader finds (keys, then nodes and edges with their data,
// hyperedges, later graphs) into a GraphmlDocument: values keyed by attr.name (the last datum of
// a name wins, then the defaults of the names a node or edge has none of), every node's values in
// one table, each edge's values and whether it is directed (its directed attribute, else its
// graph's edgedefault, and a datum named "directed" over both), node ids in a flat index
// (GraphmlIdIndex.h) sized from the count of nodes, edge ends resolved through it, the warnings of
// what is not drawn. Both ways of reading a file (the tree pugixml builds, and the scan of
// GraphmlScanner.h) feed this one builder, so they cannot differ in what a file means. Every text
// is a view that must outlive the document. Bodies: GraphmlDescription.cpp
#ifndef ORLENTA_RENDER_INPUT_GRAPHMLDESCRIPTION_H
#define ORLENTA_RENDER_INPUT_GRAPHMLDESCRIPTION_H

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "render/input/GraphmlIdIndex.h"
#include "render/input/GraphmlReader.h"

namespace orl::render {

class DescriptionBuilder {
 public:
  // document's name and lineStarts must be set; its nodes, edges, values and warnings empty.
  explicit DescriptionBuilder(GraphmlDocument& document) : document(document) {}

  // A <key> of the file's root, in declaration order: scope is its "for" ("all" when it has
  // none); keys for nodes, for edges and for all are kept. All keys come before startNodes.
  void addKey(std::string_view id, std::string_view scope, std::string_view name, bool hasDefault,
              std::string_view defaultText);
  // Ends the keys.
  void startNodes();

  // A <node> at offset, its values from the addData calls until endNodeValues. False when it has
  // no id: the node is not added, and finish reports it (unless an earlier node's id repeats).
  bool addNode(std::string_view id, std::ptrdiff_t offset);
  void addData(std::string_view keyId, std::string_view text);
  // A value of the node given by name rather than by a key (what yEd's graphics stand for); name
  // and text must outlive the document.
  void addNamedData(std::string_view name, std::string_view text);
  // The defaults of the names the node has no datum of.
  void endNodeValues();

  // An <edge>, directed by its attribute or its graph's edgedefault; a null source or target is
  // a missing attribute. Its values come from the addEdgeData and addNamedEdgeData calls until
  // endEdgeValues.
  void addEdge(std::string_view id, std::ptrdiff_t offset, const std::string_view* source,
               const std::string_view* target, bool directed);
  void addEdgeData(std::string_view keyId, std::string_view text);
  void addNamedEdgeData(std::string_view name, std::string_view text);
  // The defaults of the edge keys' names the edge has no datum of.
  void endEdgeValues();
  void addHyperedge(std::ptrdiff_t offset);
  // A <graph> of the root after the first.
  void addLaterGraph(std::ptrdiff_t offset);

  // Resolves the edges and writes the warnings. False, with error saying where and why, for a
  // node without an id, an id given twice, an edge end missing or naming no node.
  bool finish(std::string& error);

 private:
  struct NodeKey {
    std::string_view name;  // the first key's view of this attr.name
    uint32_t nameNumber = 0;
    bool hasDefault = false;
    std::string_view defaultText;
  };
  struct EdgeKey {
    std::string_view name;
    bool hasDefault = false;
    std::string_view defaultText;
  };
  struct PendingEdge {
    std::string_view id, source, target;
    bool hasSource = false, hasTarget = false;
    std::ptrdiff_t offset = 0;
    bool directed = false;
    std::vector<GraphmlValue> values;
  };
  // A count of what is not drawn, with the place of the first one.
  struct Skipped {
    size_t count = 0;
    std::ptrdiff_t firstOffset = 0;
    void add(std::ptrdiff_t offset) {
      if (count++ == 0) firstOffset = offset;
    }
  };
  static constexpr uint32_t NONE = UINT32_MAX;

  void setValue(const NodeKey& key, std::string_view text);
  void setEdgeValue(std::string_view name, std::string_view text);
  void finishValues();
  bool indexNodes(std::string& error);
  bool resolveEdges(std::string& error);
  bool findEnd(const PendingEdge& edge, const char* end, bool has, std::string_view id,
               size_t& found, std::string& error);
  bool fail(std::ptrdiff_t offset, const std::string& message, std::string& error) const;
  void warn(const Skipped& skipped, const std::string& what);

  GraphmlDocument& document;
  std::vector<NodeKey> keys;
  std::unordered_map<std::string_view, uint32_t> keyById;  // key id -> index into keys
  std::unordered_map<std::string_view, uint32_t> nameNumbers;
  std::vector<EdgeKey> edgeKeys;
  std::unordered_map<std::string_view, uint32_t> edgeKeyById;  // key id -> index into edgeKeys
  // By name number: where in the value table the node numbered nodeOfName has that name's value.
  std::vector<size_t> placeOfName;
  std::vector<uint32_t> nodeOfName;
  // Where each node's values start in the table, while the table still grows.
  std::vector<size_t> valueStarts;
  std::vector<PendingEdge> edges;
  std::unique_ptr<IdIndex> index;
  std::string idCopies;  // every node's id, one after another; index's views point into it
  std::ptrdiff_t missingIdOffset = -1;  // of the first node without an id
  Skipped hyperedges;
  Skipped laterGraphs;
};

}  // namespace orl::render

#endif  // ORLENTA_RENDER_INPUT_GRAPHMLDESCRIPTION_H
