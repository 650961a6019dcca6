// render/scene/PictureLayout.cpp: bodies of PictureLayout.h.
#include "render/scene/PictureLayout.h"

#include <algorithm>
#include <cmath>

namespace orl::render {

namespace {

void measureRows(PictureLayout& layout) {
  layout.edgeRows.resize(layout.edges.size());
  for (size_t i = 0; i < layout.edges.size(); ++i) {
    const EdgeGeometry& g = layout.edges[i];
    double low = INFINITY;
    double high = -INFINITY;
    for (const PicturePoint& p : g.line) low = std::min(low, p.y), high = std::max(high, p.y);
    if (g.hasArrow)
      for (const PicturePoint& p : g.arrow) low = std::min(low, p.y), high = std::max(high, p.y);
    const double reach = (i < layout.paints.size() ? layout.paints[i].width : 1) / 2 + 1;
    layout.edgeRows[i] = {static_cast<float>(low - reach), static_cast<float>(high + reach)};
  }
}

}  // namespace

void layoutPictureEdges(const DrawnOutlines& outlines, const std::vector<EdgeRequest>& requests,
                        std::vector<EdgePaint> paints, PictureLayout& layout,
                        const EdgeBends& bends) {
  layout.edges = layoutEdges(outlines, requests, bends);
  layout.paints = std::move(paints);
  measureRows(layout);
}

void layoutAnchoredEdges(const std::vector<std::array<PicturePoint, 2>>& ends,
                         const std::vector<EdgeRequest>& requests, std::vector<EdgePaint> paints,
                         PictureLayout& layout, const EdgeBends& bends) {
  layout.edges.clear();
  layout.edges.reserve(ends.size());
  for (size_t i = 0; i < ends.size() && i < requests.size(); ++i) {
    if (i < bends.size() && !bends[i].empty()) {
      std::vector<PicturePoint> line{ends[i][0]};
      line.insert(line.end(), bends[i].begin(), bends[i].end());
      line.push_back(ends[i][1]);
      layout.edges.push_back(
          polylineEdge(std::move(line), requests[i].width, requests[i].directed));
      continue;
    }
    layout.edges.push_back(
        straightEdge(ends[i][0], ends[i][1], requests[i].width, requests[i].directed));
  }
  layout.paints = std::move(paints);
  measureRows(layout);
}

bool layoutPictureLabels(const std::vector<LabelRequest>& requests, const std::string& fontPath,
                         double pixelSize, int pictureWidth, int pictureHeight,
                         PictureLayout& layout, std::string& error) {
  if (requests.empty()) return true;
  auto font = std::make_unique<LabelFont>();
  if (!font->open(fontPath, pixelSize, error)) return false;
  auto atlas = std::make_unique<GlyphAtlas>(*font);
  auto labels = std::make_unique<LabelLayout>(*font, *atlas, pictureWidth, pictureHeight);
  for (const LabelRequest& r : requests) labels->add(r.text, r.centre, r.color);
  layout.font = std::move(font);
  layout.atlas = std::move(atlas);
  layout.labels = std::move(labels);
  layout.fontFile = fontPath;
  return true;
}

}  // namespace orl::render
