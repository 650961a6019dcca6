// tests/host/PropertyVirtualTableTest.cpp: the property bases declare their
// virtual operations in the slots derived properties keep and extend.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/core/PropertyInterface.h"
#include "host/core/VectorPropertyInterface.h"
#include "tests/support/VirtualSlot.h"

namespace orl {
namespace {

using test::virtualSlot;
using P = PropertyInterface;
using V = VectorPropertyInterface;

struct Slot {
  const char* operation;
  long slot;
};

// Slots 0 and 1 are the two destructors.
std::vector<Slot> propertySlots() {
  return {
      {"treatEvents", virtualSlot(&P::treatEvents)},
      {"treatEvent", virtualSlot(&P::treatEvent)},
      {"erase(node)", virtualSlot(static_cast<void (P::*)(const node)>(&P::erase))},
      {"erase(edge)", virtualSlot(static_cast<void (P::*)(const edge)>(&P::erase))},
      {"copy(node, ...)",
       virtualSlot(static_cast<bool (P::*)(const node, const node, P*, bool)>(&P::copy))},
      {"copy(edge, ...)",
       virtualSlot(static_cast<bool (P::*)(const edge, const edge, P*, bool)>(&P::copy))},
      {"copy(property)", virtualSlot(static_cast<void (P::*)(P*)>(&P::copy))},
      {"clonePrototype", virtualSlot(&P::clonePrototype)},
      {"getTypename", virtualSlot(&P::getTypename)},
      {"getNodeStringValue", virtualSlot(&P::getNodeStringValue)},
      {"getEdgeStringValue", virtualSlot(&P::getEdgeStringValue)},
      {"setNodeStringValue", virtualSlot(&P::setNodeStringValue)},
      {"setEdgeStringValue", virtualSlot(&P::setEdgeStringValue)},
      {"getNodeDefaultStringValue", virtualSlot(&P::getNodeDefaultStringValue)},
      {"getEdgeDefaultStringValue", virtualSlot(&P::getEdgeDefaultStringValue)},
      {"setNodeDefaultStringValue", virtualSlot(&P::setNodeDefaultStringValue)},
      {"setAllNodeStringValue(text)",
       virtualSlot(static_cast<bool (P::*)(const std::string&)>(&P::setAllNodeStringValue))},
      {"setAllNodeStringValue(text, graph)",
       virtualSlot(
           static_cast<bool (P::*)(const std::string&, const Graph*)>(&P::setAllNodeStringValue))},
      {"setStringValueToGraphNodes", virtualSlot(&P::setStringValueToGraphNodes)},
      {"setEdgeDefaultStringValue", virtualSlot(&P::setEdgeDefaultStringValue)},
      {"setAllEdgeStringValue(text)",
       virtualSlot(static_cast<bool (P::*)(const std::string&)>(&P::setAllEdgeStringValue))},
      {"setAllEdgeStringValue(text, graph)",
       virtualSlot(
           static_cast<bool (P::*)(const std::string&, const Graph*)>(&P::setAllEdgeStringValue))},
      {"setStringValueToGraphEdges", virtualSlot(&P::setStringValueToGraphEdges)},
      {"getNodeDefaultDataMemValue", virtualSlot(&P::getNodeDefaultDataMemValue)},
      {"getEdgeDefaultDataMemValue", virtualSlot(&P::getEdgeDefaultDataMemValue)},
      {"setAllNodeDataMemValue", virtualSlot(&P::setAllNodeDataMemValue)},
      {"setAllEdgeDataMemValue", virtualSlot(&P::setAllEdgeDataMemValue)},
      {"getNodeDataMemValue", virtualSlot(&P::getNodeDataMemValue)},
      {"getEdgeDataMemValue", virtualSlot(&P::getEdgeDataMemValue)},
      {"getNonDefaultDataMemValue(node)",
       virtualSlot(static_cast<DataMem* (P::*)(const node) const>(&P::getNonDefaultDataMemValue))},
      {"getNonDefaultDataMemValue(edge)",
       virtualSlot(static_cast<DataMem* (P::*)(const edge) const>(&P::getNonDefaultDataMemValue))},
      {"setNodeDataMemValue", virtualSlot(&P::setNodeDataMemValue)},
      {"setEdgeDataMemValue", virtualSlot(&P::setEdgeDataMemValue)},
      {"getNonDefaultValuatedNodes", virtualSlot(&P::getNonDefaultValuatedNodes)},
      {"hasNonDefaultValuatedNodes", virtualSlot(&P::hasNonDefaultValuatedNodes)},
      {"numberOfNonDefaultValuatedNodes", virtualSlot(&P::numberOfNonDefaultValuatedNodes)},
      {"getNonDefaultValuatedEdges", virtualSlot(&P::getNonDefaultValuatedEdges)},
      {"hasNonDefaultValuatedEdges", virtualSlot(&P::hasNonDefaultValuatedEdges)},
      {"numberOfNonDefaultValuatedEdges", virtualSlot(&P::numberOfNonDefaultValuatedEdges)},
      {"nodeValueSize", virtualSlot(&P::nodeValueSize)},
      {"writeNodeDefaultValue", virtualSlot(&P::writeNodeDefaultValue)},
      {"writeNodeValue", virtualSlot(&P::writeNodeValue)},
      {"readNodeDefaultValue", virtualSlot(&P::readNodeDefaultValue)},
      {"readNodeValue", virtualSlot(&P::readNodeValue)},
      {"edgeValueSize", virtualSlot(&P::edgeValueSize)},
      {"writeEdgeDefaultValue", virtualSlot(&P::writeEdgeDefaultValue)},
      {"writeEdgeValue", virtualSlot(&P::writeEdgeValue)},
      {"readEdgeDefaultValue", virtualSlot(&P::readEdgeDefaultValue)},
      {"readEdgeValue", virtualSlot(&P::readEdgeValue)},
      {"computeMetaValue(node, ...)",
       virtualSlot(static_cast<void (P::*)(node, Graph*, Graph*)>(&P::computeMetaValue))},
      {"computeMetaValue(edge, ...)",
       virtualSlot(static_cast<void (P::*)(edge, Iterator<edge>*, Graph*)>(&P::computeMetaValue))},
      {"setMetaValueCalculator", virtualSlot(&P::setMetaValueCalculator)},
      {"compare(node, node)",
       virtualSlot(static_cast<int (P::*)(const node, const node) const>(&P::compare))},
      {"compare(edge, edge)",
       virtualSlot(static_cast<int (P::*)(const edge, const edge) const>(&P::compare))},
      // The list-valued properties' interface appends its five.
      {"setNodeStringValueAsVector", virtualSlot(&V::setNodeStringValueAsVector)},
      {"setEdgeStringValueAsVector", virtualSlot(&V::setEdgeStringValueAsVector)},
      {"nodeVectorSize", virtualSlot(&V::nodeVectorSize)},
      {"edgeVectorSize", virtualSlot(&V::edgeVectorSize)},
      {"getElementTypename", virtualSlot(&V::getElementTypename)},
  };
}

TEST(PropertyVirtualTable, OperationsFollowEachOtherInTheTablesOrder) {
  const std::vector<Slot> slots = propertySlots();
  for (size_t i = 0; i < slots.size(); ++i)
    EXPECT_EQ(static_cast<long>(i) + 2, slots[i].slot) << slots[i].operation;
}

TEST(PropertyVirtualTable, AccessorsAreNotVirtual) {
  EXPECT_EQ(-1, virtualSlot(&P::getName));
  EXPECT_EQ(-1, virtualSlot(&P::getGraph));
  EXPECT_EQ(-1, virtualSlot(&P::getMetaValueCalculator));
}

}  // namespace
}  // namespace orl
