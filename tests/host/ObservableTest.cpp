// tests/host/ObservableTest.cpp: listener links, delivery order, and the
// property base's eight notifications as PropertyEvents.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "host/core/Observable.h"
#include "host/core/PropertyInterface.h"
#include "tests/host/CountedProperty.h"

namespace orl {
namespace {

using test::CountedProperty;
using test::EventLog;
using test::ReceivedEvent;
using Entry = EventLog::Entry;
using Type = PropertyEvent::PropertyEventType;

constexpr unsigned int NONE = 4294967295u;  // the id of an invalid element

// An Observable whose sending a test can trigger.
class Sender : public Observable {
 public:
  using Observable::hasListeners;
  using Observable::sendEvent;
};

// Counts every event, of any class, it is handed.
class Counter : public Observable {
 public:
  void treatEvent(const Event&) override { ++received; }
  int received = 0;
};

// Runs an action (once) the first time it receives an event.
class Reactor : public Observable {
 public:
  template <typename F>
  explicit Reactor(F f) : action(f) {}
  void treatEvent(const Event&) override {
    ++received;
    if (action) std::exchange(action, nullptr)();
  }
  std::function<void()> action;
  int received = 0;
};

TEST(ObservableListeners, EventsReachListenersInTheOrderTheyWereAdded) {
  Sender sender;
  std::vector<Entry> log;
  EventLog first(log), second(log), third(log);
  sender.addListener(&second);
  sender.addListener(&first);
  sender.addListener(&third);
  sender.sendEvent(PropertyEvent(sender, PropertyEvent::AFTER_SET_NODE_VALUE, node(3)));
  const ReceivedEvent expected{PropertyEvent::AFTER_SET_NODE_VALUE, 3, NONE, &sender};
  EXPECT_EQ((std::vector<Entry>{{&second, expected}, {&first, expected}, {&third, expected}}), log);
}

TEST(ObservableListeners, AddingTwiceKeepsOneLinkAndRemovingEndsDelivery) {
  Sender sender;
  Counter counter;
  sender.addListener(&counter);
  sender.addListener(&counter);
  sender.addListener(nullptr);
  EXPECT_EQ(1u, sender.countListeners());
  sender.sendEvent(Event(sender));
  EXPECT_EQ(1, counter.received);
  sender.removeListener(&counter);
  sender.removeListener(&counter);  // no longer listening: nothing happens
  EXPECT_EQ(0u, sender.countListeners());
  EXPECT_FALSE(sender.hasListeners());
  sender.sendEvent(Event(sender));
  EXPECT_EQ(1, counter.received);
}

TEST(ObservableListeners, DestroyedListenerIsUnlinked) {
  Sender sender;
  Counter kept;
  {
    Counter gone;
    sender.addListener(&gone);
    sender.addListener(&kept);
    EXPECT_EQ(2u, sender.countListeners());
  }
  EXPECT_EQ(1u, sender.countListeners());
  sender.sendEvent(Event(sender));
  EXPECT_EQ(1, kept.received);
}

TEST(ObservableListeners, DestroyedSenderIsUnlinkedFromItsListeners) {
  Counter listener;
  auto sender = std::make_unique<Sender>();
  auto other = std::make_unique<Sender>();
  sender->addListener(&listener);
  other->addListener(&listener);
  sender.reset();  // the listener must not keep a dangling link to it
  other->sendEvent(Event(*other));
  EXPECT_EQ(1, listener.received);
  other->removeListener(&listener);
  EXPECT_EQ(0u, other->countListeners());
}

TEST(ObservableListeners, ListenerMayRemoveItselfOrALaterOneDuringDelivery) {
  Sender sender;
  Counter later;
  Reactor* self = nullptr;
  Reactor removesItselfAndLater([&] {
    sender.removeListener(self);
    sender.removeListener(&later);
  });
  self = &removesItselfAndLater;
  Counter earlier;
  sender.addListener(&earlier);
  sender.addListener(&removesItselfAndLater);
  sender.addListener(&later);
  sender.sendEvent(Event(sender));
  EXPECT_EQ(1, earlier.received);
  EXPECT_EQ(1, removesItselfAndLater.received);
  EXPECT_EQ(0, later.received);  // removed before its turn: skipped
  EXPECT_EQ(1u, sender.countListeners());
}

TEST(ObservableListeners, TreatEventsHandsEachEventToTreatEvent) {
  Sender sender;
  Counter counter;
  counter.treatEvents({Event(sender), Event(sender), Event(sender)});
  EXPECT_EQ(3, counter.received);
  Observable plain;
  plain.treatEvent(Event(sender));  // the default ignores it
}

// The property base's notifications, as listeners receive them.
class PropertyNotifications : public ::testing::Test {
 protected:
  void SetUp() override {
    property.addListener(&first);
    property.addListener(&second);
  }
  std::vector<Entry> expectedPair(const ReceivedEvent& event) const {
    return {{&first, event}, {&second, event}};
  }

  CountedProperty property{nullptr, "viewCoords"};
  std::vector<Entry> log;
  EventLog first{log}, second{log};
};

struct NotificationCase {
  const char* name;
  void (*notify)(CountedProperty&);
  Type type;
  unsigned int nodeId;
  unsigned int edgeId;
};

const NotificationCase kNotificationCases[] = {
    {"BeforeSetNode", [](CountedProperty& p) { p.notifyBeforeSetNodeValue(node(4)); },
     PropertyEvent::BEFORE_SET_NODE_VALUE, 4, NONE},
    {"AfterSetNode", [](CountedProperty& p) { p.notifyAfterSetNodeValue(node(0)); },
     PropertyEvent::AFTER_SET_NODE_VALUE, 0, NONE},
    {"BeforeSetEdge", [](CountedProperty& p) { p.notifyBeforeSetEdgeValue(edge(9)); },
     PropertyEvent::BEFORE_SET_EDGE_VALUE, NONE, 9},
    {"AfterSetEdge", [](CountedProperty& p) { p.notifyAfterSetEdgeValue(edge(4294967294u)); },
     PropertyEvent::AFTER_SET_EDGE_VALUE, NONE, 4294967294u},
    {"BeforeSetAllNodes", [](CountedProperty& p) { p.notifyBeforeSetAllNodeValue(); },
     PropertyEvent::BEFORE_SET_ALL_NODE_VALUE, NONE, NONE},
    {"AfterSetAllNodes", [](CountedProperty& p) { p.notifyAfterSetAllNodeValue(); },
     PropertyEvent::AFTER_SET_ALL_NODE_VALUE, NONE, NONE},
    {"BeforeSetAllEdges", [](CountedProperty& p) { p.notifyBeforeSetAllEdgeValue(); },
     PropertyEvent::BEFORE_SET_ALL_EDGE_VALUE, NONE, NONE},
    {"AfterSetAllEdges", [](CountedProperty& p) { p.notifyAfterSetAllEdgeValue(); },
     PropertyEvent::AFTER_SET_ALL_EDGE_VALUE, NONE, NONE},
};

class EachNotification : public PropertyNotifications,
                         public ::testing::WithParamInterface<NotificationCase> {};

TEST_P(EachNotification, ReachesEveryListenerAsOnePropertyEvent) {
  const NotificationCase& c = GetParam();
  c.notify(property);
  EXPECT_EQ(expectedPair({c.type, c.nodeId, c.edgeId, &property}), log);
}

INSTANTIATE_TEST_SUITE_P(PropertyInterface, EachNotification,
                         ::testing::ValuesIn(kNotificationCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PropertyNotifications, SequenceArrivesInTheOrderSent) {
  property.notifyBeforeSetNodeValue(node(1));
  property.notifyAfterSetNodeValue(node(1));
  property.notifyBeforeSetAllEdgeValue();
  property.notifyAfterSetAllEdgeValue();
  std::vector<Entry> expected;
  for (const ReceivedEvent& event :
       {ReceivedEvent{PropertyEvent::BEFORE_SET_NODE_VALUE, 1, NONE, &property},
        ReceivedEvent{PropertyEvent::AFTER_SET_NODE_VALUE, 1, NONE, &property},
        ReceivedEvent{PropertyEvent::BEFORE_SET_ALL_EDGE_VALUE, NONE, NONE, &property},
        ReceivedEvent{PropertyEvent::AFTER_SET_ALL_EDGE_VALUE, NONE, NONE, &property}}) {
    expected.push_back({&first, event});
    expected.push_back({&second, event});
  }
  EXPECT_EQ(expected, log);
}

TEST(PropertyInterfaceFields, NewPropertyHasNoGraphAndNoCalculator) {
  CountedProperty property(nullptr, "viewCoords");
  EXPECT_EQ("viewCoords", property.getName());
  EXPECT_EQ(nullptr, property.getGraph());
  EXPECT_EQ(nullptr, property.getMetaValueCalculator());
  PropertyInterface::MetaValueCalculator calculator;
  property.setMetaValueCalculator(&calculator);
  EXPECT_EQ(&calculator, property.getMetaValueCalculator());
  property.setMetaValueCalculator(nullptr);
  EXPECT_EQ(nullptr, property.getMetaValueCalculator());
}

TEST(PropertyInterfaceFields, NotificationWithoutListenersReachesNobody) {
  CountedProperty property(nullptr, "p");
  std::vector<Entry> log;
  {
    EventLog gone(log);
    property.addListener(&gone);
  }
  property.notifyBeforeSetNodeValue(node(0));
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(0u, property.countListeners());
}

}  // namespace
}  // namespace orl
