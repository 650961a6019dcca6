// tests/render/GraphmlReaderTest.cpp: the GraphML reader of orlenta-render.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "render/GraphmlReader.h"
#include "tests/render/RenderTestSupport.h"

namespace orl::render {
namespace {

using testsupport::TemporaryFolder;

// The values of node i of document, as "name=value;" in the order the node holds them.
std::string valuesOf(const GraphmlDocument& document, size_t i) {
  std::string all;
  for (const auto& [name, value] : document.nodes.at(i).values)
    all += std::string(name) + "=" + std::string(value) + ";";
  return all;
}

TEST(GraphmlReader, ReadsNodesByAttrNameAndEdgesByIndex) {
  const std::string text =
      "<?xml version=\"1.0\"?>\n"                                                      // 1
      "<graphml xmlns=\"http://graphml.graphdrawing.org/xmlns\">\n"                    // 2
      "  <key id=\"c\" for=\"node\" attr.name=\"viewColor\" attr.type=\"string\"/>\n"  // 3
      "  <key id=\"w\" for=\"node\" attr.name=\"viewBorderWidth\"/>\n"                 // 4
      "  <graph edgedefault=\"directed\">\n"                                           // 5
      "    <node id=\"a\"><data key=\"c\">#ff0000</data></node>\n"                     // 6
      "    <node id=\"b\">\n"                                                          // 7
      "      <data key=\"w\"> 2.5 </data>\n"                                           // 8
      "      <data key=\"c\">(1,2,3,4)</data>\n"                                       // 9
      "    </node>\n"                                                                  // 10
      "    <edge id=\"e0\" source=\"b\" target=\"a\"/>\n"                              // 11
      "    <edge source=\"a\" target=\"a\"/>\n"                                        // 12
      "  </graph>\n"
      "</graphml>\n";
  GraphmlDocument document;
  std::string error;
  ASSERT_TRUE(readGraphmlText("g.graphml", text, document, error)) << error;
  EXPECT_EQ("g.graphml", document.name);
  ASSERT_EQ(2u, document.nodes.size());
  EXPECT_EQ("a", document.nodes[0].id);
  EXPECT_EQ(6, document.lineOf(document.nodes[0].offset));
  EXPECT_EQ("viewColor=#ff0000;", valuesOf(document, 0));
  EXPECT_EQ("b", document.nodes[1].id);
  EXPECT_EQ(7, document.lineOf(document.nodes[1].offset));
  EXPECT_EQ("viewBorderWidth= 2.5 ;viewColor=(1,2,3,4);", valuesOf(document, 1));
  ASSERT_EQ(2u, document.edges.size());
  EXPECT_EQ("e0", document.edges[0].id);
  EXPECT_EQ(1u, document.edges[0].source);
  EXPECT_EQ(0u, document.edges[0].target);
  EXPECT_EQ(11, document.lineOf(document.edges[0].offset));
  EXPECT_EQ("", document.edges[1].id);
  EXPECT_EQ(0u, document.edges[1].source);
  EXPECT_EQ(0u, document.edges[1].target);
  EXPECT_TRUE(error.empty());
}

TEST(GraphmlReader, AppliesOnlyKeysForNodesAndTheirDefaults) {
  const std::string text =
      "<graphml>"
      "<key id=\"e\" for=\"edge\" attr.name=\"viewColor\"/>"
      "<key id=\"g\" for=\"graph\" attr.name=\"viewSize\"/>"
      "<key id=\"all\" for=\"all\" attr.name=\"viewRotation\"/>"
      "<key id=\"none\" attr.name=\"x\"/>"
      "<key id=\"nameless\" for=\"node\"/>"
      "<key id=\"dflt\" for=\"node\" attr.name=\"viewBorderWidth\"><default>4</default></key>"
      "<graph>"
      "<node id=\"n0\"><data key=\"e\">#00ff00</data><data key=\"g\">(1,1,1)</data>"
      "<data key=\"all\">30</data><data key=\"none\">7</data><data key=\"nameless\">q</data>"
      "<data key=\"undeclared\">z</data></node>"
      "<node id=\"n1\"><data key=\"dflt\">9</data></node>"
      "</graph></graphml>";
  GraphmlDocument document;
  std::string error;
  ASSERT_TRUE(readGraphmlText("k.graphml", text, document, error)) << error;
  ASSERT_EQ(2u, document.nodes.size());
  EXPECT_EQ("viewRotation=30;x=7;viewBorderWidth=4;", valuesOf(document, 0));
  EXPECT_EQ("viewBorderWidth=9;", valuesOf(document, 1));
}

TEST(GraphmlReader, TheLastDataOfAKeyGivenTwiceWins) {
  const std::string text =
      "<graphml><key id=\"c\" for=\"node\" attr.name=\"viewColor\"/>"
      "<key id=\"c2\" for=\"node\" attr.name=\"viewColor\"/><graph>"
      "<node id=\"n\"><data key=\"c\">#000001</data><data key=\"c2\">#000002</data>"
      "<data key=\"c\">#000003</data></node></graph></graphml>";
  GraphmlDocument document;
  std::string error;
  ASSERT_TRUE(readGraphmlText("twice.graphml", text, document, error)) << error;
  EXPECT_EQ("viewColor=#000003;", valuesOf(document, 0));
  ASSERT_NE(nullptr, document.nodes[0].find("viewColor"));
  EXPECT_EQ("#000003", *document.nodes[0].find("viewColor"));
  EXPECT_EQ(nullptr, document.nodes[0].find("viewSize"));
}

TEST(GraphmlReader, ACopyOfTheDocumentKeepsItsTexts) {
  GraphmlDocument copy;
  {
    GraphmlDocument document;
    std::string error;
    ASSERT_TRUE(readGraphmlText("copy.graphml",
                                "<graphml><key id=\"k\" attr.name=\"x\"/><graph><node id=\"only\">"
                                "<data key=\"k\">4.5</data></node></graph></graphml>",
                                document, error))
        << error;
    copy = document;
  }
  ASSERT_EQ(1u, copy.nodes.size());
  EXPECT_EQ("only", copy.nodes[0].id);
  EXPECT_EQ("x=4.5;", valuesOf(copy, 0));
}

TEST(GraphmlReader, ReadsOnlyTheFirstGraphAndItsDirectChildren) {
  const std::string text =
      "<graphml><graph>"
      "<node id=\"outer\"><graph><node id=\"inner\"/></graph></node>"
      "</graph><graph><node id=\"second\"/></graph></graphml>";
  GraphmlDocument document;
  std::string error;
  ASSERT_TRUE(readGraphmlText("nested.graphml", text, document, error)) << error;
  ASSERT_EQ(1u, document.nodes.size());
  EXPECT_EQ("outer", document.nodes[0].id);
}

TEST(GraphmlReader, AcceptsNamespacePrefixesAndCdata) {
  const std::string text =
      "<g:graphml xmlns:g=\"http://graphml.graphdrawing.org/xmlns\">"
      "<g:key id=\"c\" for=\"node\" attr.name=\"viewCoords\"/>"
      "<g:graph><g:node id=\"p\"><g:data key=\"c\"><![CDATA[((0,0,0), (1,0,0))]]></g:data>"
      "</g:node></g:graph></g:graphml>";
  GraphmlDocument document;
  std::string error;
  ASSERT_TRUE(readGraphmlText("ns.graphml", text, document, error)) << error;
  ASSERT_EQ(1u, document.nodes.size());
  EXPECT_EQ("viewCoords=((0,0,0), (1,0,0));", valuesOf(document, 0));
}

TEST(GraphmlReader, ReadsAnEmptyGraph) {
  GraphmlDocument document;
  std::string error;
  ASSERT_TRUE(readGraphmlText("empty.graphml", "<graphml><graph/></graphml>", document, error));
  EXPECT_TRUE(document.nodes.empty());
  EXPECT_TRUE(document.edges.empty());
}

struct RejectedCase {
  const char* name;
  const char* text;
  const char* error;
};

const RejectedCase REJECTED[] = {
    {"EmptyFile", "", "bad.graphml:1: XML does not parse: No document element found"},
    {"UnclosedElementOnLineThree", "<graphml>\n<graph>\n<node id=\"a\">\n</graph></graphml>",
     "bad.graphml:4: XML does not parse: Start-end tags mismatch"},
    {"SecondRootElement", "<graphml><graph/></graphml>\n\n<graphml><graph/></graphml>",
     "bad.graphml:3: XML does not parse: a second root element <graphml>; expected one root "
     "element"},
    {"OtherRootElement", "<svg><graph/></svg>",
     "bad.graphml: root element is <svg>; expected <graphml>"},
    {"NoGraphElement", "<graphml><key id=\"k\"/></graphml>",
     "bad.graphml: no <graph> element; expected one inside <graphml>"},
    {"NodeWithoutId", "<graphml><graph>\n<node/></graph></graphml>",
     "bad.graphml:2: node without an id; expected an id attribute"},
    {"DuplicateNodeId", "<graphml><graph><node id=\"a\"/>\n\n<node id=\"a\"/></graph></graphml>",
     "bad.graphml:3: node 'a' is declared twice; expected unique ids"},
    {"EdgeWithoutSource",
     "<graphml><graph><node id=\"a\"/><edge id=\"e1\" target=\"a\"/>"
     "</graph></graphml>",
     "bad.graphml:1: edge 'e1' has no source; expected a source attribute naming a node"},
    {"EdgeWithoutTarget",
     "<graphml><graph><node id=\"a\"/>\n<edge source=\"a\"/>"
     "</graph></graphml>",
     "bad.graphml:2: edge has no target; expected a target attribute naming a node"},
    {"EdgeToUnknownNode",
     "<graphml><graph><node id=\"a\"/>\n<edge id=\"e\" source=\"a\" "
     "target=\"zz\"/></graph></graphml>",
     "bad.graphml:2: edge 'e': target 'zz' names no node; expected the id of a node of the graph"},
};

class GraphmlRejected : public ::testing::TestWithParam<RejectedCase> {};

TEST_P(GraphmlRejected, SaysWhereAndWhy) {
  const RejectedCase& c = GetParam();
  GraphmlDocument document;
  std::string error;
  EXPECT_FALSE(readGraphmlText("bad.graphml", c.text, document, error));
  EXPECT_EQ(c.error, error);
}

INSTANTIATE_TEST_SUITE_P(Reader, GraphmlRejected, ::testing::ValuesIn(REJECTED),
                         [](const auto& info) { return std::string(info.param.name); });

// An entity declared in the DOCTYPE, internal or pointing at a file, is never expanded: its
// reference stays in the text as written, and the file's content appears nowhere.
TEST(GraphmlEntities, DeclaredEntitiesAreNotExpanded) {
  TemporaryFolder folder;
  const std::string secretPath = folder.path() + "/secret.txt";
  std::ofstream(secretPath) << "SECRET-CONTENT";
  const std::string text =
      "<?xml version=\"1.0\"?>\n"
      "<!DOCTYPE graphml [\n"
      "  <!ENTITY xxe SYSTEM \"file://" +
      secretPath +
      "\">\n"
      "  <!ENTITY word \"expanded\">\n"
      "]>\n"
      "<graphml><key id=\"t\" for=\"node\" attr.name=\"viewTexture\"/>"
      "<key id=\"c\" for=\"node\" attr.name=\"viewColor\"/><graph>\n"
      "<node id=\"a\"><data key=\"t\">&xxe;</data><data key=\"c\">&word;&amp;&#65;</data></node>"
      "</graph></graphml>\n";
  GraphmlDocument document;
  std::string error;
  ASSERT_TRUE(readGraphmlText("entities.graphml", text, document, error)) << error;
  ASSERT_EQ(1u, document.nodes.size());
  EXPECT_EQ("viewTexture=&xxe;;viewColor=&word;&A;", valuesOf(document, 0));
  EXPECT_EQ(7, document.lineOf(document.nodes[0].offset));
}

TEST(GraphmlEntities, AnEntityInAnAttributeIsNotExpanded) {
  const std::string text =
      "<!DOCTYPE graphml [<!ENTITY id SYSTEM \"/etc/hostname\">]>"
      "<graphml><graph><node id=\"&id;\"/><edge source=\"&id;\" target=\"&id;\"/>"
      "</graph></graphml>";
  GraphmlDocument document;
  std::string error;
  ASSERT_TRUE(readGraphmlText("attr.graphml", text, document, error)) << error;
  ASSERT_EQ(1u, document.nodes.size());
  EXPECT_EQ("&id;", document.nodes[0].id);
  ASSERT_EQ(1u, document.edges.size());
}

TEST(GraphmlFile, ReadsAFileAndNamesItInDiagnostics) {
  TemporaryFolder folder;
  const std::string path = folder.path() + "/g.graphml";
  std::ofstream(path) << "<graphml><graph>\n<node/></graph></graphml>";
  GraphmlDocument document;
  std::string error;
  EXPECT_FALSE(readGraphmlFile(path, document, error));
  EXPECT_EQ(path + ":2: node without an id; expected an id attribute", error);
  std::ofstream(path) << "<graphml><graph><node id=\"x\"/></graph></graphml>";
  ASSERT_TRUE(readGraphmlFile(path, document, error)) << error;
  EXPECT_EQ(path, document.name);
  ASSERT_EQ(1u, document.nodes.size());
}

// A pipe has no size to read up front: the file is read in growing blocks.
TEST(GraphmlFile, ReadsAPipeLargerThanOneBlock) {
  TemporaryFolder folder;
  const std::string path = folder.path() + "/pipe.graphml";
  ASSERT_EQ(0, mkfifo(path.c_str(), 0600));
  std::string text = "<graphml><graph>";
  for (int i = 0; i < 20000; ++i) text += "<node id=\"n" + std::to_string(i) + "\"/>";
  text += "</graph></graphml>";
  ASSERT_GT(text.size(), size_t(1) << 18);
  std::thread writer([&] { std::ofstream(path) << text; });
  GraphmlDocument document;
  std::string error;
  const bool read = readGraphmlFile(path, document, error);
  writer.join();
  ASSERT_TRUE(read) << error;
  ASSERT_EQ(20000u, document.nodes.size());
  EXPECT_EQ("n19999", document.nodes.back().id);
}

TEST(GraphmlFile, ReportsAMissingFileAndAFolder) {
  TemporaryFolder folder;
  GraphmlDocument document;
  std::string error;
  const std::string missing = folder.path() + "/none.graphml";
  EXPECT_FALSE(readGraphmlFile(missing, document, error));
  EXPECT_EQ("cannot open '" + missing + "': No such file or directory", error);
  EXPECT_FALSE(readGraphmlFile(folder.path(), document, error));
  EXPECT_EQ("cannot read '" + folder.path() + "': Is a directory", error);
}

TEST(GraphmlFile, ReportsAnUnreadableFile) {
  if (geteuid() == 0) GTEST_SKIP() << "root reads files whatever their mode";
  TemporaryFolder folder;
  const std::string path = folder.path() + "/locked.graphml";
  std::ofstream(path) << "<graphml><graph/></graphml>";
  ASSERT_EQ(0, chmod(path.c_str(), 0));
  GraphmlDocument document;
  std::string error;
  EXPECT_FALSE(readGraphmlFile(path, document, error));
  EXPECT_EQ("cannot open '" + path + "': Permission denied", error);
}

}  // namespace
}  // namespace orl::render
