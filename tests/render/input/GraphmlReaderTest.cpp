// tests/render/input/GraphmlReaderTest.cpp: the GraphML reader of orlenta-render.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "render/input/GraphmlInput.h"
#include "render/input/GraphmlReader.h"
#include "tests/render/RenderTestSupport.h"

namespace orl::render {
namespace {

using testsupport::TemporaryFolder;

// The values of node i of document, as "name=value;" in the order the node holds them.
std::string valuesOf(const GraphmlDocument& document, size_t i) {
  // Each pair ends in a semicolon, the last one too, so a node without values gives an empty
  // string. A node number past the end makes at() throw, which fails the test instead of reading
  // outside the vector.
  std::string all;
  for (const auto& [name, value] : document.nodes.at(i).values)
    all += std::string(name) + "=" + std::string(value) + ";";
  return all;
}

TEST(GraphmlReader, ReadsNodesByAttrNameAndEdgesByIndex) {
  // The numbers in the right margin are the lines of the document that the assertions below
  // expect. A line added or removed in the middle shifts them, and the expected 6, 7 and 11 must
  // follow.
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
  // The values stand in the order of the data elements of node b, w before c, although key c is
  // declared first. The spaces around 2.5 are kept, so whoever parses the number has to accept
  // them.
  EXPECT_EQ("viewBorderWidth= 2.5 ;viewColor=(1,2,3,4);", valuesOf(document, 1));
  ASSERT_EQ(2u, document.edges.size());
  EXPECT_EQ("e0", document.edges[0].id);
  // Edges hold positions in document.nodes and not ids: b is node 1 and a is node 0, so the edge
  // from b to a reads 1, 0.
  EXPECT_EQ(1u, document.edges[0].source);
  EXPECT_EQ(0u, document.edges[0].target);
  EXPECT_EQ(11, document.lineOf(document.edges[0].offset));
  // An edge may lack an id, which then reads as empty, while a node without one is rejected. This
  // edge also shows that source and target may be the same node.
  EXPECT_EQ("", document.edges[1].id);
  EXPECT_EQ(0u, document.edges[1].source);
  EXPECT_EQ(0u, document.edges[1].target);
  EXPECT_TRUE(error.empty());
}

TEST(GraphmlReader, AppliesOnlyKeysForNodesAndTheirDefaults) {
  // Each key tests one rule. Those for edges and graphs do not apply to nodes; "all" and a missing
  // for attribute do. Data whose key has no attr.name, or is not declared at all, is passed over
  // without an error.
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
  // The node's own data comes first, in document order, and the default is appended after it: 30,
  // then 7, then the 4 that n0 does not set itself.
  EXPECT_EQ("viewRotation=30;x=7;viewBorderWidth=4;", valuesOf(document, 0));
  // A value given by the node takes the place of the default, so the name appears once with 9 and
  // not a second time with 4.
  EXPECT_EQ("viewBorderWidth=9;", valuesOf(document, 1));
}

TEST(GraphmlReader, TheLastDataOfAKeyGivenTwiceWins) {
  // Keys c and c2 share one attr.name, so "twice" is judged by that name and not by the key id.
  // The three data elements leave a single entry, holding the last text, #000003.
  const std::string text =
      "<graphml><key id=\"c\" for=\"node\" attr.name=\"viewColor\"/>"
      "<key id=\"c2\" for=\"node\" attr.name=\"viewColor\"/><graph>"
      "<node id=\"n\"><data key=\"c\">#000001</data><data key=\"c2\">#000002</data>"
      "<data key=\"c\">#000003</data></node></graph></graphml>";
  GraphmlDocument document;
  std::string error;
  ASSERT_TRUE(readGraphmlText("twice.graphml", text, document, error)) << error;
  EXPECT_EQ("viewColor=#000003;", valuesOf(document, 0));
  // find returns a pointer that is null for a name the node does not have, so it is checked with
  // ASSERT before the next line follows it.
  ASSERT_NE(nullptr, document.nodes[0].find("viewColor"));
  EXPECT_EQ("#000003", *document.nodes[0].find("viewColor"));
  EXPECT_EQ(nullptr, document.nodes[0].find("viewSize"));
}

TEST(GraphmlReader, ACopyOfTheDocumentKeepsItsTexts) {
  // The copy is declared outside the block so that it outlives the document it was taken from. Ids
  // and values that still pointed into storage owned by that document alone would dangle by the
  // time they are compared.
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

// Nested graphs are drawn with their nodes' ids as written; what is not drawn (hyperedges, the
// graphs after the first) is counted in one warning each, at the first of them.
TEST(GraphmlReader, ReadsNestedGraphsAndCountsWhatIsNotDrawn) {
  // The nodes are numbered as their start tags appear, whatever their depth: outer 0, outer::inner
  // 1, deep 2, after 3. The edge indexes below rely on this order.
  const std::string text =
      "<graphml><graph>\n"
      "<node id=\"outer\"><graph><node id=\"outer::inner\"><graph>\n"
      "<node id=\"deep\"/><edge source=\"deep\" target=\"outer\"/></graph></node>\n"
      "<hyperedge><endpoint node=\"outer\"/></hyperedge></graph></node>\n"
      "<node id=\"after\"/><edge id=\"e\" source=\"outer::inner\" target=\"after\"/>\n"
      "<hyperedge/><hyperedge/>\n"
      "</graph>\n<graph><node id=\"second\"/></graph><graph/></graphml>";
  GraphmlDocument document;
  std::string error;
  ASSERT_TRUE(readGraphmlText("nested.graphml", text, document, error)) << error;
  std::vector<std::string> ids;
  for (const GraphmlNode& node : document.nodes) ids.emplace_back(node.id);
  EXPECT_EQ((std::vector<std::string>{"outer", "outer::inner", "deep", "after"}), ids);
  ASSERT_EQ(2u, document.edges.size());
  // The edge inside the innermost graph comes first and runs from deep (2) to outer (0). Its
  // target lies two graphs further out, so ids are looked up across the whole document and not
  // within one graph.
  EXPECT_EQ(2u, document.edges[0].source);
  EXPECT_EQ(0u, document.edges[0].target);
  EXPECT_EQ(1u, document.edges[1].source);
  EXPECT_EQ(3u, document.edges[1].target);
  EXPECT_EQ((std::vector<std::string>{
                "nested.graphml:4: 3 hyperedges are not drawn, the first on this line; only "
                "<edge> elements are drawn",
                "nested.graphml:8: 2 more <graph> elements after the first are not drawn, the "
                "first of them on this line; expected one <graph> inside <graphml>"}),
            document.warnings);
}

TEST(GraphmlReader, OneGraphWithoutHyperedgesHasNoWarnings) {
  GraphmlDocument document;
  std::string error;
  ASSERT_TRUE(readGraphmlText("one.graphml", "<graphml><graph><node id=\"a\"/></graph></graphml>",
                              document, error));
  EXPECT_TRUE(document.warnings.empty());
}

// Thousands of graphs nested one in another are walked without a deep stack.
TEST(GraphmlReader, ReadsDeeplyNestedGraphs) {
  // Each level adds a node and a graph, so the innermost element lies about 200000 elements deep.
  // A walk that called itself once per level would need as many stack frames. The id n99999 in the
  // edge below is DEPTH - 1 written out, so the two change together.
  constexpr int DEPTH = 100000;
  std::string text = "<graphml><graph>";
  for (int i = 0; i < DEPTH; ++i) text += "<node id=\"n" + std::to_string(i) + "\"><graph>";
  for (int i = 0; i < DEPTH; ++i) text += "</graph></node>";
  text += "<edge source=\"n99999\" target=\"n0\"/></graph></graphml>";
  GraphmlDocument document;
  std::string error;
  ASSERT_TRUE(readGraphmlText("deep.graphml", text, document, error)) << error;
  ASSERT_EQ(size_t(DEPTH), document.nodes.size());
  ASSERT_EQ(1u, document.edges.size());
  // The edge stands after all the nesting and names the deepest node, whose index is 99999 because
  // the nodes are numbered from the outside in.
  EXPECT_EQ(size_t(DEPTH - 1), document.edges[0].source);
}

TEST(GraphmlReader, AcceptsNamespacePrefixesAndCdata) {
  // Elements match by the name after the prefix, so g:node counts as node. The CDATA section
  // yields its characters just as plain text would, without its delimiters.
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
  // A graph without nodes is a valid document, unlike one without any graph element, which is
  // among the rejected cases below.
  ASSERT_TRUE(readGraphmlText("empty.graphml", "<graphml><graph/></graphml>", document, error));
  EXPECT_TRUE(document.nodes.empty());
  EXPECT_TRUE(document.edges.empty());
}

// The name becomes part of the test's name, so it must be unique in the table and made of letters
// and digits. The error is compared as a whole, file name and line included.
struct RejectedCase {
  const char* name;
  const char* text;
  const char* error;
};

// Messages about a place in the text carry its line; those about the root element or a missing
// graph name the file alone. For the unclosed node the line is 4, where the closing tag fails to
// match, and not 3, where the node was opened.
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

// The fixture holds nothing of its own; it ties the table's row type to the TEST_P below.
class GraphmlRejected : public ::testing::TestWithParam<RejectedCase> {};

TEST_P(GraphmlRejected, SaysWhereAndWhy) {
  const RejectedCase& c = GetParam();
  GraphmlDocument document;
  std::string error;
  EXPECT_FALSE(readGraphmlText("bad.graphml", c.text, document, error));
  EXPECT_EQ(c.error, error);
}

// The generator replaces the default numeric suffix with the row's name, so a failure reads
// Reader/GraphmlRejected.SaysWhereAndWhy/EmptyFile instead of ending in an index.
INSTANTIATE_TEST_SUITE_P(Reader, GraphmlRejected, ::testing::ValuesIn(REJECTED),
                         [](const auto& info) { return std::string(info.param.name); });

// An entity declared in the DOCTYPE, internal or pointing at a file, is never expanded: its
// reference stays in the text as written, and the file's content appears nowhere.
TEST(GraphmlEntities, DeclaredEntitiesAreNotExpanded) {
  // The file really exists and its full path is spliced into the DOCTYPE, so a reader that did
  // follow the entity would have content to show and the comparison would fail.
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
  // The doubled semicolon is the end of the reference &xxe; followed by the separator of valuesOf.
  // In the second value &word; stays as it is, while the predefined &amp; and the character
  // reference &#65; are decoded to & and A.
  EXPECT_EQ("viewTexture=&xxe;;viewColor=&word;&A;", valuesOf(document, 0));
  EXPECT_EQ(7, document.lineOf(document.nodes[0].offset));
}

TEST(GraphmlEntities, AnEntityInAnAttributeIsNotExpanded) {
  // The node and both ends of the edge carry the same unexpanded text, so the edge still finds its
  // node by the literal id &id; and the document is accepted.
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
  // The stream is a temporary, destroyed at the end of the statement, so the text is flushed and
  // the file closed before it is read.
  std::ofstream(path) << "<graphml><graph>\n<node/></graph></graphml>";
  GraphmlDocument document;
  std::string error;
  EXPECT_FALSE(readGraphmlFile(path, document, error));
  EXPECT_EQ(path + ":2: node without an id; expected an id attribute", error);
  // Opening the stream again truncates the file. The second read gets the document and error that
  // the failed one used, and the result must hold just the new node.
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
  // The nodes come to 368890 bytes and the text to 368924, above the 262144 of 1 << 18. The check
  // guards the purpose of the test: with fewer nodes the text might fit into one block and growth
  // would go untested.
  ASSERT_GT(text.size(), size_t(1) << 18);
  // Opening a FIFO for writing waits until someone opens it for reading, so the writer needs a
  // thread of its own; on this one it would block before the read began.
  std::thread writer([&] { std::ofstream(path) << text; });
  GraphmlDocument document;
  std::string error;
  // The result is kept until the writer is joined. A failing ASSERT returns from the test at once,
  // and destroying a thread that is still joinable ends the whole process.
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
  // A folder can be opened for reading but not read as a file, hence "cannot read" here and
  // "cannot open" for the missing path.
  EXPECT_FALSE(readGraphmlFile(folder.path(), document, error));
  EXPECT_EQ("cannot read '" + folder.path() + "': Is a directory", error);
}

TEST(GraphmlFile, ReportsAnUnreadableFile) {
  // Permission bits do not stop root, so the expected failure could not occur there and the test
  // is skipped.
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

// Standard input or any other descriptor follows the file's rules: the input limit, counted as
// the bytes arrive from a pipe, and the first bytes.
TEST(GraphmlDescriptor, APipeStopsAtTheInputLimit) {
  int ends[2];
  ASSERT_EQ(0, pipe(ends));
  // The writer's later writes fail with EPIPE rather than end the test process.
  void (*previous)(int) = std::signal(SIGPIPE, SIG_IGN);
  // The writer offers 64 blocks of 65536 bytes, 4194304 in all, against a limit of 100000. Spaces
  // may stand before an element, so it is the limit that ends the read and not the check of the
  // first bytes.
  std::thread writer([&] {
    const std::string block(1 << 16, ' ');
    // Far more than the limit: the reader must stop by itself, and the writer then sees EPIPE.
    for (int i = 0; i < 64; ++i)
      if (write(ends[1], block.data(), block.size()) < 0) break;
    close(ends[1]);
  });
  GraphmlDocument document;
  std::string error;
  EXPECT_FALSE(readGraphmlDescriptor(ends[0], "-", document, error, 100000));
  // The read end is closed before the join. The writer may be waiting on a full pipe, and closing
  // the last reader is what makes its write fail; joining first would wait forever.
  close(ends[0]);
  writer.join();
  // The old handler comes back after the join, since a write still under way with the default
  // action would end the process through SIGPIPE.
  std::signal(SIGPIPE, previous);
  EXPECT_EQ("cannot read '-': more than 100000 bytes; expected at most the input limit "
            "(--max-input)",
            error);
}

TEST(GraphmlDescriptor, ReadsAPipeWithinTheLimit) {
  int ends[2];
  ASSERT_EQ(0, pipe(ends));
  const std::string text = "<graphml><graph><node id=\"p\"/></graph></graphml>";
  // Closing the write end is what gives the reader its end of file; while it stayed open, the read
  // would go on waiting after the last byte.
  std::thread writer([&] {
    // In two pieces, the first shorter than what the first bytes are judged on.
    EXPECT_EQ(2, write(ends[1], text.data(), 2));
    EXPECT_EQ(ssize_t(text.size() - 2), write(ends[1], text.data() + 2, text.size() - 2));
    close(ends[1]);
  });
  GraphmlDocument document;
  std::string error;
  // The limit is exactly the length of the text, so this also shows that an input may be as long
  // as the limit and not just shorter.
  const bool read = readGraphmlDescriptor(ends[0], "-", document, error, text.size());
  close(ends[0]);
  writer.join();
  ASSERT_TRUE(read) << error;
  ASSERT_EQ(1u, document.nodes.size());
  EXPECT_EQ("p", document.nodes[0].id);
}

TEST(GraphmlDescriptor, AFileLargerThanTheLimitIsNotRead) {
  TemporaryFolder folder;
  const std::string path = folder.path() + "/big.graphml";
  // The text is 27 bytes long: 9 for the opening tag, 8 for the graph and 10 for the closing tag.
  // A limit of 26 is one too few and 27 just fits.
  std::ofstream(path) << "<graphml><graph/></graphml>";
  GraphmlDocument document;
  std::string error;
  EXPECT_FALSE(readGraphmlFile(path, document, error, 26));
  EXPECT_EQ("cannot read '" + path + "': more than 26 bytes; expected at most the input limit "
            "(--max-input)", error);
  EXPECT_TRUE(readGraphmlFile(path, document, error, 27)) << error;
}

// The bytes are a std::string because several cases contain zeros; where a length is given with
// the literal, the zeros count as part of the input.
struct FirstBytesCase {
  const char* name;
  std::string bytes;
  bool xml;
};

// Without a mark, the position of the zeros around < tells the encoding: 00 3C is big-endian
// UTF-16, 3C 00 little-endian, and 00 00 00 3C big-endian UTF-32. In 00 00 3C 00 the < fits none
// of these, so the answer is false.
const FirstBytesCase FIRST_BYTES[] = {
    {"Element", "<graphml>", true},
    {"WhiteSpaceFirst", " \r\n\t<a/>", true},
    {"Utf8ByteOrderMark", "\xef\xbb\xbf<a/>", true},
    {"Utf16LittleEndianMark", "\xff\xfe<\0", true},
    {"Utf16BigEndianMark", "\xfe\xff\0<", true},
    {"Utf16BigEndianWithoutMark", std::string("\0<\0a", 4), true},
    {"Utf16LittleEndianWithoutMark", std::string("<\0a\0", 4), true},
    {"Utf32BigEndianWithoutMark", std::string("\0\0\0<", 4), true},
    {"Utf32BigEndianMark", std::string("\0\0\xfe\xff", 4), true},
    {"Zeros", std::string(4, '\0'), false},
    {"ZeroThenElementAtTheThirdByte", std::string("\0\0<\0", 4), false},
    {"Letter", "graphml", false},
    {"Png", "\x89PNG", false},
    {"OneZero", std::string(1, '\0'), false},
};

class GraphmlFirstBytes : public ::testing::TestWithParam<FirstBytesCase> {};

TEST_P(GraphmlFirstBytes, CanBeginXmlOrNot) {
  const FirstBytesCase& c = GetParam();
  // The length is passed along with the pointer, so a zero byte does not end the input.
  EXPECT_EQ(c.xml, canBeginXml(reinterpret_cast<const unsigned char*>(c.bytes.data()),
                               c.bytes.size()));
}

INSTANTIATE_TEST_SUITE_P(Reader, GraphmlFirstBytes, ::testing::ValuesIn(FIRST_BYTES),
                         [](const auto& info) { return std::string(info.param.name); });

// A UTF-16 file is converted by pugixml into a tree of its own, which the description keeps: its
// texts live there, not in the file's bytes.
TEST(GraphmlReader, ReadsUtf16AndKeepsItsConvertedTexts) {
  // A hex escape takes in every hex digit that follows it. The letter t is not one, so \xa9t is
  // the byte A9 and then t; a letter from a to f in its place would be swallowed by the escape.
  const std::string utf8 =
      "<graphml><key id=\"c\" for=\"node\" attr.name=\"viewColor\"/><graph>"
      "<node id=\"\xc3\xa9t\xc3\xa9\"><data key=\"c\">#010203</data></node>"
      "<edge source=\"\xc3\xa9t\xc3\xa9\" target=\"\xc3\xa9t\xc3\xa9\"/></graph></graphml>";
  // FF FE is the byte order mark of little-endian UTF-16, so in each pair appended below the low
  // byte comes first.
  std::string utf16 = "\xff\xfe";
  for (size_t i = 0; i < utf8.size(); ++i) {
    // Where char is signed, the byte C3 reads as -61 and would not equal 0xc3, hence the
    // conversion before the comparison.
    const unsigned char c = static_cast<unsigned char>(utf8[i]);
    // The pair C3 A9 becomes E9 00, and the extra step of i passes over A9. The branch checks the
    // first byte alone, so another non-ASCII character in the text would need handling of its own.
    if (c == 0xc3) {  // the one two-byte character of the text: U+00E9
      utf16 += '\xe9';
      utf16 += '\0';
      ++i;
      continue;
    }
    // An ASCII character keeps its value and gains a zero high byte: t becomes 74 00.
    utf16 += static_cast<char>(c);
    utf16 += '\0';
  }
  GraphmlDocument copy;
  {
    GraphmlDocument document;
    std::string error;
    ASSERT_TRUE(readGraphmlText("utf16.graphml", utf16, document, error)) << error;
    copy = document;
  }
  ASSERT_EQ(1u, copy.nodes.size());
  // The id comes back as UTF-8, although the input held E9 00 for each accented letter, so callers
  // see one encoding whatever the file used.
  EXPECT_EQ("\xc3\xa9t\xc3\xa9", copy.nodes[0].id);
  EXPECT_EQ("viewColor=#010203;", valuesOf(copy, 0));
  ASSERT_EQ(1u, copy.edges.size());
}

}  // namespace
}  // namespace orl::render
