// host/core/Observable.cpp: two-way listener links, removed by either side.
#include "host/core/Observable.h"

#include <algorithm>

namespace orl {
namespace {
void removeOnce(std::vector<Observable*>& list, Observable* item) {
  auto it = std::find(list.begin(), list.end(), item);
  if (it != list.end()) list.erase(it);
}
}  // namespace

// Each loop edits the other side's list, not the one it walks. For an object listening to itself,
// the first loop removes it from observed before the second starts.
Observable::~Observable() {
  for (Observable* listener : listeners) removeOnce(listener->observed, this);
  for (Observable* source : observed) removeOnce(source->listeners, this);
}

void Observable::treatEvents(const std::vector<Event>& events) {
  for (const Event& event : events) treatEvent(event);
}

void Observable::treatEvent(const Event&) {}

void Observable::addListener(Observable* listener) {
  if (listener == nullptr) return;
  if (std::find(listeners.begin(), listeners.end(), listener) != listeners.end()) return;
  // Both lists must change together: the destructor finds the links to undo only through them.
  listeners.push_back(listener);
  listener->observed.push_back(this);
}

void Observable::removeListener(Observable* listener) {
  auto it = std::find(listeners.begin(), listeners.end(), listener);
  if (it == listeners.end()) return;
  listeners.erase(it);
  removeOnce(listener->observed, this);
}

void Observable::sendEvent(const Event& event) {
  if (listeners.empty()) return;
  // A copy, so that listeners may unregister while the event is delivered;
  // one removed meanwhile is skipped.
  const std::vector<Observable*> receivers = listeners;
  for (Observable* receiver : receivers) {
    // The live list decides: if the first listener removes the second, the second is not called.
    // One added meanwhile is not in the copy and first hears the next event.
    if (std::find(listeners.begin(), listeners.end(), receiver) != listeners.end())
      receiver->treatEvent(event);
  }
}

}  // namespace orl
