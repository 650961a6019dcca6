// host/core/PropertyInterface.cpp: the property base and its notifications.
#include "host/core/PropertyInterface.h"

namespace orl {

// A new property starts with no graph, no calculator and an empty name. The notify methods store
// no value themselves; they only announce a change, so code that sets one calls the before method,
// then writes, then calls the after method.
PropertyInterface::PropertyInterface() : graph(nullptr), metaValueCalculator(nullptr) {}

PropertyInterface::~PropertyInterface() {}

// Testing for listeners first avoids building an event that nobody would receive.
void PropertyInterface::notifyBeforeSetNodeValue(const node n) {
  if (hasListeners()) sendEvent(PropertyEvent(*this, PropertyEvent::BEFORE_SET_NODE_VALUE, n));
}
void PropertyInterface::notifyAfterSetNodeValue(const node n) {
  if (hasListeners()) sendEvent(PropertyEvent(*this, PropertyEvent::AFTER_SET_NODE_VALUE, n));
}
// The default node() fills the node parameter, which comes before the edge one.
void PropertyInterface::notifyBeforeSetEdgeValue(const edge e) {
  if (hasListeners())
    sendEvent(PropertyEvent(*this, PropertyEvent::BEFORE_SET_EDGE_VALUE, node(), e));
}
void PropertyInterface::notifyAfterSetEdgeValue(const edge e) {
  if (hasListeners())
    sendEvent(PropertyEvent(*this, PropertyEvent::AFTER_SET_EDGE_VALUE, node(), e));
}
// No element is passed, as the event type alone says that all nodes are concerned.
void PropertyInterface::notifyBeforeSetAllNodeValue() {
  if (hasListeners()) sendEvent(PropertyEvent(*this, PropertyEvent::BEFORE_SET_ALL_NODE_VALUE));
}
void PropertyInterface::notifyAfterSetAllNodeValue() {
  if (hasListeners()) sendEvent(PropertyEvent(*this, PropertyEvent::AFTER_SET_ALL_NODE_VALUE));
}
void PropertyInterface::notifyBeforeSetAllEdgeValue() {
  if (hasListeners()) sendEvent(PropertyEvent(*this, PropertyEvent::BEFORE_SET_ALL_EDGE_VALUE));
}
void PropertyInterface::notifyAfterSetAllEdgeValue() {
  if (hasListeners()) sendEvent(PropertyEvent(*this, PropertyEvent::AFTER_SET_ALL_EDGE_VALUE));
}

}  // namespace orl
