// tests/host/CountedProperty.h: a property for tests of the host's graph and
// notifications, independent of the system's property classes.
//
// CountedProperty answers every value operation of PropertyInterface with a
// neutral result (no values are kept), counts its live objects and its
// destructions, and makes the eight notifications callable from a test.
#ifndef ORLENTA_TESTS_HOST_COUNTEDPROPERTY_H
#define ORLENTA_TESTS_HOST_COUNTEDPROPERTY_H

#include <string>
#include <vector>

#include "host/core/Graph.h"
#include "host/core/Observable.h"
#include "host/core/PropertyInterface.h"

namespace orl::test {

class CountedProperty : public PropertyInterface {
 public:
  // Inline statics give one counter for all source files that include this header. Nothing here
  // resets them, so tests should compare against a value taken beforehand. Objects of derived
  // classes are counted too, and the plain int is not meant for several threads at once.
  static inline int destroyed = 0;  // destructions since the process started
  static inline int live = 0;       // objects alive now

  // The owner and name are inherited members, so they are assigned in the body rather than in an
  // initializer list. Constructing a property does not attach it to the owner; that is a separate
  // step, which clonePrototype performs for its copies.
  CountedProperty(Graph* owner, const std::string& propertyName) {
    graph = owner;
    name = propertyName;
    ++live;
  }
  // Runs for a deletion through a PropertyInterface pointer as well, so a test can see whether a
  // graph destroyed its property.
  ~CountedProperty() override {
    ++destroyed;
    --live;
  }

  using PropertyInterface::notifyAfterSetAllEdgeValue;
  using PropertyInterface::notifyAfterSetAllNodeValue;
  using PropertyInterface::notifyAfterSetEdgeValue;
  using PropertyInterface::notifyAfterSetNodeValue;
  using PropertyInterface::notifyBeforeSetAllEdgeValue;
  using PropertyInterface::notifyBeforeSetAllNodeValue;
  using PropertyInterface::notifyBeforeSetEdgeValue;
  using PropertyInterface::notifyBeforeSetNodeValue;

  void erase(const node) override {}
  void erase(const edge) override {}
  // Nothing is copied, and the false result says so for both element kinds.
  bool copy(const node, const node, PropertyInterface*, bool) override { return false; }
  bool copy(const edge, const edge, PropertyInterface*, bool) override { return false; }
  void copy(PropertyInterface*) override {}
  // Makes a new property of this class, which adds one to live, and attaches it to g under the
  // name n. With a null g it stays unattached, and the returned pointer is the only way to reach
  // it. OtherProperty inherits this unchanged, so cloning one gives a CountedProperty.
  PropertyInterface* clonePrototype(Graph* g, const std::string& n) const override {
    auto* p = new CountedProperty(g, n);
    if (g != nullptr) g->attachLocalProperty(n, p);
    return p;
  }
  // The string is static because a reference to it is returned and must outlive the call.
  // OtherProperty reports the same name, so only the C++ type tells the two classes apart.
  const std::string& getTypename() const override {
    static const std::string TYPENAME = "counted";
    return TYPENAME;
  }
  std::string getNodeStringValue(const node) const override { return ""; }
  std::string getEdgeStringValue(const edge) const override { return ""; }
  // The setters store nothing and send no notification. A test that wants an event calls the
  // matching notify method itself.
  bool setNodeStringValue(const node, const std::string&) override { return false; }
  bool setEdgeStringValue(const edge, const std::string&) override { return false; }
  std::string getNodeDefaultStringValue() const override { return ""; }
  std::string getEdgeDefaultStringValue() const override { return ""; }
  bool setNodeDefaultStringValue(const std::string&) override { return false; }
  bool setAllNodeStringValue(const std::string&) override { return false; }
  bool setAllNodeStringValue(const std::string&, const Graph*) override { return false; }
  bool setStringValueToGraphNodes(const std::string&, const Graph*) override { return false; }
  bool setEdgeDefaultStringValue(const std::string&) override { return false; }
  bool setAllEdgeStringValue(const std::string&) override { return false; }
  bool setAllEdgeStringValue(const std::string&, const Graph*) override { return false; }
  bool setStringValueToGraphEdges(const std::string&, const Graph*) override { return false; }
  // The DataMem getters return null rather than an empty value, so code that uses this property
  // must check before following the pointer.
  DataMem* getNodeDefaultDataMemValue() const override { return nullptr; }
  DataMem* getEdgeDefaultDataMemValue() const override { return nullptr; }
  void setAllNodeDataMemValue(const DataMem*) override {}
  void setAllEdgeDataMemValue(const DataMem*) override {}
  DataMem* getNodeDataMemValue(const node) const override { return nullptr; }
  DataMem* getEdgeDataMemValue(const edge) const override { return nullptr; }
  DataMem* getNonDefaultDataMemValue(const node) const override { return nullptr; }
  DataMem* getNonDefaultDataMemValue(const edge) const override { return nullptr; }
  void setNodeDataMemValue(const node, const DataMem*) override {}
  void setEdgeDataMemValue(const edge, const DataMem*) override {}
  // Gives a null pointer, not an empty iterator, so a caller must check it before looping. The
  // answers of false and 0 below agree with there being no such nodes.
  Iterator<node>* getNonDefaultValuatedNodes(const Graph*) const override { return nullptr; }
  bool hasNonDefaultValuatedNodes(const Graph*) const override { return false; }
  unsigned int numberOfNonDefaultValuatedNodes(const Graph*) const override { return 0; }
  Iterator<edge>* getNonDefaultValuatedEdges(const Graph*) const override { return nullptr; }
  bool hasNonDefaultValuatedEdges(const Graph*) const override { return false; }
  unsigned int numberOfNonDefaultValuatedEdges(const Graph*) const override { return 0; }
  // A size of 0 matches the write methods, which put nothing into the stream. The read methods
  // take nothing from it and report failure.
  unsigned int nodeValueSize() const override { return 0; }
  void writeNodeDefaultValue(std::ostream&) const override {}
  void writeNodeValue(std::ostream&, node) const override {}
  bool readNodeDefaultValue(std::istream&) override { return false; }
  bool readNodeValue(std::istream&, node) override { return false; }
  unsigned int edgeValueSize() const override { return 0; }
  void writeEdgeDefaultValue(std::ostream&) const override {}
  void writeEdgeValue(std::ostream&, edge) const override {}
  bool readEdgeDefaultValue(std::istream&) override { return false; }
  bool readEdgeValue(std::istream&, edge) override { return false; }
  void computeMetaValue(node, Graph*, Graph*) override {}
  void computeMetaValue(edge, Iterator<edge>*, Graph*) override {}
  // All elements compare as equal, so sorting by this property expresses no order.
  int compare(const node, const node) const override { return 0; }
  int compare(const edge, const edge) const override { return 0; }
};

// Another property class, for lookups that ask for the wrong class.
class OtherProperty : public CountedProperty {
 public:
  using CountedProperty::CountedProperty;
};

// One received event: which notification, for which element, from whom.
struct ReceivedEvent {
  // The type and ids are copied out of the event, so a record stays usable after the event object
  // is gone.
  PropertyEvent::PropertyEventType type;
  unsigned int nodeId;
  unsigned int edgeId;
  // Kept for its address only: equality compares the pointer and never follows it, so a record may
  // outlive its sender.
  const Observable* sender;
  bool operator==(const ReceivedEvent& o) const {
    return type == o.type && nodeId == o.nodeId && edgeId == o.edgeId && sender == o.sender;
  }
};

// A listener that appends every PropertyEvent it receives to a shared log
// (shared so the order across several listeners can be checked).
class EventLog : public Observable {
 public:
  struct Entry {
    // Identifies the listener by address, so two listeners that got the same event still give
    // different entries.
    const EventLog* listener;
    ReceivedEvent event;
    bool operator==(const Entry& o) const { return listener == o.listener && event == o.event; }
  };

  // The parameter has the same name as the member: in log(log) the outer name is the member and
  // the inner one the parameter.
  explicit EventLog(std::vector<Entry>& log) : log(log) {}

  // The cast gives null for any event that is not a PropertyEvent, and such events are dropped
  // without a trace. An empty log therefore does not prove that no event arrived.
  void treatEvent(const Event& event) override {
    const auto* propertyEvent = dynamic_cast<const PropertyEvent*>(&event);
    if (propertyEvent == nullptr) return;
    // Appending at the moment of delivery makes the log's order the order of delivery. Both ids
    // are stored whichever kind of element the event concerns, so an expected entry must fill in
    // both.
    log.push_back({this,
                   {propertyEvent->type(), propertyEvent->node().id, propertyEvent->edge().id,
                    event.sender()}});
  }

 private:
  // A reference, so the vector must outlive every listener that writes to it.
  std::vector<Entry>& log;  // not owned
};

}  // namespace orl::test

#endif  // ORLENTA_TESTS_HOST_COUNTEDPROPERTY_H
