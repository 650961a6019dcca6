// tests/failure/AllocationFailureTest.cpp: nothing is lost when an
// allocation fails.
//
// Every operation of the tables below is run once for each k = 1, 2, ...
// with the k-th allocation failing, on a fresh subject, until it runs
// through without reaching k. After each failure: every invariant of the
// container holds, the property's two copies of each default agree, every
// element reads either what it read before or what it reads after the same
// operation run without failure (a twin subject is the model) or the
// current default, the subject stays usable, and operations that promise to
// leave everything unchanged on failure (the stream reads) did so.
#include <gtest/gtest.h>

#include <memory>
#include <new>
#include <sstream>
#include <string>
#include <vector>

#include "host/core/CoordVectorProperty.h"
#include "host/core/Graph.h"
#include "storage/MutableContainer.h"
#include "tests/failure/FailingAllocator.h"
#include "tests/support/ContainerTestAccess.h"
#include "types/Vector.h"

namespace {

using PointList = std::vector<orl::Coord>;
using Container = orl::MutableContainer<PointList>;
using Access = orl::MutableContainerTestAccess<PointList>;
using failuretest::FailAtAllocation;

PointList listOf(unsigned int id, unsigned int points = 2) {
  PointList list;
  for (unsigned int k = 0; k < points; ++k) list.push_back(orl::Coord(float(id), float(k), 1.f));
  return list;
}

// The ids whose values are compared: the covered ranges of the cases, their
// edges, and ids outside every range.
const std::vector<unsigned int> PROBES = {0,  1,  2,  3,   4,   5,    6,    7,    8,
                                          9,  10, 11, 14,  15,  16,   19,   20,   21,
                                          40, 41, 99, 500, 999, 1000, 1001, 4242, 4294967294u};
const unsigned int SPARE_ID = 4242;  // written after a failure to show the subject works

// The longest sweep any case needs, by far; reaching it means the operation
// never stopped allocating.
const long MAX_K = 100000;

// ---- The container.

struct ContainerCase {
  const char* name;
  void (*prepare)(Container&);
  void (*operation)(Container&);
};

void denseZeroToFive(Container& c) {
  for (unsigned int id = 0; id <= 5; ++id) c.set(id, listOf(id));
}
void denseTenToFifteen(Container& c) {
  for (unsigned int id = 10; id <= 15; ++id) c.set(id, listOf(id));
}
void denseZeroToFifteen(Container& c) {
  for (unsigned int id = 0; id <= 15; ++id) c.set(id, listOf(id));
}
// Ids 0 and 10 make it Sparse; 1, 2 and 3 keep it so (the next one converts).
void sparseNearTheSwitch(Container& c) {
  for (unsigned int id : {0u, 10u, 1u, 2u, 3u}) c.set(id, listOf(id));
}
void sparseWide(Container& c) {
  for (unsigned int id : {0u, 40u, 1000u}) c.set(id, listOf(id));
}

const ContainerCase CONTAINER_CASES[] = {
    {"set growing the Dense queue at the back", denseZeroToFive,
     [](Container& c) { c.set(9, listOf(99)); }},
    {"set growing the Dense queue at the front", denseTenToFifteen,
     [](Container& c) { c.set(2, listOf(99)); }},
    {"set replacing an own Dense value", denseZeroToFive,
     [](Container& c) { c.set(3, listOf(99, 40)); }},
    {"set of the value an element holds", denseZeroToFive,
     [](Container& c) { c.set(1, c.get(4)); }},
    {"Dense to Sparse switch", denseZeroToFifteen, [](Container& c) { c.set(1000, listOf(99)); }},
    {"Sparse to Dense switch", sparseNearTheSwitch, [](Container& c) { c.set(4, listOf(99)); }},
    {"set inserting into the Sparse map", sparseWide, [](Container& c) { c.set(20, listOf(99)); }},
    {"set replacing a Sparse value", sparseWide, [](Container& c) { c.set(40, listOf(99, 30)); }},
    {"setAll from the Dense form", denseZeroToFive, [](Container& c) { c.setAll(listOf(77, 50)); }},
    {"setAll from the Sparse form", sparseWide, [](Container& c) { c.setAll(listOf(77, 50)); }},
    {"setAll with a stored value", sparseWide, [](Container& c) { c.setAll(c.get(40)); }},
    {"replaceDefault in the Dense form", denseZeroToFive,
     [](Container& c) { c.replaceDefault(listOf(77, 50)); }},
    {"replaceDefault in the Sparse form", sparseWide,
     [](Container& c) { c.replaceDefault(listOf(77, 50)); }},
};

std::vector<PointList> readProbes(const Container& c) {
  std::vector<PointList> values;
  for (unsigned int id : PROBES) values.push_back(c.get(id));
  return values;
}

class ContainerAllocationFailure : public ::testing::TestWithParam<ContainerCase> {};

TEST_P(ContainerAllocationFailure, EveryFailureLeavesAWorkingContainer) {
  const ContainerCase& test = GetParam();
  Container model;
  test.prepare(model);
  test.operation(model);
  const std::vector<PointList> after = readProbes(model);
  long k = 1;
  for (; k < MAX_K; ++k) {
    SCOPED_TRACE("allocation " + std::to_string(k) + " fails");
    Container subject;
    test.prepare(subject);
    const std::vector<PointList> before = readProbes(subject);
    bool threw = false;
    bool fired = false;
    {
      FailAtAllocation failure(k);
      try {
        test.operation(subject);
      } catch (const std::bad_alloc&) {
        threw = true;
      }
      fired = failure.fired();
    }
    ASSERT_EQ(fired, threw) << "a failed allocation must propagate, and only then";
    ASSERT_EQ("", Access::brokenInvariant(subject));
    const std::vector<PointList> now = readProbes(subject);
    for (size_t p = 0; p < PROBES.size(); ++p) {
      if (!threw) {
        EXPECT_EQ(after[p], now[p]) << "id " << PROBES[p];
      } else {
        EXPECT_TRUE(now[p] == before[p] || now[p] == after[p])
            << "id " << PROBES[p] << " reads a value it was never given";
      }
    }
    if (!threw) break;
    subject.set(SPARE_ID, listOf(SPARE_ID, 3));
    EXPECT_EQ(listOf(SPARE_ID, 3), subject.get(SPARE_ID));
    EXPECT_EQ("", Access::brokenInvariant(subject));
  }
  EXPECT_LT(k, MAX_K);
}

INSTANTIATE_TEST_SUITE_P(Operations, ContainerAllocationFailure,
                         ::testing::ValuesIn(CONTAINER_CASES), [](const auto& info) {
                           std::string name = info.param.name;
                           for (char& ch : name)
                             if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           return name;
                         });

// ---- The point-list property.

// A graph of nodes 0 to 20, and a property with values on some of them.
struct PropertySubject {
  PropertySubject() : graph(orl::newGraph()), property(graph.get(), "viewCoords") {
    for (int i = 0; i <= 20; ++i) graph->addNode();
    property.setAllNodeValue(listOf(50, 1));
    for (unsigned int id : {2u, 3u, 7u}) property.setNodeValue(orl::node(id), listOf(id));
    property.setNodeValue(orl::node(9), listOf(60, 4));  // the default-to-be, stored
  }
  std::unique_ptr<orl::Graph> graph;
  orl::CoordVectorProperty property;
};

struct PropertyCase {
  const char* name;
  // When true, a failure must leave every value and both defaults as before.
  bool unchangedOnFailure;
  void (*operation)(orl::CoordVectorProperty&);
};

// The raw form of list, made before any allocation is made to fail (a
// stream that runs out of memory while writing only sets its badbit).
std::string rawListOf(const PointList& list) {
  std::ostringstream out;
  orl::CoordVectorProperty scratch(nullptr, "scratch");
  scratch.setAllNodeValue(list);
  scratch.writeNodeDefaultValue(out);
  return out.str();
}
const std::string RAW_NODE_VALUE = rawListOf(listOf(33, 5));
const std::string RAW_DEFAULT = rawListOf(listOf(44, 6));

const PropertyCase PROPERTY_CASES[] = {
    {"setNodeValue", false,
     [](orl::CoordVectorProperty& p) { p.setNodeValue(orl::node(12), listOf(12)); }},
    {"setAllNodeValue", false,
     [](orl::CoordVectorProperty& p) { p.setAllNodeValue(listOf(80, 3)); }},
    {"setAllNodeValue with a stored value", false,
     [](orl::CoordVectorProperty& p) { p.setAllNodeValue(p.getNodeValue(orl::node(3))); }},
    {"setNodeDefaultValue", false,
     [](orl::CoordVectorProperty& p) { p.setNodeDefaultValue(listOf(60, 4)); }},
    {"setNodeStringValue", false,
     [](orl::CoordVectorProperty& p) {
       EXPECT_TRUE(p.setNodeStringValue(orl::node(5), "((1,2,3), (4,5,6))"));
     }},
    {"setNodeDefaultStringValue", false,
     [](orl::CoordVectorProperty& p) { EXPECT_TRUE(p.setNodeDefaultStringValue("((9,9,9))")); }},
    {"setAllNodeStringValue", false,
     [](orl::CoordVectorProperty& p) { EXPECT_TRUE(p.setAllNodeStringValue("((8,8,8))")); }},
    {"readNodeValue", true,
     [](orl::CoordVectorProperty& p) {
       std::istringstream in(RAW_NODE_VALUE);
       EXPECT_TRUE(p.readNodeValue(in, orl::node(4)));
     }},
    {"readNodeValue replacing a value", true,
     [](orl::CoordVectorProperty& p) {
       std::istringstream in(RAW_NODE_VALUE);
       EXPECT_TRUE(p.readNodeValue(in, orl::node(3)));
     }},
    {"readNodeDefaultValue", true,
     [](orl::CoordVectorProperty& p) {
       std::istringstream in(RAW_DEFAULT);
       EXPECT_TRUE(p.readNodeDefaultValue(in));
     }},
};

struct PropertyState {
  std::vector<PointList> values;
  PointList nodeDefault;
  PointList containerDefault;
  unsigned int stored;
};

PropertyState stateOf(const orl::CoordVectorProperty& p) {
  PropertyState state;
  for (unsigned int id : PROBES) state.values.push_back(p.getNodeValue(orl::node(id)));
  state.nodeDefault = p.getNodeDefaultValue();
  state.containerDefault = Access::defaultValue(p.getNodeValues());
  state.stored = p.getNodeValues().countNonDefault();
  return state;
}

class PropertyAllocationFailure : public ::testing::TestWithParam<PropertyCase> {};

TEST_P(PropertyAllocationFailure, EveryFailureLeavesAConsistentProperty) {
  const PropertyCase& test = GetParam();
  std::vector<PointList> after;
  {
    PropertySubject model;
    test.operation(model.property);
    after = stateOf(model.property).values;
  }
  long k = 1;
  for (; k < MAX_K; ++k) {
    SCOPED_TRACE("allocation " + std::to_string(k) + " fails");
    PropertySubject subject;
    orl::CoordVectorProperty& p = subject.property;
    const PropertyState before = stateOf(p);
    bool threw = false;
    bool fired = false;
    {
      FailAtAllocation failure(k);
      try {
        test.operation(p);
      } catch (const std::bad_alloc&) {
        threw = true;
      }
      fired = failure.fired();
    }
    ASSERT_EQ(fired, threw) << "a failed allocation must propagate, and only then";
    const PropertyState now = stateOf(p);
    ASSERT_EQ("", Access::brokenInvariant(p.getNodeValues()));
    EXPECT_EQ(now.nodeDefault, now.containerDefault) << "the two copies of the default disagree";
    for (size_t i = 0; i < PROBES.size(); ++i) {
      if (!threw)
        EXPECT_EQ(after[i], now.values[i]) << "node " << PROBES[i];
      else if (test.unchangedOnFailure)
        EXPECT_EQ(before.values[i], now.values[i]) << "node " << PROBES[i];
      else  // a default change stopped half-way leaves some elements on the new default
        EXPECT_TRUE(now.values[i] == before.values[i] || now.values[i] == after[i] ||
                    now.values[i] == now.nodeDefault)
            << "node " << PROBES[i] << " reads a value it was never given";
    }
    if (!threw) break;
    if (test.unchangedOnFailure) {
      EXPECT_EQ(before.nodeDefault, now.nodeDefault);
      EXPECT_EQ(before.stored, now.stored);
    }
    p.setNodeValue(orl::node(SPARE_ID), listOf(SPARE_ID, 3));
    EXPECT_EQ(listOf(SPARE_ID, 3), p.getNodeValue(orl::node(SPARE_ID)));
  }
  EXPECT_LT(k, MAX_K);
}

INSTANTIATE_TEST_SUITE_P(Operations, PropertyAllocationFailure, ::testing::ValuesIn(PROPERTY_CASES),
                         [](const auto& info) {
                           std::string name = info.param.name;
                           for (char& ch : name)
                             if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           return name;
                         });

}  // namespace
