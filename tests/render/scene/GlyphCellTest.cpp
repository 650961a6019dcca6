// tests/render/scene/GlyphCellTest.cpp: glyphCellPoints puts a node's points where the polygon
// glyph draws them. The built module is loaded as the host loads it and draws each list; what
// it hands the polygon entity, less the glyph's (-0.5, -0.5) translation, must be what
// glyphCellPoints gives, bit for bit, and a list it does not draw must be one glyphCellPoints
// refuses.
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "host/core/CoordVectorProperty.h"
#include "host/core/Graph.h"
#include "host/core/PluginLibraryLoader.h"
#include "host/core/PluginLister.h"
#include "host/gl/GlGraphInputData.h"
#include "host/gl/Glyph.h"
#include "host/gl/GlyphContext.h"
#include "render/scene/GlyphCell.h"
#include "tests/support/OffscreenFixture.h"
#include "tests/support/PolygonRecorder.h"

namespace orl::render {
namespace {

using Points = std::vector<Coord>;

const float NOT_A_NUMBER = std::numeric_limits<float>::quiet_NaN();
const float HUGE_FLOAT = std::numeric_limits<float>::max();

struct CellCase {
  const char* name;
  Points list;
};

const CellCase CELL_CASES[] = {
    {"RectangleOffTheOrigin", {Coord(1, 1, 0), Coord(3, 1, 0), Coord(3, 5, 0), Coord(1, 5, 0)}},
    {"TriangleWithDepth", {Coord(0, 0, 5), Coord(2, 0, 7), Coord(2, 4, 9)}},
    {"ThirdsThatDoNotRoundEvenly",
     {Coord(0.1f, 0.7f, 0), Coord(0.4f, 0.3f, 0), Coord(1.3f, 2.9f, 0)}},
    {"ConcaveL",
     {Coord(0, 0, 0), Coord(2, 0, 0), Coord(2, 1, 0), Coord(1, 1, 0), Coord(1, 2, 0),
      Coord(0, 2, 0)}},
    {"AllOnOneVerticalLine", {Coord(3, 0, 0), Coord(3, 1, 0), Coord(3, 4, 0)}},
    {"AllAtOnePoint", {Coord(2, 2, 0), Coord(2, 2, 0), Coord(2, 2, 0)}},
    {"ExtentBeyondTheFloatRange",
     {Coord(-HUGE_FLOAT, 0, 0), Coord(HUGE_FLOAT, 1, 0), Coord(0, 2, 0)}},
    {"TwoPointsOnly", {Coord(0, 0, 0), Coord(1, 1, 0)}},
    {"NoPoints", {}},
    {"NotANumber", {Coord(0, 0, 0), Coord(NOT_A_NUMBER, 1, 0), Coord(1, 0, 0)}},
};

class GlyphCellAgreement : public testsupport::OffscreenFixture,
                           public ::testing::WithParamInterface<CellCase> {
 protected:
  static void SetUpTestSuite() {
    std::string error;
    loaded = PluginLibraryLoader::loadPluginLibrary(POLYGON_GLYPH_MODULE, error);
    loadError = error;
  }
  static bool loaded;
  static std::string loadError;
};
bool GlyphCellAgreement::loaded = false;
std::string GlyphCellAgreement::loadError;

TEST_P(GlyphCellAgreement, PointsAreWhereTheGlyphDrawsThem) {
  ASSERT_TRUE(loaded) << loadError;
  const Points& list = GetParam().list;
  std::unique_ptr<Graph> graph(newGraph());
  const node n = graph->addNode();
  graph->getLocalProperty<CoordVectorProperty>("viewCoords")->setNodeValue(n, list);
  GlGraphInputData inputData(graph.get());
  GlyphContext glyphContext(&inputData);
  std::unique_ptr<Plugin> plugin(PluginLister::getPluginObject("2D - Polygon", &glyphContext));
  Glyph* glyph = dynamic_cast<Glyph*>(plugin.get());
  ASSERT_NE(nullptr, glyph);
  testsupport::PolygonRecorder recorder;
  glyph->draw(n, 1.f);

  std::vector<PicturePoint> cell;
  const bool drawn = glyphCellPoints(list, cell);
  ASSERT_EQ(drawn ? 1u : 0u, recorder.polygons.size());
  if (!drawn) {
    EXPECT_TRUE(cell.empty());
    return;
  }
  const Points& handed = recorder.polygons[0].points;
  ASSERT_EQ(handed.size(), cell.size());
  for (size_t i = 0; i < cell.size(); ++i) {
    EXPECT_EQ(static_cast<double>(handed[i].x()) - 0.5, cell[i].x) << "point " << i;
    EXPECT_EQ(static_cast<double>(handed[i].y()) - 0.5, cell[i].y) << "point " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(Lists, GlyphCellAgreement, ::testing::ValuesIn(CELL_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace orl::render
