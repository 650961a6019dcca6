// host/core/PropertyInterface.h: the host's base of every graph property.
//
// A property gives each node and each edge of a graph a value of one type,
// with one default per kind. The host reaches every property through the
// virtual operations declared here, in this order, which fixes the layout of
// the virtual table that derived properties keep and extend.
// A property belongs to the graph it is attached to; it owns neither its
// graph nor its meta-value calculator.
#ifndef ORLENTA_HOST_CORE_PROPERTYINTERFACE_H
#define ORLENTA_HOST_CORE_PROPERTYINTERFACE_H

#include <istream>
#include <ostream>
#include <string>

#include "host/core/Observable.h"
#include "iteration/Iterator.h"
#include "types/Edge.h"
#include "types/Node.h"

namespace orl {

class Graph;
struct DataMem;

class PropertyInterface : public Observable {
 public:
  // Base of every calculator of meta values; a property of one value type
  // accepts only calculators of its own nested calculator class.
  class MetaValueCalculator {
   public:
    virtual ~MetaValueCalculator() {}
  };

  PropertyInterface();
  ~PropertyInterface() override;

  // The value of one element back to the default of its kind.
  virtual void erase(const node n) = 0;
  virtual void erase(const edge e) = 0;
  // Copies the value of source in property to destination; false when
  // property is null or (with ifNotDefault) source holds no value of its own.
  virtual bool copy(const node destination, const node source, PropertyInterface* property,
                    bool ifNotDefault = false) = 0;
  virtual bool copy(const edge destination, const edge source, PropertyInterface* property,
                    bool ifNotDefault = false) = 0;
  // Takes over every value of property, which has this property's class.
  virtual void copy(PropertyInterface* property) = 0;

  // A new, empty property of the same class, attached to graph under name.
  virtual PropertyInterface* clonePrototype(Graph* graph, const std::string& name) const = 0;
  // The name of the value type, e.g. "double" or "coordvector".
  virtual const std::string& getTypename() const = 0;

  // Values as text.
  virtual std::string getNodeStringValue(const node n) const = 0;
  virtual std::string getEdgeStringValue(const edge e) const = 0;
  virtual bool setNodeStringValue(const node n, const std::string& text) = 0;
  virtual bool setEdgeStringValue(const edge e, const std::string& text) = 0;
  virtual std::string getNodeDefaultStringValue() const = 0;
  virtual std::string getEdgeDefaultStringValue() const = 0;
  virtual bool setNodeDefaultStringValue(const std::string& text) = 0;
  virtual bool setAllNodeStringValue(const std::string& text) = 0;
  virtual bool setAllNodeStringValue(const std::string& text, const Graph* graph) = 0;
  virtual bool setStringValueToGraphNodes(const std::string& text, const Graph* graph) = 0;
  virtual bool setEdgeDefaultStringValue(const std::string& text) = 0;
  virtual bool setAllEdgeStringValue(const std::string& text) = 0;
  virtual bool setAllEdgeStringValue(const std::string& text, const Graph* graph) = 0;
  virtual bool setStringValueToGraphEdges(const std::string& text, const Graph* graph) = 0;

  // Values through untyped holders; returned holders belong to the caller.
  virtual DataMem* getNodeDefaultDataMemValue() const = 0;
  virtual DataMem* getEdgeDefaultDataMemValue() const = 0;
  virtual void setAllNodeDataMemValue(const DataMem* value) = 0;
  virtual void setAllEdgeDataMemValue(const DataMem* value) = 0;
  virtual DataMem* getNodeDataMemValue(const node n) const = 0;
  virtual DataMem* getEdgeDataMemValue(const edge e) const = 0;
  virtual DataMem* getNonDefaultDataMemValue(const node n) const = 0;
  virtual DataMem* getNonDefaultDataMemValue(const edge e) const = 0;
  virtual void setNodeDataMemValue(const node n, const DataMem* value) = 0;
  virtual void setEdgeDataMemValue(const edge e, const DataMem* value) = 0;

  // Elements holding a value of their own, optionally restricted to graph.
  virtual Iterator<node>* getNonDefaultValuatedNodes(const Graph* graph = nullptr) const = 0;
  virtual bool hasNonDefaultValuatedNodes(const Graph* graph = nullptr) const = 0;
  virtual unsigned int numberOfNonDefaultValuatedNodes(const Graph* graph = nullptr) const = 0;
  virtual Iterator<edge>* getNonDefaultValuatedEdges(const Graph* graph = nullptr) const = 0;
  virtual bool hasNonDefaultValuatedEdges(const Graph* graph = nullptr) const = 0;
  virtual unsigned int numberOfNonDefaultValuatedEdges(const Graph* graph = nullptr) const = 0;

  // Raw stream form; a size of 0 means each value carries its own length.
  virtual unsigned int nodeValueSize() const = 0;
  virtual void writeNodeDefaultValue(std::ostream& out) const = 0;
  virtual void writeNodeValue(std::ostream& out, node n) const = 0;
  virtual bool readNodeDefaultValue(std::istream& in) = 0;
  virtual bool readNodeValue(std::istream& in, node n) = 0;
  virtual unsigned int edgeValueSize() const = 0;
  virtual void writeEdgeDefaultValue(std::ostream& out) const = 0;
  virtual void writeEdgeValue(std::ostream& out, edge e) const = 0;
  virtual bool readEdgeDefaultValue(std::istream& in) = 0;
  virtual bool readEdgeValue(std::istream& in, edge e) = 0;

  // Meta values, computed by the property's calculator when it has one.
  virtual void computeMetaValue(node n, Graph* first, Graph* second) = 0;
  virtual void computeMetaValue(edge e, Iterator<edge>* edges, Graph* graph) = 0;
  virtual void setMetaValueCalculator(MetaValueCalculator* calculator) {
    metaValueCalculator = calculator;
  }

  // -1, 0 or 1: how the value of first orders against the value of second.
  virtual int compare(const node first, const node second) const = 0;
  virtual int compare(const edge first, const edge second) const = 0;

  const std::string& getName() const { return name; }
  Graph* getGraph() const { return graph; }
  MetaValueCalculator* getMetaValueCalculator() const { return metaValueCalculator; }

 protected:
  // The eight change notifications, sent to the listeners as PropertyEvents.
  void notifyBeforeSetNodeValue(const node n);
  void notifyAfterSetNodeValue(const node n);
  void notifyBeforeSetEdgeValue(const edge e);
  void notifyAfterSetEdgeValue(const edge e);
  void notifyBeforeSetAllNodeValue();
  void notifyAfterSetAllNodeValue();
  void notifyBeforeSetAllEdgeValue();
  void notifyAfterSetAllEdgeValue();

  std::string name;                         // the property's name
  Graph* graph;                             // the graph it belongs to, or null; not owned
  MetaValueCalculator* metaValueCalculator;  // current calculator, or null; not owned
};

}  // namespace orl

#endif  // ORLENTA_HOST_CORE_PROPERTYINTERFACE_H
