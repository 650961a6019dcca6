// tests/render/input/TexturePathsTest.cpp: which textures a graph from a file may use, and the
// check of the picture's file against the files the drawing reads.
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <memory>
#include <string>

#include "host/core/StringProperty.h"
#include "render/output/OutputPath.h"
#include "render/input/TexturePaths.h"
#include "tests/render/RenderTestSupport.h"
#include "tests/support/CapturedStream.h"

namespace orl::render {
namespace {

// A folder with root/inside.png, root/below/deep.png, outside.png and rootless/x.png beside
// root, and links in root leading in and out.
class TexturePaths : public ::testing::Test {
 protected:
  void SetUp() override {
    char* real = realpath(folder.path().c_str(), nullptr);
    ASSERT_NE(nullptr, real);
    base = real;
    std::free(real);
    ASSERT_EQ(0, mkdir(in("root").c_str(), 0755));
    ASSERT_EQ(0, mkdir(in("root/below").c_str(), 0755));
    ASSERT_EQ(0, mkdir(in("rootless").c_str(), 0755));
    for (const char* name :
         {"root/inside.png", "root/below/deep.png", "outside.png", "rootless/x.png"})
      std::ofstream(in(name)) << "png";
    ASSERT_EQ(0, symlink("../outside.png", in("root/out-link.png").c_str()));
    ASSERT_EQ(0, symlink("below/deep.png", in("root/in-link.png").c_str()));
  }

  std::string in(const std::string& name) const { return base + "/" + name; }

  // The value node 0 keeps after confining a texture path to root.
  std::string confined(const std::string& path, const std::string& root) {
    std::unique_ptr<Graph> graph(newGraph());
    const node n = graph->addNode();
    graph->getLocalProperty<StringProperty>("viewTexture")->setNodeValue(n, path);
    std::string realRoot;
    std::string error;
    EXPECT_TRUE(resolveTextureRoot(root, realRoot, error)) << error;
    confineTextures(*graph, realRoot);
    return graph->getLocalProperty<StringProperty>("viewTexture")->getNodeValue(n);
  }

  testsupport::TemporaryFolder folder;
  std::string base;
  testsupport::CapturedStream warnings{testsupport::CapturedStream::WARNINGS};
};

TEST_F(TexturePaths, KeepsTexturesInTheRootOrBelowIt) {
  for (const char* name :
       {"root/inside.png", "root/below/deep.png", "root/in-link.png", "root/below/../inside.png"})
    EXPECT_EQ(in(name), confined(in(name), in("root"))) << name;
  EXPECT_EQ(in("outside.png"), confined(in("outside.png"), "/"));
  EXPECT_EQ("", warnings.text());
}

TEST_F(TexturePaths, EmptiesTexturesElsewhereWithOneWarningEach) {
  const std::string outside = "' lies outside the texture folder '" + in("root") +
                              "'; expected a file in that folder or below it\n";
  EXPECT_EQ("", confined(in("outside.png"), in("root")));
  EXPECT_EQ("", confined(in("root/../outside.png"), in("root")));
  EXPECT_EQ("", confined(in("root/out-link.png"), in("root")));
  EXPECT_EQ("", confined(in("root/out-link.png"), in("root")));  // warned before: not again
  EXPECT_EQ("", confined(in("root/missing.png"), in("root")));
  EXPECT_EQ("", confined(in("rootless/x.png"), in("root")));  // a name that begins like root
  EXPECT_EQ("texture '" + in("outside.png") +
                "' is not used, the polygon is drawn untextured: " + "its file '" +
                in("outside.png") + outside + "texture '" + in("root/../outside.png") +
                "' is not used, the polygon is drawn " + "untextured: its file '" +
                in("outside.png") + outside + "texture '" + in("root/out-link.png") +
                "' is not used, the polygon is drawn " + "untextured: its file '" +
                in("outside.png") + outside + "texture '" + in("root/missing.png") +
                "' is not used, the polygon is drawn " + "untextured: No such file or directory\n" +
                "texture '" + in("rootless/x.png") + "' is not used, the polygon is drawn " +
                "untextured: its file '" + in("rootless/x.png") + outside,
            warnings.text());
}

TEST_F(TexturePaths, ARootMustBeAFolder) {
  std::string real;
  std::string error;
  EXPECT_FALSE(resolveTextureRoot(in("none"), real, error));
  EXPECT_EQ("texture folder '" + in("none") + "': No such file or directory", error);
  EXPECT_FALSE(resolveTextureRoot(in("outside.png"), real, error));
  EXPECT_EQ("texture folder '" + in("outside.png") + "' is not a folder; expected a folder", error);
}

TEST_F(TexturePaths, TheOutputMayNotBeAnInput) {
  ASSERT_EQ(0, link(in("outside.png").c_str(), in("hard.png").c_str()));
  const std::vector<InputFile> inputs = {{in("root/inside.png"), "a texture"},
                                         {in("outside.png"), "the graph"}};
  std::string error;
  EXPECT_TRUE(checkOutputIsNoInput(in("new.png"), "PNG", inputs, error)) << error;
  EXPECT_TRUE(checkOutputIsNoInput(in("root/below/deep.png"), "PNG", inputs, error)) << error;
  EXPECT_FALSE(checkOutputIsNoInput(in("root/in-link.png"), "PNG",
                                    {{in("root/below/deep.png"), "x"}}, error));
  EXPECT_FALSE(checkOutputIsNoInput(in("hard.png"), "PNG", inputs, error));
  EXPECT_EQ("cannot write PNG file '" + in("hard.png") + "': it is '" + in("outside.png") +
                "', the graph; expected another file",
            error);
}

}  // namespace
}  // namespace orl::render
