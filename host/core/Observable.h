// host/core/Observable.h: listeners and the events they receive.
//
// An Observable keeps a list of listeners (other Observables) and sends each
// event to them synchronously, in the order they were added. Listening is
// not ownership: when either side is destroyed, the link is removed from the
// other side, so no listener is ever called after its destruction.
// A property's change notifications reach listeners as PropertyEvents.
#ifndef ORLENTA_HOST_CORE_OBSERVABLE_H
#define ORLENTA_HOST_CORE_OBSERVABLE_H

#include <vector>

#include "types/Edge.h"
#include "types/Node.h"

namespace orl {

class Observable;

// An event and the object that sent it.
class Event {
 public:
  explicit Event(const Observable& sender) : eventSender(&sender) {}
  virtual ~Event() {}
  const Observable* sender() const { return eventSender; }

 private:
  const Observable* eventSender;  // not owned
};

class Observable {
 public:
  Observable() = default;
  Observable(const Observable&) = delete;
  Observable& operator=(const Observable&) = delete;
  virtual ~Observable();

  // Events delivered together; the default hands each to treatEvent.
  virtual void treatEvents(const std::vector<Event>& events);
  // One event; the default ignores it.
  virtual void treatEvent(const Event& event);

  // Adds listener once (a second add of the same listener does nothing).
  void addListener(Observable* listener);
  void removeListener(Observable* listener);
  unsigned int countListeners() const { return static_cast<unsigned int>(listeners.size()); }

 protected:
  // Calls treatEvent of every listener, in the order they were added. A
  // listener may remove itself or others while the event is delivered.
  void sendEvent(const Event& event);
  bool hasListeners() const { return !listeners.empty(); }

 private:
  std::vector<Observable*> listeners;  // not owned; each also lists us in `observed`
  std::vector<Observable*> observed;   // what we listen to; not owned
};

// One of the eight change notifications of a property.
class PropertyEvent : public Event {
 public:
  enum PropertyEventType {
    BEFORE_SET_NODE_VALUE,
    AFTER_SET_NODE_VALUE,
    BEFORE_SET_ALL_NODE_VALUE,
    AFTER_SET_ALL_NODE_VALUE,
    BEFORE_SET_EDGE_VALUE,
    AFTER_SET_EDGE_VALUE,
    BEFORE_SET_ALL_EDGE_VALUE,
    AFTER_SET_ALL_EDGE_VALUE,
  };

  PropertyEvent(const Observable& property, PropertyEventType type, orl::node n = orl::node(),
                orl::edge e = orl::edge())
      : Event(property), eventType(type), eventNode(n), eventEdge(e) {}

  PropertyEventType type() const { return eventType; }
  // The element of a one-node or one-edge notification; invalid otherwise.
  orl::node node() const { return eventNode; }
  orl::edge edge() const { return eventEdge; }

 private:
  PropertyEventType eventType;
  orl::node eventNode;
  orl::edge eventEdge;
};

}  // namespace orl

#endif  // ORLENTA_HOST_CORE_OBSERVABLE_H
