// property/AbstractProperty.h: the generic node/edge property over two value types.
//
// AbstractProperty<Tnode, Tedge, Tprop> gives every node a value of
// Tnode::RealType and every edge a value of Tedge::RealType, with one default
// per kind, on top of the host interface Tprop (PropertyInterface or one of
// its refinements). The point-list property is the instantiation
// AbstractProperty<SerializableVectorType<Coord, PointType, 1>, (same),
// VectorPropertyInterface>; the host's double, colour and text properties are
// instantiations over host type descriptors.
//
// A type descriptor supplies RealType and the static text conversions
// `std::string toString(const RealType&)` and
// `bool fromString(RealType&, const std::string&)`. Equality of values is the
// container's (StoredType<RealType>::equal): for point lists the tolerant
// point-list equality. Every body of this class template must compile for
// every descriptor the host instantiates it with (point lists, double, Color,
// std::string).
//
// Owns: both containers and both defaults. Not owned: the graph and the
// meta-value calculator. Not thread-safe: one writer, no reader during a write.
// Bodies, one file per group, in property/cxx/ (included at the end).
#ifndef ORLENTA_PROPERTY_ABSTRACTPROPERTY_H
#define ORLENTA_PROPERTY_ABSTRACTPROPERTY_H

#include <cstddef>
#include <istream>
#include <ostream>
#include <string>
#include <vector>

#include "host/core/Graph.h"
#include "host/core/PropertyInterface.h"
#include "iteration/Iterator.h"
#include "property/PropertyLayout.h"
#include "property/PropertySignatures.h"
#include "storage/DataMem.h"
#include "storage/MutableContainer.h"
#include "storage/SameOffset.h"
#include "storage/StoredType.h"
#include "types/Edge.h"
#include "types/Node.h"

namespace orl {

template <class Tnode, class Tedge, class Tprop>
class AbstractProperty : public Tprop {
 public:
  typedef typename Tnode::RealType NodeValue;
  typedef typename Tedge::RealType EdgeValue;
  // What typed reads return: a read-only reference for values held by
  // pointer (point lists, strings), a copy for small values (double, Color).
  typedef typename StoredType<NodeValue>::ReturnedConstValue NodeConstValue;
  typedef typename StoredType<EdgeValue>::ReturnedConstValue EdgeConstValue;

  // The calculator class this property accepts (see setMetaValueCalculator).
  // A concrete calculator overrides the forms it supports; the others do
  // nothing.
  class MetaValueCalculator : public PropertyInterface::MetaValueCalculator {
   public:
    virtual void computeMetaValue(AbstractProperty<Tnode, Tedge, Tprop>* /*property*/, node /*n*/,
                                  Graph* /*first*/, Graph* /*second*/) {}
    virtual void computeMetaValue(AbstractProperty<Tnode, Tedge, Tprop>* /*property*/, edge /*e*/,
                                  Iterator<edge>* /*edges*/, Graph* /*graph*/) {}
  };

  // Bound to graph (may be null) under name; every node and edge reads the
  // empty value of its type. Sends nothing and does not attach itself.
  AbstractProperty(Graph* graph, const std::string& name);
  ~AbstractProperty() override;

  // ---- Virtual operations, in the order of the virtual table. The ones
  // overriding the host bases keep the bases' order; the class's own follow.

  // The element back to the default of its kind, through setNodeValue /
  // setEdgeValue (both notifications are sent).
  void erase(const node n) override;
  void erase(const edge e) override;
  // The source's value in property (its stored value, or its default) to
  // destination through setNodeValue / setEdgeValue. False, with nothing
  // written, when property is null or not a property of this class, or when
  // skipDefault is set and property stores nothing for source.
  bool copy(const node destination, const node source, PropertyInterface* property,
            bool skipDefault = false) override;
  bool copy(const edge destination, const edge source, PropertyInterface* property,
            bool skipDefault = false) override;
  // Whole-property copy: property (of this class) assigned with operator=.
  void copy(PropertyInterface* property) override;

  // Text views (through Tnode/Tedge::toString and fromString); writes parse
  // first and forward to the typed writes; false when the text does not parse.
  std::string getNodeStringValue(const node n) const override;
  std::string getEdgeStringValue(const edge e) const override;
  bool setNodeStringValue(const node n, const std::string& text) override;
  bool setEdgeStringValue(const edge e, const std::string& text) override;
  std::string getNodeDefaultStringValue() const override;
  std::string getEdgeDefaultStringValue() const override;
  bool setNodeDefaultStringValue(const std::string& text) override;
  bool setAllNodeStringValue(const std::string& text) override;
  bool setAllNodeStringValue(const std::string& text, const Graph* g) override;
  bool setStringValueToGraphNodes(const std::string& text, const Graph* g) override;
  bool setEdgeDefaultStringValue(const std::string& text) override;
  bool setAllEdgeStringValue(const std::string& text) override;
  bool setAllEdgeStringValue(const std::string& text, const Graph* g) override;
  bool setStringValueToGraphEdges(const std::string& text, const Graph* g) override;

  // Untyped views: returned holders are new TypedValueContainers owned by the
  // caller; holders passed in stay the caller's.
  DataMem* getNodeDefaultDataMemValue() const override;
  DataMem* getEdgeDefaultDataMemValue() const override;
  void setAllNodeDataMemValue(const DataMem* value) override;
  void setAllEdgeDataMemValue(const DataMem* value) override;
  DataMem* getNodeDataMemValue(const node n) const override;
  DataMem* getEdgeDataMemValue(const edge e) const override;
  // Null when the element holds no value of its own.
  DataMem* getNonDefaultDataMemValue(const node n) const override;
  DataMem* getNonDefaultDataMemValue(const edge e) const override;
  void setNodeDataMemValue(const node n, const DataMem* value) override;
  void setEdgeDataMemValue(const edge e, const DataMem* value) override;

  // Elements holding a value of their own, optionally restricted to g.
  // Returned iterators belong to the caller.
  Iterator<node>* getNonDefaultValuatedNodes(const Graph* g = nullptr) const override;
  bool hasNonDefaultValuatedNodes(const Graph* g = nullptr) const override;
  unsigned int numberOfNonDefaultValuatedNodes(const Graph* g = nullptr) const override;
  Iterator<edge>* getNonDefaultValuatedEdges(const Graph* g = nullptr) const override;
  bool hasNonDefaultValuatedEdges(const Graph* g = nullptr) const override;
  unsigned int numberOfNonDefaultValuatedEdges(const Graph* g = nullptr) const override;

  // Size of one value in the raw stream form: 0 for values that carry their
  // own length (point lists, strings), sizeof the value otherwise.
  unsigned int nodeValueSize() const override;
  void writeNodeDefaultValue(std::ostream& out) const override;
  void writeNodeValue(std::ostream& out, node n) const override;
  bool readNodeDefaultValue(std::istream& in) override;
  bool readNodeValue(std::istream& in, node n) override;
  unsigned int edgeValueSize() const override;
  void writeEdgeDefaultValue(std::ostream& out) const override;
  void writeEdgeValue(std::ostream& out, edge e) const override;
  bool readEdgeDefaultValue(std::istream& in) override;
  bool readEdgeValue(std::istream& in, edge e) override;

  // Meta values, handed to the calculator when there is one.
  void computeMetaValue(node n, Graph* first, Graph* second) override;
  void computeMetaValue(edge e, Iterator<edge>* edges, Graph* g) override;
  // Accepts null or an AbstractProperty<...>::MetaValueCalculator; any other
  // calculator is a programming error that ends the process.
  void setMetaValueCalculator(PropertyInterface::MetaValueCalculator* calculator) override;

  // -1, 0 or 1: how the value of first orders against the value of second.
  int compare(const node first, const node second) const override;
  int compare(const edge first, const edge second) const override;

  // The elements whose value equals value, in g (or, for null g, wherever
  // the container stores it, and in the property's graph for the default).
  virtual Iterator<node>* getNodesEqualTo(const NodeValue& value, const Graph* g = nullptr) const;
  virtual Iterator<edge>* getEdgesEqualTo(const EdgeValue& value, const Graph* g = nullptr) const;

  // One element: notifyBefore..., the container write, notifyAfter....
  // Membership in the graph is not tested. value may be one of this
  // property's own values: it behaves as a copy.
  virtual void setNodeValue(const node n, const NodeValue& value);
  virtual void setEdgeValue(const edge e, const EdgeValue& value);
  // Every node: value becomes the node default and every stored node value
  // is released; one pair of set-all notifications.
  virtual void setAllNodeValue(const NodeValue& value);
  // Changes the node default while every node of the property's graph keeps
  // the value it reads; no notification.
  virtual void setNodeDefaultValue(const NodeValue& value);
  // Forwards to setValueToGraphNodes; the default stays.
  virtual void setAllNodeValue(const NodeValue& value, const Graph* g);
  // setNodeValue(n, value) for each node of g, when g is the property's graph
  // or lies below it; otherwise (also for a null g or a property without a
  // graph) nothing happens.
  virtual void setValueToGraphNodes(const NodeValue& value, const Graph* g);
  virtual void setEdgeDefaultValue(const EdgeValue& value);
  virtual void setAllEdgeValue(const EdgeValue& value);
  virtual void setAllEdgeValue(const EdgeValue& value, const Graph* g);
  virtual void setValueToGraphEdges(const EdgeValue& value, const Graph* g);
  // Takes over property's values (all of them on the same graph, the shared
  // elements otherwise), then calls clone_handler.
  virtual AbstractProperty<Tnode, Tedge, Tprop>& operator=(
      AbstractProperty<Tnode, Tedge, Tprop>& property);
  // Hook run as the last step of operator=; does nothing here.
  virtual void clone_handler(AbstractProperty<Tnode, Tedge, Tprop>& property);

  // ---- Typed reads (not virtual).

  // The stored value of n, or the node default. A reference stays valid
  // until the property is next written.
  NodeConstValue getNodeValue(const node n) const;
  EdgeConstValue getEdgeValue(const edge e) const;
  NodeValue getNodeDefaultValue() const;
  EdgeValue getEdgeDefaultValue() const;

  // The containers themselves, read-only: the drawing code reads node values
  // with getNodeValues().get(n.id).
  const MutableContainer<NodeValue>& getNodeValues() const { return nodeValues; }
  const MutableContainer<EdgeValue>& getEdgeValues() const { return edgeValues; }

 protected:
  // Node values by node id; its container default always equals
  // nodeDefaultValue (and likewise for edges), after every operation.
  MutableContainer<NodeValue> nodeValues;
  MutableContainer<EdgeValue> edgeValues;
  NodeValue nodeDefaultValue;
  EdgeValue edgeDefaultValue;

 private:
  // True when writes restricted to g may touch a property bound to own: g is
  // own or lies below it. A null g, or no own graph, has nothing to walk.
  static bool reachesGraph(const Graph* own, const Graph* g);
  // The default change shared by nodes and edges: elements lists the
  // elements of the property's graph (null: the property has no graph).
  template <class ELEMENT, class VALUE>
  static void changeDefault(MutableContainer<VALUE>& values, VALUE& defaultValue,
                            const VALUE& value, const std::vector<ELEMENT>* elements);
};

}  // namespace orl

#include "property/cxx/AbstractProperty.cxx"
#include "property/cxx/AbstractPropertyMeta.cxx"
#include "property/cxx/AbstractPropertyQueries.cxx"
#include "property/cxx/AbstractPropertyStream.cxx"
#include "property/cxx/AbstractPropertyText.cxx"

#endif  // ORLENTA_PROPERTY_ABSTRACTPROPERTY_H
