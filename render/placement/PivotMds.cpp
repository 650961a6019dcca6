// render/placement/PivotMds.cpp: bodies of PivotMds.h.
//
// The eigenvectors come from power iteration on the symmetric pivots x pivots matrix, the second
// kept orthogonal to the first; a graph whose drawing is one-dimensional (a path) leaves the
// second near zero, and the jitter then gives the descent a direction to open it in.
#include "render/placement/PivotMds.h"

#include <algorithm>
#include <cmath>

#include "render/placement/SeededRandom.h"

namespace orl::render {

namespace {

constexpr unsigned POWER_STEPS = 200;

// The centred squared distances of node v to the first k pivots, into row.
void centredRow(const PivotTerms& terms, uint32_t v, uint32_t k, const std::vector<double>& colMean,
                double grandMean, std::vector<double>& row) {
  const size_t count = terms.pivots.size();
  double rowMean = 0;
  for (uint32_t p = 0; p < k; ++p) {
    const double d = terms.terms[v * count + p].distance;
    row[p] = d * d;
    rowMean += row[p];
  }
  rowMean /= k;
  for (uint32_t p = 0; p < k; ++p) row[p] = -0.5 * (row[p] - rowMean - colMean[p] + grandMean);
}

std::vector<double> product(const std::vector<double>& matrix, const std::vector<double>& v) {
  const size_t k = v.size();
  std::vector<double> out(k, 0);
  for (size_t r = 0; r < k; ++r)
    for (size_t c = 0; c < k; ++c) out[r] += matrix[r * k + c] * v[c];
  return out;
}

void normalise(std::vector<double>& v) {
  double norm = 0;
  for (double x : v) norm += x * x;
  norm = std::sqrt(norm);
  if (norm > 0)
    for (double& x : v) x /= norm;
}

// The leading eigenvector of matrix orthogonal to against (when given), started from start.
std::vector<double> leading(const std::vector<double>& matrix, std::vector<double> v,
                            const std::vector<double>* against) {
  for (unsigned step = 0; step < POWER_STEPS; ++step) {
    if (against != nullptr) {
      double dot = 0;
      for (size_t k = 0; k < v.size(); ++k) dot += v[k] * (*against)[k];
      for (size_t k = 0; k < v.size(); ++k) v[k] -= dot * (*against)[k];
    }
    normalise(v);
    v = product(matrix, v);
  }
  normalise(v);
  return v;
}

void scaleToUnitEdges(const Adjacency& graph, double unit, std::vector<PlacementPoint>& points) {
  double total = 0;
  for (uint32_t v = 0; v < graph.nodes(); ++v)
    for (uint32_t e = graph.offsets[v]; e < graph.offsets[v + 1]; ++e)
      total += std::hypot(points[v].x - points[graph.targets[e]].x,
                          points[v].y - points[graph.targets[e]].y);
  if (!(total > 0)) return;
  const double scale = unit * graph.targets.size() / total;
  for (PlacementPoint& p : points) p = {p.x * scale, p.y * scale};
}

}  // namespace

std::vector<PlacementPoint> pivotMdsStart(const Adjacency& graph, const PivotTerms& terms,
                                          double unit, std::mt19937_64& random) {
  const uint32_t n = graph.nodes();
  const size_t count = terms.pivots.size();
  const uint32_t k = static_cast<uint32_t>(std::min<size_t>(count, MDS_PIVOTS));
  std::vector<PlacementPoint> points(n);
  if (k >= 2) {
    std::vector<double> colMean(k, 0);
    for (uint32_t v = 0; v < n; ++v)
      for (uint32_t p = 0; p < k; ++p) {
        const double d = terms.terms[size_t(v) * count + p].distance;
        colMean[p] += d * d / n;
      }
    double grandMean = 0;
    for (double m : colMean) grandMean += m / k;
    std::vector<double> row(k);
    std::vector<double> gram(size_t(k) * k, 0);
    for (uint32_t v = 0; v < n; ++v) {
      centredRow(terms, v, k, colMean, grandMean, row);
      for (uint32_t r = 0; r < k; ++r)
        for (uint32_t c = r; c < k; ++c) gram[r * k + c] += row[r] * row[c];
    }
    for (uint32_t r = 0; r < k; ++r)
      for (uint32_t c = 0; c < r; ++c) gram[r * k + c] = gram[c * k + r];
    std::vector<double> start(k);
    for (uint32_t p = 0; p < k; ++p) start[p] = 1 + double(p % 3);
    const std::vector<double> first = leading(gram, start, nullptr);
    for (uint32_t p = 0; p < k; ++p) start[p] = double(p % 2) - 0.5 + 0.1 * (p % 5);
    const std::vector<double> second = leading(gram, start, &first);
    for (uint32_t v = 0; v < n; ++v) {
      centredRow(terms, v, k, colMean, grandMean, row);
      for (uint32_t p = 0; p < k; ++p) {
        points[v].x += row[p] * first[p];
        points[v].y += row[p] * second[p];
      }
    }
    scaleToUnitEdges(graph, unit, points);
  }
  for (PlacementPoint& p : points) {
    p.x += 0.01 * unit * (drawUnit(random) - 0.5);
    p.y += 0.01 * unit * (drawUnit(random) - 0.5);
  }
  return points;
}

}  // namespace orl::render
