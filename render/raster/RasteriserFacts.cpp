// render/raster/RasteriserFacts.cpp: bodies of RasteriserFacts.h.
#include "render/raster/RasteriserFacts.h"

#include <algorithm>
#include <cstdlib>

namespace orl::render {

int supersamplingFor(int samples, int width, int height) {
  if (samples < 4) return 1;
  return std::max(width, height) <= MAX_SUPERSAMPLED_SIDE ? 2 : 1;
}

int bandCount(size_t nodes, int height, unsigned hardwareThreads) {
  if (nodes < BAND_MIN_NODES) return 1;
  const int byRows = std::max(1, height / BAND_MIN_ROWS);
  return std::max(1, std::min({MAX_BANDS, static_cast<int>(hardwareThreads), byRows}));
}

std::vector<std::pair<std::string, std::string>> rasteriserEnvironment(int bands) {
  if (bands < 2 || std::getenv("LP_NUM_THREADS") != nullptr) return {};
  return {{"LP_NUM_THREADS", "0"}};
}

}  // namespace orl::render
