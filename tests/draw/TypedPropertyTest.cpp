// tests/draw/TypedPropertyTest.cpp: a graph's property by name and class, created when missing.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "host/core/CoordVectorProperty.h"
#include "host/core/DoubleProperty.h"
#include "host/core/Graph.h"
#include "host/core/StringProperty.h"
#include "plugin/TypedProperty.h"
#include "tests/draw/RecordingGraph.h"

namespace orl {
namespace {

using Names = std::vector<std::string>;

// A root graph and one subgraph share the node n, so a test can look a name up from either level.
// getTypedProperty is called on the root, on sub, or through a RecordingGraph around the root, and
// the outcome is checked against the graph's own list of local names.
class TypedProperty : public ::testing::Test {
 protected:
  void SetUp() override {
    root.reset(newGraph());
    n = root->addNode();
    sub = root->addSubGraph();
    // Passes the root's existing node, so n stands for the same element in both graphs.
    sub->addNode(n);
  }

  std::unique_ptr<Graph> root;
  Graph* sub = nullptr;
  node n;
};

TEST_F(TypedProperty, LocalPropertyOfTheClassIsReturnedUnchanged) {
  DoubleProperty* widths = root->getLocalProperty<DoubleProperty>("viewBorderWidth");
  widths->setNodeValue(n, 3.5);
  // Pointer equality shows that no second property was made. The 3.5 set before the lookup shows
  // that the existing one was not reset either.
  EXPECT_EQ(widths, getTypedProperty<DoubleProperty>(root.get(), "viewBorderWidth"));
  EXPECT_EQ(3.5, widths->getNodeValue(n));
  EXPECT_EQ(Names{"viewBorderWidth"}, root->localPropertyNames());
}

TEST_F(TypedProperty, PropertyOfAnotherClassGivesNullAndStays) {
  StringProperty* texts = root->getLocalProperty<StringProperty>("viewBorderWidth");
  texts->setNodeValue(n, "wide");
  // A name taken by another class gives null rather than a cast pointer. The checks below show
  // that the string property was neither replaced nor cleared.
  EXPECT_EQ(nullptr, getTypedProperty<DoubleProperty>(root.get(), "viewBorderWidth"));
  EXPECT_EQ(texts, root->findProperty("viewBorderWidth"));
  EXPECT_EQ("wide", texts->getNodeValue(n));
  EXPECT_EQ(Names{"viewBorderWidth"}, root->localPropertyNames());
}

TEST_F(TypedProperty, MissingPropertyIsMadeAndAttachedOnce) {
  DoubleProperty* made = getTypedProperty<DoubleProperty>(root.get(), "viewBorderWidth");
  ASSERT_NE(nullptr, made);
  // typeid of the dereferenced pointer gives the class of the object itself, so a subclass of
  // DoubleProperty would fail here.
  EXPECT_EQ(typeid(DoubleProperty), typeid(*made));
  EXPECT_EQ("viewBorderWidth", made->getName());
  EXPECT_EQ(root.get(), made->getGraph());
  EXPECT_EQ(made, root->findProperty("viewBorderWidth"));
  EXPECT_EQ(0, made->getNodeValue(n));  // the host's double default
  // The second lookup finds the property made by the first, so the name is still listed once.
  EXPECT_EQ(made, getTypedProperty<DoubleProperty>(root.get(), "viewBorderWidth"));
  EXPECT_EQ(Names{"viewBorderWidth"}, root->localPropertyNames());
}

TEST_F(TypedProperty, MissingPointListIsAPointListProperty) {
  CoordVectorProperty* made = getTypedProperty<CoordVectorProperty>(root.get(), "viewCoords");
  ASSERT_NE(nullptr, made);
  EXPECT_EQ(typeid(CoordVectorProperty), typeid(*made));
  EXPECT_EQ(made, root->findProperty("viewCoords"));
  EXPECT_TRUE(made->getNodeValue(n).empty());
}

TEST_F(TypedProperty, AncestorsPropertyIsFoundAndNothingIsMadeBelow) {
  DoubleProperty* widths = root->getLocalProperty<DoubleProperty>("viewBorderWidth");
  EXPECT_EQ(widths, getTypedProperty<DoubleProperty>(sub, "viewBorderWidth"));
  // A hit on the ancestor ends the lookup; a property made on sub would show up in this list.
  EXPECT_TRUE(sub->localPropertyNames().empty());
}

TEST_F(TypedProperty, AncestorsPropertyOfAnotherClassGivesNullAndNothingIsMadeBelow) {
  root->getLocalProperty<StringProperty>("viewCoords");
  // The root's property has the wrong class, and that too ends the lookup: null comes back instead
  // of a new point list on sub.
  EXPECT_EQ(nullptr, getTypedProperty<CoordVectorProperty>(sub, "viewCoords"));
  EXPECT_TRUE(sub->localPropertyNames().empty());
}

TEST_F(TypedProperty, MissingOnASubGraphIsMadeThereNotOnTheRoot) {
  DoubleProperty* made = getTypedProperty<DoubleProperty>(sub, "viewBorderWidth");
  ASSERT_NE(nullptr, made);
  EXPECT_EQ(sub, made->getGraph());
  EXPECT_EQ(Names{"viewBorderWidth"}, sub->localPropertyNames());
  EXPECT_FALSE(root->hasProperty("viewBorderWidth"));
}

TEST_F(TypedProperty, LookupOrderOnAnExistingProperty) {
  root->getLocalProperty<DoubleProperty>("viewBorderWidth");
  testsupport::RecordingGraph graph(root.get());
  getTypedProperty<DoubleProperty>(&graph, "viewBorderWidth");
  // A yes from hasProperty leads straight to findProperty, without the local test or an attach.
  EXPECT_EQ((Names{"hasProperty viewBorderWidth", "findProperty viewBorderWidth"}), graph.calls);
}

TEST_F(TypedProperty, LookupOrderOnAMissingProperty) {
  testsupport::RecordingGraph graph(root.get());
  DoubleProperty* made = getTypedProperty<DoubleProperty>(&graph, "viewBorderWidth");
  // Two answers of no lead to the attach, with no findProperty in between.
  EXPECT_EQ((Names{"hasProperty viewBorderWidth", "hasLocalProperty viewBorderWidth",
                   "attachLocalProperty viewBorderWidth"}),
            graph.calls);
  // The recording graph hands the attach on, so the new property is found on the root it wraps.
  EXPECT_EQ(made, root->findProperty("viewBorderWidth"));
}

// A local property that the graph's search by name misses is still found by the local test.
TEST_F(TypedProperty, LocalPropertyMissedByTheSearchIsFoundLocally) {
  DoubleProperty* widths = root->getLocalProperty<DoubleProperty>("viewBorderWidth");
  testsupport::RecordingGraph graph(root.get());
  // Only hasProperty denies the name. The local test still says yes, which leads to findProperty
  // instead of a second property under the same name.
  graph.hideFromHasProperty.insert("viewBorderWidth");
  EXPECT_EQ(widths, getTypedProperty<DoubleProperty>(&graph, "viewBorderWidth"));
  EXPECT_EQ((Names{"hasProperty viewBorderWidth", "hasLocalProperty viewBorderWidth",
                   "findProperty viewBorderWidth"}),
            graph.calls);
  EXPECT_EQ(Names{"viewBorderWidth"}, root->localPropertyNames());
}

// A double property that counts its destructions.
struct CountedWidths : DoubleProperty {
  using DoubleProperty::DoubleProperty;
  // Overrides a virtual destructor, so a deletion through a base class pointer is counted as well.
  ~CountedWidths() override { ++destroyed; }
  static inline int destroyed = 0;
};

// The graph owns a property from the moment it is attached: when attaching
// throws, the lookup lets the exception through and deletes nothing.
TEST_F(TypedProperty, AttachingThatThrowsLeavesTheGraphItsProperty) {
  // The count is static and outlives a test, so it has to start again from zero.
  CountedWidths::destroyed = 0;
  {
    // The inner block ends the owner's life before the final count. The recording graph is
    // declared later and so goes first, while the graph it wraps still exists.
    std::unique_ptr<Graph> owner(newGraph());
    testsupport::RecordingGraph graph(owner.get());
    // The exception comes when the property is already in the graph. A cleanup in the lookup would
    // then delete an object that the graph deletes again.
    graph.failAfterAttaching = true;
    EXPECT_THROW(getTypedProperty<CountedWidths>(&graph, "viewBorderWidth"), std::bad_alloc);
    EXPECT_EQ(0, CountedWidths::destroyed);
    auto* kept = dynamic_cast<CountedWidths*>(owner->findProperty("viewBorderWidth"));
    ASSERT_NE(nullptr, kept);
    kept->setNodeValue(node(0), 2.5);  // still alive and usable
    EXPECT_EQ(2.5, kept->getNodeValue(node(0)));
  }
  // Zero would mean a leak, two a double deletion.
  EXPECT_EQ(1, CountedWidths::destroyed);  // once, by its graph
}

}  // namespace
}  // namespace orl
