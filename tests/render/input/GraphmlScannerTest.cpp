// tests/render/input/GraphmlScannerTest.cpp: the scan of GraphML bytes against the tree walk.
//
// Each text is read twice: as it is (described by the scan when it can) and with a DOCTYPE put
// in on its first line (which the scan leaves to the tree, and which changes no line). Both must
// give the same description, warnings and errors. Texts the scan must read itself say so.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "render/input/GraphmlReader.h"
#include "render/input/GraphmlScanner.h"

namespace orl::render {
namespace {

// Everything a description says, as text.
std::string described(const GraphmlDocument& document) {
  std::string all;
  for (const GraphmlNode& node : document.nodes) {
    all += "node " + std::string(node.id) + " line " + std::to_string(document.lineOf(node.offset));
    for (const auto& [name, value] : node.values)
      all += " " + std::string(name) + "=[" + std::string(value) + "]";
    all += "\n";
  }
  for (const GraphmlEdge& edge : document.edges) {
    all += "edge " + std::string(edge.id) + " line " +
           std::to_string(document.lineOf(edge.offset)) + " " + std::to_string(edge.source) +
           (edge.directed ? "=>" : "->") + std::to_string(edge.target);
    for (const auto& [name, value] : edge.values)
      all += " " + std::string(name) + "=[" + std::string(value) + "]";
    all += "\n";
  }
  for (const std::string& warning : document.warnings) all += "warning " + warning + "\n";
  return all;
}

std::string readAs(const std::string& text) {
  GraphmlDocument document;
  std::string error;
  if (!readGraphmlText("t.graphml", text, document, error)) return "error " + error;
  return described(document);
}

// text with a DOCTYPE after its XML declaration (or at its start), on the same line.
std::string throughTheTree(const std::string& text) {
  const size_t declarationEnd = text.rfind("?>", text.find('\n'));
  const size_t at = text.compare(0, 5, "<?xml") == 0 ? declarationEnd + 2
                    : text.compare(0, 3, "\xef\xbb\xbf") == 0 ? 3
                                                              : 0;
  return text.substr(0, at) + "<!DOCTYPE graphml>" + text.substr(at);
}

bool scans(const std::string& text) {
  GraphmlDocument document;
  document.name = "t.graphml";
  return scanGraphml(text.data(), text.size(), document);
}

struct ScanCase {
  const char* name;
  std::string text;
  bool scanned;  // whether the scan describes it itself
};

const std::string KEYS =
    "<key id=\"c\" for=\"node\" attr.name=\"viewColor\"/>\n"
    "<key id=\"w\" attr.name=\"viewBorderWidth\"><desc>w</desc><default> 2 </default>"
    "<default>9</default></key>\n"
    "<key id=\"e\" for=\"edge\" attr.name=\"viewColor\"/>\n"
    "<key id=\"c2\" for=\"all\" attr.name=\"viewColor\"/>\n";

// Edge keys (with a default, and one for all), the direction from edgedefault, from an edge's
// directed attribute and from a datum named "directed", and a nested graph of its own
// edgedefault.
const std::string EDGE_DATA =
    "<graphml><key id=\"ec\" for=\"edge\" attr.name=\"viewColor\"/>\n"
    "<key id=\"ew\" for=\"edge\" attr.name=\"viewBorderWidth\"><default>3</default></key>\n"
    "<key id=\"d\" for=\"edge\" attr.name=\"directed\"/>\n"
    "<key id=\"a\" attr.name=\"weight\"/>\n"
    "<graph edgedefault=\"directed\">\n<node id=\"p\"><data key=\"a\">1</data></node>"
    "<node id=\"q\"/>\n"
    "<edge id=\"e0\" source=\"p\" target=\"q\"><data key=\"ec\">#ff0000</data>"
    "<data key=\"ew\">2</data><data key=\"a\">7</data><data key=\"ec\">red</data></edge>\n"
    "<edge id=\"e1\" source=\"q\" target=\"p\" directed=\"false\"/>\n"
    "<edge id=\"e2\" source=\"q\" target=\"q\" directed=\"false\"><data key=\"d\">true</data>"
    "</edge>\n"
    "<node id=\"n\"><graph edgedefault=\"undirected\"><node id=\"n::a\"/>"
    "<edge id=\"e3\" source=\"n::a\" target=\"p\"/></graph></node>\n"
    "</graph></graphml>";

const ScanCase SCAN_CASES[] = {
    {"Plain",
     "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<graphml xmlns=\"x\">\n" + KEYS +
         "<graph edgedefault=\"directed\">\n<node id=\"a\"><data key=\"c\">#ff0000</data></node>\n"
         "<node id=\"b\">\n  <data key=\"w\"> 2.5 </data>\n  <data key=\"c2\">(1,2,3,4)</data>\n"
         "<data key=\"c\">#000003</data><data key=\"e\">x</data><data>nokey</data></node>\n"
         "<edge id=\"e0\" source=\"b\" target=\"a\"/>\n<edge source='a' target = 'a' />\n"
         "</graph>\n</graphml>\n",
     true},
    {"CommentsPrefixesAndEmptyData",
     "\xef\xbb\xbf<!-- a -->\n<g:graphml><!-- b --><g:key id=\"k\" attr.name=\"x\"/>\n"
     "<g:graph><!-- c --><g:node id=\"p\"><g:data key=\"k\"/><g:data key=\"k\">  </g:data>"
     "</g:node>\ntext<g:desc>t<b/></g:desc></g:graph></g:graphml>\n<!-- d -->\n",
     true},
    {"NestedGraphsHyperedgesAndLaterGraphs",
     "<graphml><key id=\"k\" attr.name=\"x\"><default>0</default></key><graph>\n"
     "<node id=\"o\"><data key=\"k\">1</data><graph><node id=\"o::i\"><graph>\n"
     "<node id=\"d\"/><edge source=\"d\" target=\"o\"/></graph></node>\n"
     "<hyperedge><endpoint node=\"o\"/></hyperedge></graph></node>\n"
     "<port><graph><node id=\"hidden\"/></graph></port>\n"
     "<edge source=\"o\" target=\"d\"><graph><node id=\"inEdge\"/></graph></edge>\n"
     "<hyperedge/></graph>\n<graph><node id=\"second\"/></graph><graph/></graphml>",
     true},
    {"EdgeDataAndDirection", EDGE_DATA, true},
    {"EdgeDataAfterANestedGraph",
     "<graphml><key id=\"k\" for=\"edge\" attr.name=\"x\"/><graph><node id=\"o\"/>"
     "<edge source=\"o\" target=\"o\"><graph><node id=\"i\"/></graph><data key=\"k\">1</data>"
     "</edge></graph></graphml>",
     false},
    {"YedGraphicsKey",
     "<graphml><key id=\"g\" for=\"node\" yfiles.type=\"nodegraphics\"/><graph>"
     "<node id=\"o\"><data key=\"g\"/></node></graph></graphml>",
     false},
    {"DataAfterANestedGraph",
     "<graphml><key id=\"k\" attr.name=\"x\"/><graph><node id=\"o\"><graph><node id=\"i\"/>"
     "</graph><data key=\"k\">1</data></node></graph></graphml>",
     false},
    {"KeyAfterTheGraph",
     "<graphml><graph><node id=\"o\"><data key=\"k\">1</data></node></graph>"
     "<key id=\"k\" attr.name=\"x\"/></graphml>",
     false},
    {"References", "<graphml><key id=\"k\" attr.name=\"x\"/><graph><node id=\"&lt;a\">"
                   "<data key=\"k\">1&amp;2</data></node></graph></graphml>",
     false},
    {"Cdata", "<graphml><key id=\"k\" attr.name=\"x\"/><graph><node id=\"a\">"
              "<data key=\"k\"><![CDATA[1]]></data></node></graph></graphml>",
     false},
    {"CarriageReturns", "<graphml><key id=\"k\" attr.name=\"x\"/><graph>\r\n<node id=\"a\">"
                        "<data key=\"k\">1\r\n2</data></node></graph></graphml>",
     false},
    {"OtherEncoding", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><graphml><graph>"
                      "<node id=\"\xe9\"/></graph></graphml>",
     false},
    {"MarkupInAValue", "<graphml><key id=\"k\" attr.name=\"x\"/><graph><node id=\"a\">"
                       "<data key=\"k\">1<b/>2</data></node></graph></graphml>",
     false},
    {"DuplicateId", "<graphml><graph><node id=\"a\"/>\n<node id=\"a\"/></graph></graphml>", false},
    {"MissingId", "<graphml><graph><node id=\"a\"/>\n<node/><node id=\"a\"/></graph></graphml>",
     false},
    {"EdgeToNothing", "<graphml><graph><node id=\"a\"/>\n<edge source=\"a\" target=\"b\"/>"
                      "</graph></graphml>",
     false},
    {"MismatchedTags", "<graphml><graph>\n<node id=\"a\"></edge></graph></graphml>", false},
    {"Unclosed", "<graphml><graph><node id=\"a\">", false},
    {"NoGraph", "<graphml><key id=\"k\"/></graphml>", false},
    {"OtherRoot", "<svg><graph/></svg>", false},
    {"SecondRoot", "<graphml><graph/></graphml><graphml/>", false},
    {"AttributeWithoutSpace", "<graphml><graph><node id=\"a\"x=\"1\"/></graph></graphml>", false},
    {"NulByte", std::string("<graphml><graph><node id=\"a\"/></graph></graphml>\0", 47), false},
};

class GraphmlScan : public ::testing::TestWithParam<ScanCase> {};

TEST_P(GraphmlScan, DescribesAsTheTreeDoes) {
  const ScanCase& c = GetParam();
  EXPECT_EQ(c.scanned, scans(c.text));
  ASSERT_FALSE(scans(throughTheTree(c.text)));
  EXPECT_EQ(readAs(throughTheTree(c.text)), readAs(c.text));
}

INSTANTIATE_TEST_SUITE_P(Reader, GraphmlScan, ::testing::ValuesIn(SCAN_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

// What both ways describe for the edges: their data by name (the last datum of a name, then
// the defaults), and their direction.
TEST(GraphmlScan, DescribesEdgeDataAndDirection) {
  const std::string expected =
      "edge e0 line 7 0=>1 viewColor=[red] viewBorderWidth=[2] weight=[7]\n"
      "edge e1 line 8 1->0 viewBorderWidth=[3]\n"
      "edge e2 line 9 1=>1 directed=[true] viewBorderWidth=[3]\n"
      "edge e3 line 10 3->0 viewBorderWidth=[3]\n";
  for (const std::string& text : {EDGE_DATA, throughTheTree(EDGE_DATA)}) {
    const std::string all = readAs(text);
    EXPECT_EQ(expected, all.substr(all.find("edge "))) << all;
  }
}

}  // namespace
}  // namespace orl::render
