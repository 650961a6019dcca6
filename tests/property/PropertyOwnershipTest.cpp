// tests/property/PropertyOwnershipTest.cpp: the property owns exactly one copy
// of each stored list and two of each default (its own and the container's),
// and releases every one of them.
//
// The lists here allocate through a counting allocator, so the number of live
// point buffers is the number of non-empty lists alive: a leak, a double
// release or a copy too many changes it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "host/core/Graph.h"
#include "host/core/PropertyInterface.h"
#include "property/AbstractProperty.h"
#include "types/Vector.h"

namespace orl::testsupport {
namespace {

long liveBuffers = 0;

template <class T>
struct CountingAllocator {
  typedef T value_type;
  CountingAllocator() = default;
  template <class U>
  CountingAllocator(const CountingAllocator<U>&) {}
  T* allocate(size_t n) {
    ++liveBuffers;
    return std::allocator<T>().allocate(n);
  }
  void deallocate(T* p, size_t n) {
    --liveBuffers;
    std::allocator<T>().deallocate(p, n);
  }
  template <class U>
  bool operator==(const CountingAllocator<U>&) const {
    return true;
  }
  template <class U>
  bool operator!=(const CountingAllocator<U>&) const {
    return false;
  }
};

typedef std::vector<Coord, CountingAllocator<Coord>> CountedList;

// A type descriptor over counted lists; its text form is the number of points.
struct CountedListType {
  typedef CountedList RealType;
  static std::string toString(const RealType& list) { return std::to_string(list.size()); }
  static bool fromString(RealType& list, const std::string& text) {
    list.assign(static_cast<size_t>(std::stoul(text)), Coord());
    return true;
  }
};

class CountedListProperty
    : public AbstractProperty<CountedListType, CountedListType, PropertyInterface> {
 public:
  CountedListProperty(Graph* graph, const std::string& name) : AbstractProperty(graph, name) {}
  PropertyInterface* clonePrototype(Graph* graph, const std::string& name) const override {
    return new CountedListProperty(graph, name);
  }
  const std::string& getTypename() const override {
    static const std::string TYPENAME = "countedlist";
    return TYPENAME;
  }
};

CountedList points(size_t n) { return CountedList(n, Coord(1, 2, 3)); }

class PropertyOwnership : public ::testing::Test {
 protected:
  void SetUp() override {
    graph.reset(newGraph());
    for (int i = 0; i < 3; ++i) graph->addNode();
    graph->addEdge(node(0), node(1));
    ASSERT_EQ(liveBuffers, 0);
  }
  void TearDown() override { EXPECT_EQ(liveBuffers, 0) << "point buffers left behind"; }

  std::unique_ptr<Graph> graph;
};

TEST_F(PropertyOwnership, NewPropertyHoldsNoBuffer) {
  CountedListProperty p(graph.get(), "p");
  EXPECT_EQ(liveBuffers, 0);
}

TEST_F(PropertyOwnership, WritesKeepOneCopyPerStoredValueAndTwoPerDefault) {
  auto p = std::make_unique<CountedListProperty>(graph.get(), "p");
  p->setAllNodeValue(points(1));
  EXPECT_EQ(liveBuffers, 2);  // the property's default and the container's
  p->setNodeValue(node(0), points(2));
  p->setNodeValue(node(7), points(3));
  EXPECT_EQ(liveBuffers, 4);
  p->setNodeValue(node(0), points(4));  // replaces, does not add
  EXPECT_EQ(liveBuffers, 4);
  p->erase(node(0));
  EXPECT_EQ(liveBuffers, 3);
  p->setNodeValue(node(7), points(1));  // equal to the default: released
  EXPECT_EQ(liveBuffers, 2);
  p->setEdgeValue(edge(0), points(2));
  EXPECT_EQ(liveBuffers, 3);
  p->setAllEdgeValue(points(5));
  EXPECT_EQ(liveBuffers, 4);  // edge copy released, two edge defaults
  p.reset();
  EXPECT_EQ(liveBuffers, 0);
}

TEST_F(PropertyOwnership, GraphWalkStoresOneCopyPerElementAndNoMore) {
  auto p = std::make_unique<CountedListProperty>(graph.get(), "p");
  p->setValueToGraphNodes(points(2), graph.get());
  EXPECT_EQ(liveBuffers, 3);
  p->setAllNodeValue(CountedList());
  EXPECT_EQ(liveBuffers, 0);
}

TEST_F(PropertyOwnership, DefaultChangeStoresTheOldDefaultOncePerHolder) {
  auto p = std::make_unique<CountedListProperty>(graph.get(), "p");
  p->setAllNodeValue(points(1));
  p->setNodeValue(node(2), points(2));
  ASSERT_EQ(liveBuffers, 3);
  p->setNodeDefaultValue(points(2));
  // Nodes 0 and 1 store the old default; node 2 gave its copy up.
  EXPECT_EQ(liveBuffers, 4);
  p->setNodeDefaultValue(points(1));
  // Node 2 reads the old default (2 points): stored; nodes 0, 1 released.
  EXPECT_EQ(liveBuffers, 3);
  p.reset();
  EXPECT_EQ(liveBuffers, 0);
}

TEST_F(PropertyOwnership, ElementCopyAddsOneCopy) {
  CountedListProperty source(graph.get(), "source");
  CountedListProperty target(graph.get(), "target");
  source.setNodeValue(node(1), points(3));
  ASSERT_EQ(liveBuffers, 1);
  EXPECT_TRUE(target.copy(node(0), node(1), &source, true));
  EXPECT_EQ(liveBuffers, 2);
  EXPECT_TRUE(target.copy(node(0), node(0), &target, true));
  EXPECT_EQ(liveBuffers, 2);
}

}  // namespace
}  // namespace orl::testsupport
