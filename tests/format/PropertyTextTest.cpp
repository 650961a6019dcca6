// Tests of the property's text and untyped views: exact texts and results,
// the notifications each write sends (and the none a failed one sends),
// default handling, forwarding through the virtual typed writes, and holders
// that are independent copies owned by the caller. The point-list property is
// checked in detail; the other instantiations of the generic property share
// the round trips in a typed suite.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "host/core/ColorType.h"
#include "host/core/CoordVectorProperty.h"
#include "host/core/DoubleType.h"
#include "host/core/Graph.h"
#include "host/core/StringType.h"
#include "storage/DataMem.h"
#include "tests/property/PropertyTestSupport.h"
#include "tests/support/RecordingListener.h"

namespace {

using namespace orl;
using namespace orl::testsupport;

typedef TypedValueContainer<PointList> PointListHolder;

// The held point list of a holder that must be a point-list holder.
const PointList& heldList(const DataMem* holder) {
  const auto* typed = dynamic_cast<const PointListHolder*>(holder);
  EXPECT_NE(typed, nullptr) << "holder is not a TypedValueContainer of point lists";
  static const PointList none;
  return typed != nullptr ? typed->heldValue : none;
}

// ---- Reads and writes on the point-list property ---------------------------

class PointListText : public PropertyFixture<PointListKit> {
 protected:
  // Node i and edge i have id i here; the tables below rely on it.
  void SetUp() override {
    PropertyFixture<PointListKit>::SetUp();
    for (unsigned int i = 0; i < 5; ++i) {
      ASSERT_EQ(i, nodes[i].id);
      ASSERT_EQ(i, edges[i].id);
    }
    unrelated.reset(newGraph());
    unrelated->addNode();
  }

  std::vector<std::string> nodeTexts() const {
    std::vector<std::string> texts;
    for (node n : nodes) texts.push_back(prop->getNodeStringValue(n));
    return texts;
  }
  std::vector<std::string> edgeTexts() const {
    std::vector<std::string> texts;
    for (edge e : edges) texts.push_back(prop->getEdgeStringValue(e));
    return texts;
  }

  std::unique_ptr<Graph> unrelated;  // a graph the property has nothing to do with
};

TEST_F(PointListText, NewPropertyReadsEmptyLists) {
  EXPECT_EQ("()", prop->getNodeStringValue(nodes[0]));
  EXPECT_EQ("()", prop->getEdgeStringValue(edges[0]));
  EXPECT_EQ("()", prop->getNodeDefaultStringValue());
  EXPECT_EQ("()", prop->getEdgeDefaultStringValue());
  EXPECT_EQ("()", prop->getNodeStringValue(outsideNode()));
}

TEST_F(PointListText, ReadsAreTheWritersForm) {
  prop->setNodeValue(nodes[1], {Coord(1.5f, -2, 0), Coord(3, 4, 5)});
  prop->setEdgeValue(edges[3], {Coord(0.1f, 0.00001f, 1234567)});
  prop->setNodeDefaultValue({Coord(2.0f / 3.0f, 1000000, -0.0f)});
  prop->setEdgeDefaultValue({Coord(7, 8, 9)});
  EXPECT_EQ("((1.5,-2,0), (3,4,5))", prop->getNodeStringValue(nodes[1]));
  EXPECT_EQ("((0.1,1e-05,1.23457e+06))", prop->getEdgeStringValue(edges[3]));
  EXPECT_EQ("((0.666667,1e+06,-0))", prop->getNodeDefaultStringValue());
  EXPECT_EQ("((7,8,9))", prop->getEdgeDefaultStringValue());
  // Elements of the graph kept their empty lists through the default change;
  // an element outside it reads the new default.
  EXPECT_EQ("()", prop->getNodeStringValue(nodes[0]));
  EXPECT_EQ("((0.666667,1e+06,-0))", prop->getNodeStringValue(outsideNode()));
  EXPECT_EQ("((7,8,9))", prop->getEdgeStringValue(outsideEdge()));
}

TEST_F(PointListText, TextReadBackIsWritersFormNotTheGivenText) {
  ASSERT_TRUE(prop->setNodeStringValue(nodes[2], "( (1,2,3) )"));
  EXPECT_EQ(nodeSet(2), listener.events);
  EXPECT_EQ("((1,2,3))", prop->getNodeStringValue(nodes[2]));
  EXPECT_TRUE(sameBits({Coord(1, 2, 3)}, prop->getNodeValue(nodes[2])));
}

TEST_F(PointListText, UnfinishedTextChangesNothing) {
  prop->setNodeValue(nodes[2], {Coord(4, 5, 6)});
  listener.clear();
  EXPECT_FALSE(prop->setNodeStringValue(nodes[2], "((1,2,3)"));
  EXPECT_TRUE(listener.events.empty());
  EXPECT_EQ("((4,5,6))", prop->getNodeStringValue(nodes[2]));
}

TEST_F(PointListText, EmptyListEqualToDefaultIsNotStored) {
  ASSERT_TRUE(prop->setNodeStringValue(nodes[2], "()"));
  EXPECT_EQ(nodeSet(2), listener.events);
  EXPECT_FALSE(storesNode(nodes[2]));
  EXPECT_EQ(0u, storedNodes());
}

TEST_F(PointListText, TextOverwritesStoredValueWithDefault) {
  prop->setNodeValue(nodes[2], {Coord(4, 5, 6)});
  ASSERT_TRUE(storesNode(nodes[2]));
  listener.clear();
  ASSERT_TRUE(prop->setNodeStringValue(nodes[2], " ( ) "));
  EXPECT_EQ(nodeSet(2), listener.events);
  EXPECT_FALSE(storesNode(nodes[2]));
  EXPECT_EQ("()", prop->getNodeStringValue(nodes[2]));
}

// One parsable text write, and everything it must leave behind.
struct TextWriteCase {
  const char* name;
  std::function<bool(CoordVectorProperty&, Graph* root, Graph* sub, Graph* unrelated)> write;
  EventList events;
  std::vector<std::string> nodeTexts, edgeTexts;
  const char* nodeDefault;
  const char* edgeDefault;
};

const std::string P = "((1,2,3))";
const std::string O = "((0,0,0))";
const std::string E = "()";
const char* const GIVEN = " ( (1,2,3) ) ";  // parses to P

const TextWriteCase kTextWrites[] = {
    {"NodeValue",
     [](CoordVectorProperty& p, Graph*, Graph*, Graph*) {
       return p.setNodeStringValue(node(2), GIVEN);
     },
     nodeSet(2),
     {E, E, P, E, E},
     {E, E, E, E, E},
     "()",
     "()"},
    {"EdgeValue",
     [](CoordVectorProperty& p, Graph*, Graph*, Graph*) {
       return p.setEdgeStringValue(edge(4), GIVEN);
     },
     edgeSet(4),
     {E, E, E, E, E},
     {E, E, E, E, P},
     "()",
     "()"},
    {"NodeValueOutsideGraph",
     [](CoordVectorProperty& p, Graph*, Graph*, Graph*) {
       return p.setNodeStringValue(node(100), GIVEN) &&
              p.getNodeStringValue(node(100)) == "((1,2,3))";
     },
     nodeSet(100),
     {E, E, E, E, E},
     {E, E, E, E, E},
     "()",
     "()"},
    {"AllNodes",
     [](CoordVectorProperty& p, Graph*, Graph*, Graph*) {
       return p.setAllNodeStringValue("((0,0,0))");
     },
     allNodes(),
     {O, O, O, O, O},
     {E, E, E, E, E},
     "((0,0,0))",
     "()"},
    {"AllEdges",
     [](CoordVectorProperty& p, Graph*, Graph*, Graph*) {
       return p.setAllEdgeStringValue("((0,0,0))");
     },
     allEdges(),
     {E, E, E, E, E},
     {O, O, O, O, O},
     "()",
     "((0,0,0))"},
    {"NodeDefaultKeepsVisibleValues",
     [](CoordVectorProperty& p, Graph*, Graph*, Graph*) {
       return p.setNodeDefaultStringValue("((0,0,0))") &&
              p.getNodeStringValue(node(100)) == "((0,0,0))";
     },
     {},
     {E, E, E, E, E},
     {E, E, E, E, E},
     "((0,0,0))",
     "()"},
    {"EdgeDefaultKeepsVisibleValues",
     [](CoordVectorProperty& p, Graph*, Graph*, Graph*) {
       return p.setEdgeDefaultStringValue("((0,0,0))") &&
              p.getEdgeStringValue(edge(100)) == "((0,0,0))";
     },
     {},
     {E, E, E, E, E},
     {E, E, E, E, E},
     "()",
     "((0,0,0))"},
    {"ToSubGraphNodes",
     [](CoordVectorProperty& p, Graph*, Graph* sub, Graph*) {
       return p.setStringValueToGraphNodes(GIVEN, sub);
     },
     concat({nodeSet(1), nodeSet(3)}),
     {E, P, E, P, E},
     {E, E, E, E, E},
     "()",
     "()"},
    {"ToSubGraphEdges",
     [](CoordVectorProperty& p, Graph*, Graph* sub, Graph*) {
       return p.setStringValueToGraphEdges(GIVEN, sub);
     },
     edgeSet(4),
     {E, E, E, E, E},
     {E, E, E, E, P},
     "()",
     "()"},
    {"ToRootGraphNodes",
     [](CoordVectorProperty& p, Graph* root, Graph*, Graph*) {
       return p.setStringValueToGraphNodes(GIVEN, root);
     },
     concat({nodeSet(0), nodeSet(1), nodeSet(2), nodeSet(3), nodeSet(4)}),
     {P, P, P, P, P},
     {E, E, E, E, E},
     "()",
     "()"},
    {"AllNodesOfSubGraphKeepsDefault",
     [](CoordVectorProperty& p, Graph*, Graph* sub, Graph*) {
       return p.setAllNodeStringValue(GIVEN, sub);
     },
     concat({nodeSet(1), nodeSet(3)}),
     {E, P, E, P, E},
     {E, E, E, E, E},
     "()",
     "()"},
    {"AllEdgesOfRootGraphKeepsDefault",
     [](CoordVectorProperty& p, Graph* root, Graph*, Graph*) {
       return p.setAllEdgeStringValue(GIVEN, root);
     },
     concat({edgeSet(0), edgeSet(1), edgeSet(2), edgeSet(3), edgeSet(4)}),
     {E, E, E, E, E},
     {P, P, P, P, P},
     "()",
     "()"},
    {"ToUnrelatedGraphNodesIsTrueAndChangesNothing",
     [](CoordVectorProperty& p, Graph*, Graph*, Graph* unrelated) {
       return p.setStringValueToGraphNodes(GIVEN, unrelated);
     },
     {},
     {E, E, E, E, E},
     {E, E, E, E, E},
     "()",
     "()"},
    {"AllNodesOfUnrelatedGraphIsTrueAndChangesNothing",
     [](CoordVectorProperty& p, Graph*, Graph*, Graph* unrelated) {
       return p.setAllNodeStringValue(GIVEN, unrelated);
     },
     {},
     {E, E, E, E, E},
     {E, E, E, E, E},
     "()",
     "()"},
    {"AllEdgesOfUnrelatedGraphIsTrueAndChangesNothing",
     [](CoordVectorProperty& p, Graph*, Graph*, Graph* unrelated) {
       return p.setAllEdgeStringValue(GIVEN, unrelated);
     },
     {},
     {E, E, E, E, E},
     {E, E, E, E, E},
     "()",
     "()"},
    {"ToNullGraphEdgesIsTrueAndChangesNothing",
     [](CoordVectorProperty& p, Graph*, Graph*, Graph*) {
       return p.setStringValueToGraphEdges(GIVEN, nullptr);
     },
     {},
     {E, E, E, E, E},
     {E, E, E, E, E},
     "()",
     "()"},
};

class PointListTextWrites : public PointListText,
                            public ::testing::WithParamInterface<TextWriteCase> {};

TEST_P(PointListTextWrites, ReturnTrueNotifyAndStore) {
  const TextWriteCase& c = GetParam();
  EXPECT_TRUE(c.write(*prop, graph.get(), sub, unrelated.get()));
  EXPECT_EQ(c.events, listener.events);
  EXPECT_EQ(c.nodeTexts, nodeTexts());
  EXPECT_EQ(c.edgeTexts, edgeTexts());
  EXPECT_EQ(c.nodeDefault, prop->getNodeDefaultStringValue());
  EXPECT_EQ(c.edgeDefault, prop->getEdgeDefaultStringValue());
}

INSTANTIATE_TEST_SUITE_P(Operations, PointListTextWrites, ::testing::ValuesIn(kTextWrites),
                         [](const auto& info) { return std::string(info.param.name); });

// Every text write, by name, with the text it is given.
struct TextWriteOperation {
  const char* name;
  std::function<bool(CoordVectorProperty&, const std::string&, Graph* root)> write;
};

const TextWriteOperation kTextWriteOperations[] = {
    {"NodeValue", [](CoordVectorProperty& p, const std::string& t,
                     Graph*) { return p.setNodeStringValue(node(1), t); }},
    {"EdgeValue", [](CoordVectorProperty& p, const std::string& t,
                     Graph*) { return p.setEdgeStringValue(edge(1), t); }},
    {"NodeDefault", [](CoordVectorProperty& p, const std::string& t,
                       Graph*) { return p.setNodeDefaultStringValue(t); }},
    {"EdgeDefault", [](CoordVectorProperty& p, const std::string& t,
                       Graph*) { return p.setEdgeDefaultStringValue(t); }},
    {"AllNodes", [](CoordVectorProperty& p, const std::string& t,
                    Graph*) { return p.setAllNodeStringValue(t); }},
    {"AllEdges", [](CoordVectorProperty& p, const std::string& t,
                    Graph*) { return p.setAllEdgeStringValue(t); }},
    {"ToGraphNodes", [](CoordVectorProperty& p, const std::string& t,
                        Graph* root) { return p.setStringValueToGraphNodes(t, root); }},
    {"ToGraphEdges", [](CoordVectorProperty& p, const std::string& t,
                        Graph* root) { return p.setStringValueToGraphEdges(t, root); }},
    {"AllNodesOfGraph", [](CoordVectorProperty& p, const std::string& t,
                           Graph* root) { return p.setAllNodeStringValue(t, root); }},
    {"AllEdgesOfGraph", [](CoordVectorProperty& p, const std::string& t,
                           Graph* root) { return p.setAllEdgeStringValue(t, root); }},
};

const char* const kRejectedTexts[] = {
    "",
    "   ",
    "((1,2,3)",
    "((1,2,3),)",
    "(,(1,2,3))",
    "((1,2,3),,(4,5,6))",
    "((1,2,3)(4,5,6))",
    "[(1,2,3)]",
    "(x)",
    "((1,2))",
    "((1,2,3,4))",
    "(1,2,3)",
    "((1,2,3), (4,5,6)",
};

class PointListFailedTextWrites : public PointListText,
                                  public ::testing::WithParamInterface<TextWriteOperation> {};

TEST_P(PointListFailedTextWrites, ReturnFalseChangeNothingNotifyNothing) {
  prop->setNodeValue(nodes[1], {Coord(4, 5, 6)});
  prop->setEdgeValue(edges[1], {Coord(7, 8, 9), Coord(1, 1, 1)});
  prop->setNodeDefaultValue({Coord(-1, -1, -1)});
  prop->setEdgeDefaultValue({Coord(-2, -2, -2)});
  const std::vector<std::string> nodesBefore = nodeTexts(), edgesBefore = edgeTexts();
  const unsigned int storedNodesBefore = storedNodes(), storedEdgesBefore = storedEdges();
  for (const char* text : kRejectedTexts) {
    listener.clear();
    EXPECT_FALSE(GetParam().write(*prop, text, graph.get())) << '"' << text << '"';
    EXPECT_TRUE(listener.events.empty()) << '"' << text << '"';
    EXPECT_EQ(nodesBefore, nodeTexts()) << '"' << text << '"';
    EXPECT_EQ(edgesBefore, edgeTexts()) << '"' << text << '"';
    EXPECT_EQ("((-1,-1,-1))", prop->getNodeDefaultStringValue());
    EXPECT_EQ("((-2,-2,-2))", prop->getEdgeDefaultStringValue());
    EXPECT_EQ(storedNodesBefore, storedNodes());
    EXPECT_EQ(storedEdgesBefore, storedEdges());
  }
}

INSTANTIATE_TEST_SUITE_P(Operations, PointListFailedTextWrites,
                         ::testing::ValuesIn(kTextWriteOperations),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Forwarding through the virtual typed writes ---------------------------

// Logs every typed write that reaches it, then does what the base does.
class LoggingPointListProperty : public CoordVectorProperty {
 public:
  using CoordVectorProperty::CoordVectorProperty;
  using CoordVectorProperty::setAllEdgeValue;
  using CoordVectorProperty::setAllNodeValue;

  void setNodeValue(const node n, const PointList& v) override {
    log("setNodeValue", n.id, v);
    CoordVectorProperty::setNodeValue(n, v);
  }
  void setEdgeValue(const edge e, const PointList& v) override {
    log("setEdgeValue", e.id, v);
    CoordVectorProperty::setEdgeValue(e, v);
  }
  void setAllNodeValue(const PointList& v) override {
    log("setAllNodeValue", NONE, v);
    CoordVectorProperty::setAllNodeValue(v);
  }
  void setAllEdgeValue(const PointList& v) override {
    log("setAllEdgeValue", NONE, v);
    CoordVectorProperty::setAllEdgeValue(v);
  }
  void setNodeDefaultValue(const PointList& v) override {
    log("setNodeDefaultValue", NONE, v);
    CoordVectorProperty::setNodeDefaultValue(v);
  }
  void setEdgeDefaultValue(const PointList& v) override {
    log("setEdgeDefaultValue", NONE, v);
    CoordVectorProperty::setEdgeDefaultValue(v);
  }
  void setValueToGraphNodes(const PointList& v, const Graph* g) override {
    log("setValueToGraphNodes", NONE, v);
    CoordVectorProperty::setValueToGraphNodes(v, g);
  }
  void setValueToGraphEdges(const PointList& v, const Graph* g) override {
    log("setValueToGraphEdges", NONE, v);
    CoordVectorProperty::setValueToGraphEdges(v, g);
  }
  bool setStringValueToGraphNodes(const std::string& text, const Graph* g) override {
    calls.push_back("setStringValueToGraphNodes " + text);
    return CoordVectorProperty::setStringValueToGraphNodes(text, g);
  }
  bool setStringValueToGraphEdges(const std::string& text, const Graph* g) override {
    calls.push_back("setStringValueToGraphEdges " + text);
    return CoordVectorProperty::setStringValueToGraphEdges(text, g);
  }

  std::vector<std::string> calls;

 private:
  static constexpr unsigned int NONE = UINT_MAX;
  void log(const char* operation, unsigned int id, const PointList& v) {
    std::string entry = operation;
    if (id != NONE) entry += " " + std::to_string(id);
    calls.push_back(entry + " " + PointListType::toString(v));
  }
};

struct ForwardCase {
  const char* name;
  std::function<void(LoggingPointListProperty&, Graph* sub)> call;
  std::vector<std::string> calls;
};

const PointListHolder kHolder(PointList{Coord(1, 2, 3)});

const ForwardCase kForwardCases[] = {
    {"NodeText",
     [](LoggingPointListProperty& p, Graph*) { p.setNodeStringValue(node(2), GIVEN); },
     {"setNodeValue 2 ((1,2,3))"}},
    {"EdgeText",
     [](LoggingPointListProperty& p, Graph*) { p.setEdgeStringValue(edge(3), GIVEN); },
     {"setEdgeValue 3 ((1,2,3))"}},
    {"NodeDefaultText",
     [](LoggingPointListProperty& p, Graph*) { p.setNodeDefaultStringValue(GIVEN); },
     {"setNodeDefaultValue ((1,2,3))"}},
    {"EdgeDefaultText",
     [](LoggingPointListProperty& p, Graph*) { p.setEdgeDefaultStringValue(GIVEN); },
     {"setEdgeDefaultValue ((1,2,3))"}},
    {"AllNodesText",
     [](LoggingPointListProperty& p, Graph*) { p.setAllNodeStringValue(GIVEN); },
     {"setAllNodeValue ((1,2,3))"}},
    {"AllEdgesText",
     [](LoggingPointListProperty& p, Graph*) { p.setAllEdgeStringValue(GIVEN); },
     {"setAllEdgeValue ((1,2,3))"}},
    {"GraphNodesText",
     [](LoggingPointListProperty& p, Graph* sub) { p.setStringValueToGraphNodes(GIVEN, sub); },
     {"setStringValueToGraphNodes " + std::string(GIVEN), "setValueToGraphNodes ((1,2,3))",
      "setNodeValue 1 ((1,2,3))", "setNodeValue 3 ((1,2,3))"}},
    {"GraphEdgesText",
     [](LoggingPointListProperty& p, Graph* sub) { p.setStringValueToGraphEdges(GIVEN, sub); },
     {"setStringValueToGraphEdges " + std::string(GIVEN), "setValueToGraphEdges ((1,2,3))",
      "setEdgeValue 4 ((1,2,3))"}},
    {"AllNodesOfGraphTextGoesThroughGraphNodesText",
     [](LoggingPointListProperty& p, Graph* sub) { p.setAllNodeStringValue(GIVEN, sub); },
     {"setStringValueToGraphNodes " + std::string(GIVEN), "setValueToGraphNodes ((1,2,3))",
      "setNodeValue 1 ((1,2,3))", "setNodeValue 3 ((1,2,3))"}},
    {"AllEdgesOfGraphTextGoesThroughGraphEdgesText",
     [](LoggingPointListProperty& p, Graph* sub) { p.setAllEdgeStringValue(GIVEN, sub); },
     {"setStringValueToGraphEdges " + std::string(GIVEN), "setValueToGraphEdges ((1,2,3))",
      "setEdgeValue 4 ((1,2,3))"}},
    {"AllNodesOfGraphRejectedTextStillForwards",
     [](LoggingPointListProperty& p, Graph* sub) { p.setAllNodeStringValue("(", sub); },
     {"setStringValueToGraphNodes ("}},
    {"RejectedNodeTextCallsNothing",
     [](LoggingPointListProperty& p, Graph*) { p.setNodeStringValue(node(2), "((1,2,3)"); },
     {}},
    {"TextAfterListIgnoredAndWritten",
     [](LoggingPointListProperty& p, Graph*) { p.setAllEdgeStringValue("()x)"); },
     {"setAllEdgeValue ()"}},
    {"NodeHolder",
     [](LoggingPointListProperty& p, Graph*) { p.setNodeDataMemValue(node(4), &kHolder); },
     {"setNodeValue 4 ((1,2,3))"}},
    {"EdgeHolder",
     [](LoggingPointListProperty& p, Graph*) { p.setEdgeDataMemValue(edge(0), &kHolder); },
     {"setEdgeValue 0 ((1,2,3))"}},
    {"AllNodesHolder",
     [](LoggingPointListProperty& p, Graph*) { p.setAllNodeDataMemValue(&kHolder); },
     {"setAllNodeValue ((1,2,3))"}},
    {"AllEdgesHolder",
     [](LoggingPointListProperty& p, Graph*) { p.setAllEdgeDataMemValue(&kHolder); },
     {"setAllEdgeValue ((1,2,3))"}},
};

class ForwardingThroughVirtualWrites : public PointListText,
                                       public ::testing::WithParamInterface<ForwardCase> {};

TEST_P(ForwardingThroughVirtualWrites, DerivedOverrideRuns) {
  LoggingPointListProperty logging(graph.get(), "logged");
  GetParam().call(logging, sub);
  EXPECT_EQ(GetParam().calls, logging.calls);
}

INSTANTIATE_TEST_SUITE_P(Operations, ForwardingThroughVirtualWrites,
                         ::testing::ValuesIn(kForwardCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The host reaches the views through PropertyInterface only.
TEST_F(PointListText, ViewsThroughHostInterface) {
  LoggingPointListProperty logging(graph.get(), "logged");
  PropertyInterface* host = &logging;
  EXPECT_TRUE(host->setNodeStringValue(nodes[3], "((1,2,3))"));
  EXPECT_EQ("((1,2,3))", host->getNodeStringValue(nodes[3]));
  std::unique_ptr<DataMem> holder(host->getNodeDataMemValue(nodes[3]));
  host->setEdgeDataMemValue(edges[2], holder.get());
  EXPECT_EQ((std::vector<std::string>{"setNodeValue 3 ((1,2,3))", "setEdgeValue 2 ((1,2,3))"}),
            logging.calls);
}

// ---- Untyped holders ------------------------------------------------------

TEST_F(PointListText, DefaultHoldersCopyTheDefaults) {
  prop->setAllNodeValue({Coord(1, 1, 1)});
  prop->setAllEdgeValue({Coord(2, 2, 2), Coord(3, 3, 3)});
  std::unique_ptr<DataMem> nodeDefault(prop->getNodeDefaultDataMemValue());
  std::unique_ptr<DataMem> edgeDefault(prop->getEdgeDefaultDataMemValue());
  EXPECT_TRUE(sameBits({Coord(1, 1, 1)}, heldList(nodeDefault.get())));
  EXPECT_TRUE(sameBits({Coord(2, 2, 2), Coord(3, 3, 3)}, heldList(edgeDefault.get())));
}

TEST_F(PointListText, ElementHolderOfUnwrittenElementIsTheDefault) {
  prop->setAllNodeValue({Coord(1, 1, 1)});
  prop->setAllEdgeValue({Coord(2, 2, 2)});
  std::unique_ptr<DataMem> n(prop->getNodeDataMemValue(nodes[4]));
  std::unique_ptr<DataMem> e(prop->getEdgeDataMemValue(outsideEdge()));
  ASSERT_NE(nullptr, n);
  ASSERT_NE(nullptr, e);
  EXPECT_TRUE(sameBits({Coord(1, 1, 1)}, heldList(n.get())));
  EXPECT_TRUE(sameBits({Coord(2, 2, 2)}, heldList(e.get())));
}

TEST_F(PointListText, ElementHolderOfWrittenElementIsItsValue) {
  prop->setNodeValue(nodes[2], PointListKit::b());
  prop->setEdgeValue(edges[2], PointListKit::c());
  std::unique_ptr<DataMem> n(prop->getNodeDataMemValue(nodes[2]));
  std::unique_ptr<DataMem> e(prop->getEdgeDataMemValue(edges[2]));
  EXPECT_TRUE(sameBits(PointListKit::b(), heldList(n.get())));
  EXPECT_TRUE(sameBits(PointListKit::c(), heldList(e.get())));
}

TEST_F(PointListText, NonDefaultHolderIsNullWithoutOwnValue) {
  prop->setAllNodeValue({Coord(1, 2, 3)});
  prop->setAllEdgeValue({Coord(1, 2, 3)});
  // Equal to the default within the point tolerance: nothing is stored.
  prop->setNodeValue(nodes[1], {Coord(1.0001f, 2, 3)});
  prop->setEdgeValue(edges[1], {Coord(1, 2.0003f, 3)});
  EXPECT_EQ(nullptr, prop->getNonDefaultDataMemValue(nodes[0]));  // never written
  EXPECT_EQ(nullptr, prop->getNonDefaultDataMemValue(nodes[1]));
  EXPECT_EQ(nullptr, prop->getNonDefaultDataMemValue(node(1000000)));  // beyond the container
  EXPECT_EQ(nullptr, prop->getNonDefaultDataMemValue(node()));         // the invalid id
  EXPECT_EQ(nullptr, prop->getNonDefaultDataMemValue(edges[0]));
  EXPECT_EQ(nullptr, prop->getNonDefaultDataMemValue(edges[1]));
  EXPECT_EQ(nullptr, prop->getNonDefaultDataMemValue(edge(1000000)));
}

TEST_F(PointListText, NonDefaultHolderAfterWriteHoldsTheValue) {
  prop->setAllNodeValue({Coord(1, 2, 3)});
  prop->setNodeValue(nodes[1], {Coord(1.001f, 2, 3)});  // just past the tolerance
  prop->setEdgeValue(edges[3], PointListKit::b());
  std::unique_ptr<DataMem> n(prop->getNonDefaultDataMemValue(nodes[1]));
  std::unique_ptr<DataMem> e(prop->getNonDefaultDataMemValue(edges[3]));
  ASSERT_NE(nullptr, n);
  ASSERT_NE(nullptr, e);
  EXPECT_TRUE(sameBits({Coord(1.001f, 2, 3)}, heldList(n.get())));
  EXPECT_TRUE(sameBits(PointListKit::b(), heldList(e.get())));
}

TEST_F(PointListText, NonDefaultHolderGoneAfterWriteOfDefault) {
  prop->setNodeValue(nodes[1], PointListKit::a());
  prop->setNodeValue(nodes[1], PointList());
  EXPECT_EQ(nullptr, prop->getNonDefaultDataMemValue(nodes[1]));
}

TEST_F(PointListText, ReadsSendNoNotification) {
  prop->setNodeValue(nodes[1], PointListKit::a());
  listener.clear();
  prop->getNodeStringValue(nodes[1]);
  prop->getEdgeDefaultStringValue();
  std::unique_ptr<DataMem> a(prop->getNodeDataMemValue(nodes[1]));
  std::unique_ptr<DataMem> b(prop->getNonDefaultDataMemValue(nodes[1]));
  std::unique_ptr<DataMem> c(prop->getEdgeDefaultDataMemValue());
  EXPECT_TRUE(listener.events.empty());
}

TEST_F(PointListText, ReturnedHoldersAreIndependentCopies) {
  prop->setNodeValue(nodes[2], PointListKit::b());
  std::unique_ptr<DataMem> element(prop->getNodeDataMemValue(nodes[2]));
  std::unique_ptr<DataMem> stored(prop->getNonDefaultDataMemValue(nodes[2]));
  std::unique_ptr<DataMem> byDefault(prop->getNodeDefaultDataMemValue());
  // Changing the holders leaves the property alone...
  static_cast<PointListHolder*>(element.get())->heldValue.push_back(Coord(9, 9, 9));
  static_cast<PointListHolder*>(stored.get())->heldValue[0] = Coord(9, 9, 9);
  static_cast<PointListHolder*>(byDefault.get())->heldValue.push_back(Coord(9, 9, 9));
  EXPECT_TRUE(sameBits(PointListKit::b(), prop->getNodeValue(nodes[2])));
  EXPECT_TRUE(prop->getNodeDefaultValue().empty());
  // ...changing the property leaves the holders alone...
  prop->setNodeValue(nodes[2], PointListKit::c());
  prop->setAllNodeValue(PointListKit::a());
  EXPECT_EQ(3u, heldList(element.get()).size());
  EXPECT_TRUE(sameBits({Coord(9, 9, 9), PointListKit::b()[1]}, heldList(stored.get())));
  EXPECT_TRUE(sameBits({Coord(9, 9, 9)}, heldList(byDefault.get())));
  // ...and destroying them does not touch it.
  element.reset();
  stored.reset();
  byDefault.reset();
  EXPECT_TRUE(sameBits(PointListKit::a(), prop->getNodeValue(nodes[2])));
  EXPECT_EQ("((1,2,3))", prop->getNodeDefaultStringValue());
}

TEST_F(PointListText, HolderWrittenBackReadsEqual) {
  prop->setNodeValue(nodes[0], PointListKit::c());
  std::unique_ptr<DataMem> first(prop->getNodeDataMemValue(nodes[0]));
  listener.clear();
  prop->setNodeDataMemValue(nodes[4], first.get());
  EXPECT_EQ(nodeSet(4), listener.events);
  std::unique_ptr<DataMem> second(prop->getNodeDataMemValue(nodes[4]));
  EXPECT_TRUE(sameBits(heldList(first.get()), heldList(second.get())));
}

// The property neither keeps nor releases a holder passed in: it is the
// caller's to destroy, and the value stays after that.
TEST_F(PointListText, HolderPassedInStaysTheCallers) {
  auto* holder = new PointListHolder(PointListKit::b());
  prop->setNodeDataMemValue(nodes[1], holder);
  prop->setEdgeDataMemValue(edges[1], holder);
  prop->setAllEdgeDataMemValue(holder);
  holder->heldValue.clear();
  EXPECT_TRUE(sameBits(PointListKit::b(), prop->getNodeValue(nodes[1])));
  EXPECT_TRUE(sameBits(PointListKit::b(), prop->getEdgeDefaultValue()));
  delete holder;
  EXPECT_EQ("((4,5,6), (-7,8.5,0))", prop->getNodeStringValue(nodes[1]));
  EXPECT_EQ("((4,5,6), (-7,8.5,0))", prop->getEdgeStringValue(edges[1]));
}

TEST_F(PointListText, HolderWritesNotifyAndHandleDefaults) {
  const PointListHolder empty{PointList()};
  const PointListHolder a{PointListKit::a()};
  prop->setNodeDataMemValue(nodes[3], &empty);  // equal to the default: stores nothing
  EXPECT_FALSE(storesNode(nodes[3]));
  prop->setEdgeDataMemValue(edges[3], &a);
  EXPECT_TRUE(storesEdge(edges[3]));
  prop->setAllNodeDataMemValue(&a);
  EXPECT_EQ(0u, storedNodes());
  EXPECT_EQ("((1,2,3))", prop->getNodeStringValue(nodes[3]));
  prop->setAllEdgeDataMemValue(&empty);
  EXPECT_EQ(0u, storedEdges());
  EXPECT_EQ(concat({nodeSet(3), edgeSet(3), allNodes(), allEdges()}), listener.events);
}

// ---- Every instantiation of the generic property ---------------------------

// The text descriptor of each kit's values and a text it rejects (null when
// it accepts every text).
template <class Kit>
struct KitText;
template <>
struct KitText<PointListKit> {
  typedef PointListType Type;
  static const char* rejected() { return "((1,2,3)"; }
};
template <>
struct KitText<DoubleKit> {
  typedef DoubleType Type;
  static const char* rejected() { return "1.5x"; }
};
template <>
struct KitText<ColorKit> {
  typedef ColorType Type;
  static const char* rejected() { return "(1,2,3)"; }
};
template <>
struct KitText<StringKit> {
  typedef StringType Type;
  static const char* rejected() { return nullptr; }
};

inline bool sameValue(const PointList& a, const PointList& b) { return sameBits(a, b); }
template <typename V>
bool sameValue(const V& a, const V& b) {
  return a == b;
}

template <class Kit>
class EveryPropertyText : public PropertyFixture<Kit> {
 protected:
  typedef typename KitText<Kit>::Type Text;
  typedef TypedValueContainer<typename Kit::Value> Holder;

  static const typename Kit::Value& held(const DataMem* holder) {
    return dynamic_cast<const Holder&>(*holder).heldValue;
  }
};

TYPED_TEST_SUITE(EveryPropertyText, AllKits, KitNames);

TYPED_TEST(EveryPropertyText, TextRoundTripThroughTypedWrites) {
  typedef typename TestFixture::Text Text;
  auto* p = this->prop;
  EXPECT_EQ(Text::toString(TypeParam::empty()), p->getNodeStringValue(this->nodes[0]));
  ASSERT_TRUE(p->setNodeStringValue(this->nodes[1], Text::toString(TypeParam::a())));
  ASSERT_TRUE(p->setEdgeStringValue(this->edges[2], Text::toString(TypeParam::b())));
  ASSERT_TRUE(p->setAllNodeStringValue(Text::toString(TypeParam::c()), this->sub));
  ASSERT_TRUE(p->setEdgeDefaultStringValue(Text::toString(TypeParam::c())));
  EXPECT_EQ(concat({nodeSet(1), edgeSet(2), nodeSet(1), nodeSet(3)}), this->listener.events);
  EXPECT_TRUE(sameValue(TypeParam::c(), p->getNodeValue(this->nodes[1])));
  EXPECT_TRUE(sameValue(TypeParam::b(), p->getEdgeValue(this->edges[2])));
  EXPECT_EQ(Text::toString(TypeParam::c()), p->getNodeStringValue(this->nodes[3]));
  EXPECT_EQ(Text::toString(TypeParam::empty()), p->getNodeDefaultStringValue());
  EXPECT_EQ(Text::toString(TypeParam::c()), p->getEdgeDefaultStringValue());
  EXPECT_EQ(Text::toString(TypeParam::empty()), p->getEdgeStringValue(this->edges[0]));
}

TYPED_TEST(EveryPropertyText, RejectedTextChangesNothingAnyTextIsAString) {
  const char* rejected = KitText<TypeParam>::rejected();
  auto* p = this->prop;
  if (rejected == nullptr) {  // every text is a text value: stored as given
    ASSERT_TRUE(p->setNodeStringValue(this->nodes[0], "((1,2,3)"));
    EXPECT_EQ(nodeSet(0), this->listener.events);
    EXPECT_EQ("((1,2,3)", p->getNodeStringValue(this->nodes[0]));
    return;
  }
  p->setNodeValue(this->nodes[0], TypeParam::a());
  this->listener.clear();
  EXPECT_FALSE(p->setNodeStringValue(this->nodes[0], rejected));
  EXPECT_FALSE(p->setAllEdgeStringValue(rejected));
  EXPECT_FALSE(p->setNodeDefaultStringValue(rejected));
  EXPECT_FALSE(p->setStringValueToGraphEdges(rejected, this->graph.get()));
  EXPECT_TRUE(this->listener.events.empty());
  EXPECT_TRUE(sameValue(TypeParam::a(), p->getNodeValue(this->nodes[0])));
  EXPECT_TRUE(sameValue(TypeParam::empty(), p->getNodeDefaultValue()));
  EXPECT_EQ(1u, this->storedNodes());
}

TYPED_TEST(EveryPropertyText, HoldersCopyAndWriteBack) {
  auto* p = this->prop;
  p->setNodeValue(this->nodes[2], TypeParam::b());
  std::unique_ptr<DataMem> value(p->getNodeDataMemValue(this->nodes[2]));
  std::unique_ptr<DataMem> stored(p->getNonDefaultDataMemValue(this->nodes[2]));
  std::unique_ptr<DataMem> none(p->getNonDefaultDataMemValue(this->nodes[1]));
  std::unique_ptr<DataMem> byDefault(p->getEdgeDefaultDataMemValue());
  EXPECT_TRUE(sameValue(TypeParam::b(), TestFixture::held(value.get())));
  EXPECT_TRUE(sameValue(TypeParam::b(), TestFixture::held(stored.get())));
  EXPECT_EQ(nullptr, none);
  EXPECT_TRUE(sameValue(TypeParam::empty(), TestFixture::held(byDefault.get())));
  this->listener.clear();
  p->setEdgeDataMemValue(this->edges[0], value.get());
  p->setAllNodeDataMemValue(value.get());
  EXPECT_EQ(concat({edgeSet(0), allNodes()}), this->listener.events);
  EXPECT_TRUE(sameValue(TypeParam::b(), p->getEdgeValue(this->edges[0])));
  EXPECT_TRUE(sameValue(TypeParam::b(), p->getNodeDefaultValue()));
}

}  // namespace
