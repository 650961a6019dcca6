// tests/property/DeclaredLayoutTest.cpp: a property's containers read through
// structs laid out exactly as the framework declares them, as the framework's
// own inline code reads them.
//
// The structs here are written from the declared fields alone, not from the
// library's headers: if a field of the container or of the property moved,
// these reads would find garbage.
#include <gtest/gtest.h>

#include <cstddef>
#include <deque>
#include <unordered_map>
#include <vector>

#include "host/core/CoordVectorProperty.h"
#include "host/core/DoubleProperty.h"
#include "types/Vector.h"

namespace {

using PointList = std::vector<orl::Coord>;

// MutableContainer<TYPE>, field by field, STORED being TYPE's stored form.
template <typename STORED>
struct DeclaredContainer {
  std::deque<STORED>* denseValues;
  std::unordered_map<unsigned int, STORED>* sparseValues;
  unsigned int lowestIndex;
  unsigned int highestIndex;
  STORED storedDefault;
  int storageState;  // Dense = 0, Sparse = 1
  unsigned int nonDefaultCount;
  double densityRatio;
  bool insideCompress;
};

// The point-list property: the host's fields, then its own four.
struct DeclaredPointListProperty : orl::VectorPropertyInterface {
  DeclaredContainer<PointList*> nodeValues;
  DeclaredContainer<PointList*> edgeValues;
  PointList nodeDefaultValue;
  PointList edgeDefaultValue;
};

template <typename STORED>
const DeclaredContainer<STORED>& declared(const void* container) {
  return *static_cast<const DeclaredContainer<STORED>*>(container);
}

PointList onePoint(float x) { return {orl::Coord(x, 0, 0)}; }

TEST(DeclaredLayout, PointListContainerReadsInBothForms) {
  orl::CoordVectorProperty p(nullptr, "viewCoords");
  p.setAllNodeValue(onePoint(9));
  p.setNodeValue(orl::node(3), onePoint(3));
  p.setNodeValue(orl::node(5), onePoint(5));
  const auto& dense = declared<PointList*>(&p.getNodeValues());
  EXPECT_EQ(0, dense.storageState);
  EXPECT_EQ(nullptr, dense.sparseValues);
  ASSERT_NE(nullptr, dense.denseValues);
  EXPECT_EQ(3u, dense.lowestIndex);
  EXPECT_EQ(5u, dense.highestIndex);
  ASSERT_EQ(3u, dense.denseValues->size());
  EXPECT_EQ(&p.getNodeValue(orl::node(3)), (*dense.denseValues)[0]);
  EXPECT_EQ(dense.storedDefault, (*dense.denseValues)[1]);  // node 4 reads the default
  EXPECT_EQ(onePoint(9), *dense.storedDefault);
  EXPECT_EQ(2u, dense.nonDefaultCount);
  EXPECT_EQ(0.25, dense.densityRatio);
  EXPECT_FALSE(dense.insideCompress);

  p.setNodeValue(orl::node(40), onePoint(40));  // range 3..40 holding 2: Sparse
  const auto& sparse = declared<PointList*>(&p.getNodeValues());
  EXPECT_EQ(1, sparse.storageState);
  EXPECT_EQ(nullptr, sparse.denseValues);
  ASSERT_NE(nullptr, sparse.sparseValues);
  ASSERT_EQ(3u, sparse.sparseValues->size());
  EXPECT_EQ(&p.getNodeValue(orl::node(40)), sparse.sparseValues->at(40));
  EXPECT_EQ(3u, sparse.lowestIndex);
  EXPECT_EQ(40u, sparse.highestIndex);
  EXPECT_EQ(3u, sparse.nonDefaultCount);
}

// Where each own field of the declared property lies, from the start of the
// host base. (offsetof on a class with a virtual table: computed by both
// compilers of the platform.)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
const size_t NODE_VALUES_AT = offsetof(DeclaredPointListProperty, nodeValues);
const size_t EDGE_VALUES_AT = offsetof(DeclaredPointListProperty, edgeValues);
const size_t NODE_DEFAULT_AT = offsetof(DeclaredPointListProperty, nodeDefaultValue);
const size_t EDGE_DEFAULT_AT = offsetof(DeclaredPointListProperty, edgeDefaultValue);
#pragma GCC diagnostic pop

// The field of type FIELD at byte offset at from the property's host base.
template <typename FIELD>
const FIELD& fieldAt(const orl::CoordVectorProperty& p, size_t at) {
  const char* base =
      reinterpret_cast<const char*>(static_cast<const orl::VectorPropertyInterface*>(&p));
  return *reinterpret_cast<const FIELD*>(base + at);
}

TEST(DeclaredLayout, PropertyFieldsFollowTheHostBase) {
  orl::CoordVectorProperty p(nullptr, "viewCoords");
  p.setAllNodeValue(onePoint(1));
  p.setAllEdgeValue(onePoint(2));
  p.setEdgeValue(orl::edge(7), onePoint(7));
  const auto& nodeValues = fieldAt<DeclaredContainer<PointList*>>(p, NODE_VALUES_AT);
  const auto& edgeValues = fieldAt<DeclaredContainer<PointList*>>(p, EDGE_VALUES_AT);
  EXPECT_EQ(static_cast<const void*>(&p.getNodeValues()), &nodeValues);
  EXPECT_EQ(static_cast<const void*>(&p.getEdgeValues()), &edgeValues);
  EXPECT_EQ(onePoint(1), fieldAt<PointList>(p, NODE_DEFAULT_AT));
  EXPECT_EQ(onePoint(2), fieldAt<PointList>(p, EDGE_DEFAULT_AT));
  EXPECT_EQ(onePoint(2), *edgeValues.storedDefault);
  ASSERT_NE(nullptr, edgeValues.denseValues);
  EXPECT_EQ(onePoint(7), *(*edgeValues.denseValues)[0]);
  EXPECT_EQ(7u, edgeValues.lowestIndex);
}

// The host's double property, whose node values the glyph reads while
// drawing: a value-held container.
TEST(DeclaredLayout, DoublePropertyContainerReads) {
  orl::DoubleProperty widths(nullptr, "viewBorderWidth");
  widths.setAllNodeValue(1.5);
  widths.setNodeValue(orl::node(2), 3.5);
  const auto& c = declared<double>(&widths.getNodeValues());
  EXPECT_EQ(0, c.storageState);
  EXPECT_EQ(1.5, c.storedDefault);
  EXPECT_EQ(2u, c.lowestIndex);
  ASSERT_NE(nullptr, c.denseValues);
  EXPECT_EQ(3.5, (*c.denseValues)[0]);
}

}  // namespace
