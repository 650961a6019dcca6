// tests/support/RecordingListener.h: a listener that records property notifications.
//
// RecordingListener is an Observable that keeps, for each PropertyEvent it
// receives, the notification's type and element id (the node's id for node
// notifications, the edge's for edge ones, the invalid id for set-all ones)
// and who sent it. Other events are counted apart. The helpers nodeSet(),
// edgeSet(), allNodes() and allEdges() build the before/after pair that one
// write is expected to send, so a test compares the whole sequence at once:
//   EXPECT_EQ(listener.events, concat({nodeSet(3), allEdges()}));
// Attach with property.addListener(&listener); either side may be destroyed
// first. Header-only.
#ifndef ORLENTA_TESTS_SUPPORT_RECORDINGLISTENER_H
#define ORLENTA_TESTS_SUPPORT_RECORDINGLISTENER_H

#include <climits>
#include <initializer_list>
#include <ostream>
#include <vector>

#include "host/core/Observable.h"

namespace orl::testsupport {

struct RecordedEvent {
  PropertyEvent::PropertyEventType type;
  unsigned int id;  // node or edge id; UINT_MAX for set-all notifications

  bool operator==(const RecordedEvent& other) const { return type == other.type && id == other.id; }
  bool operator!=(const RecordedEvent& other) const { return !(*this == other); }
};

inline const char* eventTypeName(PropertyEvent::PropertyEventType type) {
  switch (type) {
    case PropertyEvent::BEFORE_SET_NODE_VALUE:
      return "BEFORE_SET_NODE_VALUE";
    case PropertyEvent::AFTER_SET_NODE_VALUE:
      return "AFTER_SET_NODE_VALUE";
    case PropertyEvent::BEFORE_SET_ALL_NODE_VALUE:
      return "BEFORE_SET_ALL_NODE_VALUE";
    case PropertyEvent::AFTER_SET_ALL_NODE_VALUE:
      return "AFTER_SET_ALL_NODE_VALUE";
    case PropertyEvent::BEFORE_SET_EDGE_VALUE:
      return "BEFORE_SET_EDGE_VALUE";
    case PropertyEvent::AFTER_SET_EDGE_VALUE:
      return "AFTER_SET_EDGE_VALUE";
    case PropertyEvent::BEFORE_SET_ALL_EDGE_VALUE:
      return "BEFORE_SET_ALL_EDGE_VALUE";
    case PropertyEvent::AFTER_SET_ALL_EDGE_VALUE:
      return "AFTER_SET_ALL_EDGE_VALUE";
  }
  return "unknown event type";
}

// So that a failing comparison prints "BEFORE_SET_NODE_VALUE(3)".
inline void PrintTo(const RecordedEvent& e, std::ostream* out) {
  *out << eventTypeName(e.type);
  if (e.id != UINT_MAX) *out << '(' << e.id << ')';
}

typedef std::vector<RecordedEvent> EventList;

// The pair one write sends.
inline EventList nodeSet(unsigned int id) {
  return {{PropertyEvent::BEFORE_SET_NODE_VALUE, id}, {PropertyEvent::AFTER_SET_NODE_VALUE, id}};
}
inline EventList edgeSet(unsigned int id) {
  return {{PropertyEvent::BEFORE_SET_EDGE_VALUE, id}, {PropertyEvent::AFTER_SET_EDGE_VALUE, id}};
}
inline EventList allNodes() {
  return {{PropertyEvent::BEFORE_SET_ALL_NODE_VALUE, UINT_MAX},
          {PropertyEvent::AFTER_SET_ALL_NODE_VALUE, UINT_MAX}};
}
inline EventList allEdges() {
  return {{PropertyEvent::BEFORE_SET_ALL_EDGE_VALUE, UINT_MAX},
          {PropertyEvent::AFTER_SET_ALL_EDGE_VALUE, UINT_MAX}};
}
inline EventList concat(std::initializer_list<EventList> parts) {
  EventList all;
  for (const EventList& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

class RecordingListener : public Observable {
 public:
  void treatEvent(const Event& event) override {
    const PropertyEvent* pe = dynamic_cast<const PropertyEvent*>(&event);
    if (pe == nullptr) {
      ++otherEvents;
      return;
    }
    senders.push_back(pe->sender());
    events.push_back({pe->type(), idOf(*pe)});
  }

  void clear() {
    events.clear();
    senders.clear();
    otherEvents = 0;
  }

  EventList events;                        // in arrival order
  std::vector<const Observable*> senders;  // sender of each recorded event
  unsigned int otherEvents = 0;            // events that were not PropertyEvents

 private:
  static unsigned int idOf(const PropertyEvent& e) {
    switch (e.type()) {
      case PropertyEvent::BEFORE_SET_NODE_VALUE:
      case PropertyEvent::AFTER_SET_NODE_VALUE:
        return e.node().id;
      case PropertyEvent::BEFORE_SET_EDGE_VALUE:
      case PropertyEvent::AFTER_SET_EDGE_VALUE:
        return e.edge().id;
      default:
        return UINT_MAX;
    }
  }
};

}  // namespace orl::testsupport

#endif  // ORLENTA_TESTS_SUPPORT_RECORDINGLISTENER_H
