// tests/gl/GlGraphInputDataTest.cpp: the rendering properties found or made on a graph.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "host/core/DoubleProperty.h"
#include "host/core/Graph.h"
#include "host/gl/GlGraphInputData.h"
#include "tests/support/CapturedStream.h"

namespace orl {
namespace {

using testsupport::CapturedStream;

// Builds the input data on a fresh graph and checks which property objects its three fields point
// to: ones the graph already had, ones made on it, or substitutes when a name belongs to another
// class. Each test prepares the graph, constructs the data, then compares the fields with what the
// graph finds by name. The graph lives in the fixture and the data in the test body, so the data
// is destroyed first. Captured warnings tell the silent cases from the one that reports a
// mismatch.
class GlGraphInputDataTest : public ::testing::Test {
 protected:
  std::unique_ptr<Graph> graph{newGraph()};
  CapturedStream warnings{CapturedStream::WARNINGS};
};

TEST_F(GlGraphInputDataTest, MakesTheMissingPropertiesOnTheGraph) {
  const GlGraphInputData data(graph.get());
  EXPECT_EQ(graph.get(), data.graph);
  // The whole vector is compared, so a fourth property or another order of names fails too.
  EXPECT_EQ((std::vector<std::string>{"viewBorderColor", "viewColor", "viewTexture"}),
            graph->localPropertyNames());
  EXPECT_EQ(graph->findProperty("viewColor"), data.colorProperty);
  EXPECT_EQ(graph->findProperty("viewBorderColor"), data.borderColorProperty);
  EXPECT_EQ(graph->findProperty("viewTexture"), data.textureProperty);
  EXPECT_NE(data.colorProperty, data.borderColorProperty);
  EXPECT_EQ("", warnings.text());
}

TEST_F(GlGraphInputDataTest, FindsThePropertiesTheGraphHas) {
  const node n = graph->addNode();
  ColorProperty* colours = graph->getLocalProperty<ColorProperty>("viewColor");
  colours->setNodeValue(n, Color(1, 2, 3, 4));
  StringProperty* textures = graph->getLocalProperty<StringProperty>("viewTexture");
  textures->setNodeValue(n, "wood.png");
  const GlGraphInputData data(graph.get());
  EXPECT_EQ(colours, data.colorProperty);
  EXPECT_EQ(textures, data.textureProperty);
  EXPECT_EQ(Color(1, 2, 3, 4), data.colorProperty->getNodeValues().get(n.id));
  EXPECT_EQ("wood.png", data.textureProperty->getNodeValues().get(n.id));
  // Two were made above and the constructor adds only viewBorderColor, so 2 + 1 = 3.
  EXPECT_EQ(3u, graph->localPropertyNames().size());
}

TEST_F(GlGraphInputDataTest, TwoInputDataOfOneGraphShareItsProperties) {
  const GlGraphInputData first(graph.get());
  const GlGraphInputData second(graph.get());
  EXPECT_EQ(first.colorProperty, second.colorProperty);
  EXPECT_EQ(first.borderColorProperty, second.borderColorProperty);
  EXPECT_EQ(first.textureProperty, second.textureProperty);
  // The second construction finds the three properties of the first and adds none.
  EXPECT_EQ(3u, graph->localPropertyNames().size());
}

// The properties stay with the graph when the input data goes.
TEST_F(GlGraphInputDataTest, LeavesThePropertiesToTheGraph) {
  const node n = graph->addNode();
  PropertyInterface* colours = nullptr;
  {
    const GlGraphInputData data(graph.get());
    data.borderColorProperty->setNodeValue(n, Color(9, 8, 7, 6));
    colours = data.borderColorProperty;
  }
  // Compares the pointer by value before the next line dereferences it; the assertion ends the
  // test if the graph no longer holds that property.
  ASSERT_EQ(colours, graph->findProperty("viewBorderColor"));
  EXPECT_EQ(Color(9, 8, 7, 6), static_cast<ColorProperty*>(colours)->getNodeValue(n));
}

// A sub-graph gets properties of its own, as getLocalProperty makes them.
TEST_F(GlGraphInputDataTest, SubGraphGetsLocalProperties) {
  // Built first so that the root already has all three names; the sub-graph must still get its own
  // instead of reusing these.
  const GlGraphInputData rootData(graph.get());
  Graph* sub = graph->addSubGraph();
  const GlGraphInputData subData(sub);
  EXPECT_EQ(sub, subData.graph);
  EXPECT_EQ(sub->findProperty("viewColor"), subData.colorProperty);
  EXPECT_NE(rootData.colorProperty, subData.colorProperty);
  EXPECT_EQ(3u, sub->localPropertyNames().size());
}

// A name taken by another class is left alone; the field gets a stand-in with the defaults.
TEST_F(GlGraphInputDataTest, NameOfAnotherClassGetsAStandInAndAWarning) {
  const node n = graph->addNode();
  DoubleProperty* widths = graph->getLocalProperty<DoubleProperty>("viewColor");
  widths->setNodeValue(n, 2.5);
  // Two names are now taken by other classes, while viewTexture stays free to show that one clash
  // does not disturb the remaining field.
  StringProperty* texts = graph->getLocalProperty<StringProperty>("viewBorderColor");
  const GlGraphInputData data(graph.get());
  ASSERT_NE(nullptr, data.colorProperty);
  ASSERT_NE(nullptr, data.borderColorProperty);
  // The cast gives both pointers a common base type, since the two property classes differ.
  EXPECT_NE(static_cast<PropertyInterface*>(widths), data.colorProperty);
  EXPECT_EQ(widths, graph->findProperty("viewColor"));
  EXPECT_EQ(texts, graph->findProperty("viewBorderColor"));
  EXPECT_EQ(2.5, widths->getNodeValue(n));
  EXPECT_EQ(Color(0, 0, 0, 255), data.colorProperty->getNodeValues().get(n.id));
  EXPECT_EQ(Color(0, 0, 0, 255), data.borderColorProperty->getNodeValues().get(n.id));
  EXPECT_EQ(graph->findProperty("viewTexture"), data.textureProperty);
  // One line per clash, viewColor before viewBorderColor; the free viewTexture adds none.
  EXPECT_EQ(
      "graph property 'viewColor' is a double property; expected a color property: every node is "
      "drawn with its default\n"
      "graph property 'viewBorderColor' is a string property; expected a color property: every "
      "node is drawn with its default\n",
      warnings.text());
}

}  // namespace
}  // namespace orl
