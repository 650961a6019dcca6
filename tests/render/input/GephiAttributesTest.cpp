// tests/render/input/GephiAttributesTest.cpp: Gephi's size and colour attributes as view values.
#include <gtest/gtest.h>

#include <deque>
#include <map>

#include "render/input/GephiAttributes.h"

namespace orl::render {
namespace {

class GephiNode {
 public:
  explicit GephiNode(std::map<std::string, std::string> texts) : texts(std::move(texts)) {}
  ValueLookup lookup() {
    return [this](std::string_view name) -> const std::string_view* {
      const auto found = texts.find(std::string(name));
      if (found == texts.end()) return nullptr;
      views.push_back(found->second);
      return &views.back();
    };
  }

 private:
  std::map<std::string, std::string> texts;
  std::deque<std::string_view> views;
};

std::map<std::string, std::string> run(std::map<std::string, std::string> texts, bool ok = true) {
  GephiNode node(std::move(texts));
  std::vector<NamedText> values;
  std::string error;
  EXPECT_EQ(ok, gephiNodeValues(node.lookup(), values, error)) << error;
  std::map<std::string, std::string> out;
  for (const NamedText& v : values) out[v.name] = v.text;
  if (!ok) out["error"] = error;
  return out;
}

TEST(GephiAttributes, SizeAndColourBecomeViewValues) {
  const auto values = run({{"size", "28.5"}, {"r", "153"}, {"g", "0"}, {"b", "255.0"}});
  EXPECT_EQ("(28.5,28.5,1)", values.at("viewSize"));
  EXPECT_EQ("(153,0,255,255)", values.at("viewColor"));
}

TEST(GephiAttributes, ViewValuesOfTheNodeItselfWin) {
  const auto values =
      run({{"size", "3"}, {"viewSize", "(1,1,1)"}, {"r", "1"}, {"viewColor", "blue"}});
  EXPECT_TRUE(values.empty());
}

TEST(GephiAttributes, NodeWithoutThemGetsNothing) { EXPECT_TRUE(run({{"label", "x"}}).empty()); }

TEST(GephiAttributes, RefusalsNameTheAttribute) {
  EXPECT_EQ("attribute 'size' has \"-2\"; expected a positive decimal number",
            run({{"size", "-2"}}, false).at("error"));
  EXPECT_EQ("attribute 'g' has \"256\"; expected a whole number from 0 to 255",
            run({{"r", "1"}, {"g", "256"}}, false).at("error"));
  EXPECT_EQ("attribute 'b' has \"1.5\"; expected a whole number from 0 to 255",
            run({{"b", "1.5"}}, false).at("error"));
}

}  // namespace
}  // namespace orl::render
