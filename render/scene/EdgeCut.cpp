// render/scene/EdgeCut.cpp: bodies of EdgeCut.h.
#include "render/scene/EdgeCut.h"

#include <algorithm>

namespace orl::render {

CutSegment cutStraightEdge(const DrawnOutlines& outlines, size_t source, size_t target) {
  const PicturePoint a = outlines.centre(source);
  const PicturePoint b = outlines.centre(target);
  if (source == target) return CutSegment{a, b, false};  // a loop has no straight line
  const double leave = std::max(0.0, outlines.lastOnShape(source, a, b));
  const double reach = 1 - std::max(0.0, outlines.lastOnShape(target, b, a));
  if (!(leave < reach)) return CutSegment{a, b, false};
  return CutSegment{along(a, b, leave), along(a, b, reach), true};
}

namespace {

// A position on a polyline: the segment from point index to index + 1, and t along it.
struct LinePlace {
  size_t index = 0;
  double t = 0;
  bool before(const LinePlace& other) const {
    return index < other.index || (index == other.index && t < other.t);
  }
};

// The last place on node's shape of line's first segments (those before segment `segments`),
// searched from the last of them; the line's start when none is on it.
LinePlace lastPlaceOn(const DrawnOutlines& outlines, size_t node,
                      const std::vector<PicturePoint>& line, size_t segments) {
  for (size_t i = segments; i-- > 0;) {
    const double t = outlines.lastOnShape(node, line[i], line[i + 1]);
    if (t >= 0) return {i, t};
  }
  return {0, 0};
}

}  // namespace

bool cutPolyline(const DrawnOutlines& outlines, size_t source, size_t target,
                 std::vector<PicturePoint>& line) {
  if (line.size() < 2) {
    line.clear();
    return false;
  }
  // A loop leaves and comes back to one node: its way out is searched in its first half only,
  // its way back in the second.
  const size_t segments = line.size() - 1;
  const size_t outward = source == target ? (segments + 1) / 2 : segments;
  const size_t inward = source == target ? segments - outward : segments;
  const LinePlace leave = lastPlaceOn(outlines, source, line, outward);
  std::vector<PicturePoint> reversed(line.rbegin(), line.rend());
  const LinePlace fromEnd = lastPlaceOn(outlines, target, reversed, inward);
  // The same place counted from the line's start: on segment n - 2 - index, at 1 - t.
  const LinePlace reach{line.size() - 2 - fromEnd.index, 1 - fromEnd.t};
  if (!leave.before(reach)) {
    line.clear();
    return false;
  }
  std::vector<PicturePoint> cut;
  cut.push_back(along(line[leave.index], line[leave.index + 1], leave.t));
  for (size_t i = leave.index + 1; i <= reach.index; ++i) cut.push_back(line[i]);
  cut.push_back(along(line[reach.index], line[reach.index + 1], reach.t));
  line.swap(cut);
  return true;
}

bool cutBentLine(const DrawnOutlines& outlines, size_t source, size_t target,
                 std::vector<PicturePoint>& line) {
  if (line.size() < 3) {
    line.clear();
    return false;
  }
  const size_t last = line.size() - 1;
  const double leave = std::max(0.0, outlines.lastOnShape(source, line[0], line[1]));
  const double reach = std::max(0.0, outlines.lastOnShape(target, line[last], line[last - 1]));
  line.front() = along(line[0], line[1], leave);
  line.back() = along(line[last], line[last - 1], reach);
  // A bend inside a shape ends the line there: the cut end and the bend are one point.
  if (reach >= 1) line.pop_back();
  if (leave >= 1) line.erase(line.begin());
  if (line.size() < 2) {
    line.clear();
    return false;
  }
  return true;
}

}  // namespace orl::render
