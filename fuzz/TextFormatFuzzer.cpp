// fuzz/TextFormatFuzzer.cpp: arbitrary bytes into the point-list text reader.
//
// What must hold for every input:
// - no crash, no sanitizer report, in fromString and in readVector's other
//   opening/closing modes;
// - in each of the four modes, readVector gives what the stream-based
//   reference (tests/format/StreamTextReference.h) gives on the same text:
//   the result, the list bit for bit, where the stream stands and its state;
// - a text that parses writes back to a text that parses, to a list of the
//   same length whose components are the first list's rounded to 6
//   significant digits, and which writes back to the very same text;
// - on the point-list property, a text write of a text that does not parse
//   returns false, changes no value or default and sends no notification; one
//   that parses returns true, sends one pair and stores exactly the list.
// The first byte chooses how the rest is used: an even byte feeds the bytes
// as they are; an odd one maps each byte to a token of the format, so that
// mutations reach deep into well-formed lists quickly.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "format/SerializableType.h"
#include "host/core/CoordVectorProperty.h"
#include "host/core/Graph.h"
#include "host/core/Observable.h"
#include "host/core/PointType.h"
#include "tests/format/StreamTextReference.h"

namespace {

using PointList = std::vector<orl::Coord>;
using PointListFormat = orl::SerializableVectorType<orl::Coord, orl::PointType, 1>;

[[noreturn]] void fail(const char* what, const std::string& text) {
  std::fprintf(stderr, "text format check failed: %s\ntext: \"%s\"\n", what, text.c_str());
  std::abort();
}

const char* const TOKENS[] = {
    "(",  ")",     ",",           ", ",          " ",           "\t",      "\n",  "\v",      "\f",
    "\r", "0",     "1",           "7",           "9",           "-",       "+",   ".",       "e",
    "E",  "e-",    "e+",          "38",          "39",          "45",      "46",  "inf",     "nan",
    "x",  "[",     "]",           "\0",          "((",          "))",      "),(", "(1,2,3)", "1.5",
    "-0", "1e-05", "3.40282e+38", "1.23457e+06", "0.000123457", "infinity"};
constexpr size_t TOKEN_COUNT = sizeof(TOKENS) / sizeof(TOKENS[0]);

std::string tokenText(const uint8_t* data, size_t size) {
  std::string text;
  for (size_t i = 0; i < size; ++i) {
    const char* token = TOKENS[data[i] % TOKEN_COUNT];
    text += *token == '\0' ? std::string(1, '\0') : std::string(token);
  }
  return text;
}

// The component read back from the written text is the first one rounded to
// 6 significant digits (at most 5e-6 relative), then to the nearest float.
bool roundedAlike(float first, float second) {
  if (std::isnan(first)) return std::isnan(second);
  if (std::isinf(first)) return first == second;
  const double difference = std::fabs(double(first) - double(second));
  return difference <=
         5.1e-6 * std::fabs(double(first)) + double(std::numeric_limits<float>::denorm_min());
}

void checkWriteBack(const PointList& list, const std::string& input) {
  const std::string text = PointListFormat::toString(list);
  PointList again;
  if (!PointListFormat::fromString(again, text)) fail("written text does not parse", text);
  if (again.size() != list.size()) fail("written text parses to another length", text);
  for (size_t i = 0; i < list.size(); ++i)
    for (size_t k = 0; k < 3; ++k)
      if (!roundedAlike(list[i][k], again[i][k]))
        fail("written text parses to other components", input + "\" -> \"" + text);
  if (PointListFormat::toString(again) != text) fail("written text is not written back", text);
}

bool sameBits(const PointList& a, const PointList& b) {
  return a.size() == b.size() &&
         (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(orl::Coord)) == 0);
}

void readInEveryMode(const std::string& text) {
  const char modes[][3] = {{'(', ',', ')'}, {'(', ',', '\0'}, {'\0', ',', '\0'}, {'\0', ',', ')'}};
  for (const auto& mode : modes) {
    std::istringstream in(text);
    std::istringstream reference(text);
    PointList list{orl::Coord(9, 9, 9)};
    PointList expected{orl::Coord(8, 8, 8)};
    const bool ok = PointListFormat::readVector(in, list, mode[0], mode[1], mode[2]);
    if (ok != orl_reference::readVector(reference, expected, mode[0], mode[1], mode[2]))
      fail("readVector disagrees with the reference on success", text);
    if (!sameBits(list, expected)) fail("readVector reads another list than the reference", text);
    if (in.rdstate() != reference.rdstate())
      fail("readVector leaves another stream state than the reference", text);
    in.clear();
    reference.clear();
    if (in.tellg() != reference.tellg())
      fail("readVector stops elsewhere than the reference", text);
  }
}

// Counts every notification it receives.
class CountingListener : public orl::Observable {
 public:
  void treatEvent(const orl::Event&) override { ++events; }
  unsigned int events = 0;
};

// Every value and default of the property, as text.
std::string snapshot(const orl::CoordVectorProperty& property, const orl::Graph& graph) {
  std::string all = property.getNodeDefaultStringValue() + property.getEdgeDefaultStringValue();
  for (orl::node n : graph.nodeList()) all += property.getNodeStringValue(n);
  for (orl::edge e : graph.edgeList()) all += property.getEdgeStringValue(e);
  return all;
}

void checkPropertyWrites(const std::string& text, bool parses, const PointList& list) {
  std::unique_ptr<orl::Graph> graph(orl::newGraph());
  const orl::node a = graph->addNode(), b = graph->addNode();
  const orl::edge e = graph->addEdge(a, b);
  orl::CoordVectorProperty property(graph.get(), "fuzzed");
  property.setNodeValue(a, {orl::Coord(1, 2, 3)});
  property.setEdgeDefaultValue({orl::Coord(4, 5, 6), orl::Coord(7, 8, 9)});
  CountingListener listener;
  property.addListener(&listener);
  const std::string before = snapshot(property, *graph);

  if (!parses) {
    bool any = property.setNodeStringValue(b, text) || property.setEdgeStringValue(e, text) ||
               property.setNodeDefaultStringValue(text) || property.setAllEdgeStringValue(text) ||
               property.setAllNodeStringValue(text, graph.get()) ||
               property.setStringValueToGraphEdges(text, graph.get());
    if (any) fail("property text write accepted a text that does not parse", text);
    if (listener.events != 0) fail("failed property text write sent a notification", text);
    if (snapshot(property, *graph) != before) fail("failed property text write changed it", text);
    return;
  }
  if (!property.setNodeStringValue(b, text)) fail("property text write refused a list", text);
  if (listener.events != 2) fail("property text write sent other than one pair", text);
  if (!sameBits(list, property.getNodeValue(b))) fail("property stores another list", text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::string text = (data[0] & 1) != 0
                               ? tokenText(data + 1, size - 1)
                               : std::string(reinterpret_cast<const char*>(data + 1), size - 1);
  PointList list;
  const bool parses = PointListFormat::fromString(list, text);
  if (parses) checkWriteBack(list, text);
  checkPropertyWrites(text, parses, list);
  readInEveryMode(text);
  return 0;
}
