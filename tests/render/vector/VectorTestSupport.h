// tests/render/vector/VectorTestSupport.h: what the vector picture tests share.
//
// Making scene items in few words; drawing an SVG or PDF file back into pixels with the tools a
// user would (rsvg-convert, pdftoppm at 72 dpi, so one pixel per point), reading the PNG that
// comes out, and comparing two pictures pixel by pixel within a tolerance. A tool that is not
// there or fails fails the test with its command line and what it said. Header-only.
#ifndef ORLENTA_TESTS_RENDER_VECTOR_VECTORTESTSUPPORT_H
#define ORLENTA_TESTS_RENDER_VECTOR_VECTORTESTSUPPORT_H

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "host/gl/PngReader.h"
#include "render/vector/VectorScene.h"
#include "tests/support/Picture.h"
#include "tests/support/RunProgram.h"

namespace orl::testsupport {

inline render::VectorPolygon polygonItem(std::vector<PicturePoint> points, Color fill,
                                         Color outline = Color(0, 0, 0, 255),
                                         double outlineWidth = 0) {
  render::VectorPolygon p;
  p.points = std::move(points);
  p.fillColor = fill;
  p.outlineColor = outline;
  p.outlineWidth = outlineWidth;
  return p;
}

inline std::string wholeFileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

inline void writeWholeFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out << bytes;
  ASSERT_TRUE(out.good()) << "cannot write " << path;
}

// Runs a tool (argv[0], looked up in PATH) and returns its standard output; a tool that does not
// run or ends with a status other than 0 fails the test with its command line and standard error.
inline std::string runTool(const std::vector<std::string>& argv) {
  ProgramCommand command;
  command.argv = argv;
  const ProgramRun run = runProgram(command);
  std::string line;
  for (const std::string& word : argv) line += (line.empty() ? "" : " ") + word;
  EXPECT_EQ(0, run.status) << "command failed: " << line << "\n" << run.err;
  return run.out;
}

// The PNG at path.
inline Picture readPicture(const std::string& path) {
  int width = 0, height = 0;
  std::vector<unsigned char> rgba;
  std::string error;
  EXPECT_TRUE(readPng(path, width, height, rgba, error)) << error;
  return Picture(width, height, std::move(rgba));
}

// The SVG file drawn by rsvg-convert at its own size, as a picture.
inline Picture svgPixels(const std::string& svgPath) {
  const std::string png = svgPath + ".png";
  runTool({"rsvg-convert", "--format=png", "-o", png, svgPath});
  Picture picture = readPicture(png);
  std::remove(png.c_str());
  return picture;
}

// The PDF file's page drawn by pdftoppm at 72 dpi (a pixel a point), as a picture.
inline Picture pdfPixels(const std::string& pdfPath, bool antialias = true) {
  const std::string stem = pdfPath + ".page";
  std::vector<std::string> argv = {"pdftoppm", "-png", "-r", "72", "-singlefile"};
  if (!antialias) argv.insert(argv.end(), {"-aa", "no", "-aaVector", "no"});
  argv.insert(argv.end(), {pdfPath, stem});
  runTool(argv);
  Picture picture = readPicture(stem + ".png");
  std::remove((stem + ".png").c_str());
  return picture;
}

// The PDF file's page drawn by pdftocairo (poppler through Cairo) at 72 dpi without
// antialiasing. pdftoppm's own rasteriser (Splash) without antialiasing fills every pixel a
// shape touches rather than those whose centre it covers, so against the GL picture, which
// samples centres, it differs along every edge and outline.
inline Picture pdfPixelsThroughCairo(const std::string& pdfPath) {
  const std::string stem = pdfPath + ".cairo";
  runTool({"pdftocairo", "-png", "-r", "72", "-singlefile", "-antialias", "none", pdfPath, stem});
  Picture picture = readPicture(stem + ".png");
  std::remove((stem + ".png").c_str());
  return picture;
}

// The page's text as pdftotext finds it: what a reader can select and search.
inline std::string pdfText(const std::string& pdfPath) {
  const std::string textPath = pdfPath + ".txt";
  runTool({"pdftotext", pdfPath, textPath});
  std::string text = wholeFileText(textPath);
  std::remove(textPath.c_str());
  return text;
}

// Whether every channel but alpha of two colours is within tolerance.
inline bool closeColours(Color a, Color b, int tolerance) {
  for (size_t i = 0; i < 3; ++i)
    if (std::abs(int(a[i]) - int(b[i])) > tolerance) return false;
  return true;
}

// The share of pixels whose colours are within tolerance in every channel but alpha (both
// pictures are opaque where they are compared); 0 when the sizes differ.
inline double shareOfClosePixels(const Picture& a, const Picture& b, int tolerance) {
  if (a.width != b.width || a.height != b.height || a.width == 0) return 0;
  size_t close = 0;
  for (int y = 0; y < a.height; ++y)
    for (int x = 0; x < a.width; ++x) close += closeColours(a.atTop(x, y), b.atTop(x, y), tolerance);
  return static_cast<double>(close) / (static_cast<double>(a.width) * a.height);
}

}  // namespace orl::testsupport

#endif  // ORLENTA_TESTS_RENDER_VECTOR_VECTORTESTSUPPORT_H
