// tests/format/TextFormatExhaustive.cpp: every float through the point-list
// text form. Not a CTest test: it takes minutes on all cores (`./run
// exhaustive`).
//
// For each of the 2^32 bit patterns (or the range given as two hexadecimal
// arguments, first and last):
// - toString writes the component exactly as a default std::ostringstream
//   inserts the float and exactly as printf("%g") prints it widened to double;
// - fromString reads the written text back to the float nearest the printed
//   text (strtof of it; a NaN to a NaN of the same sign).
// Consecutive patterns are written three to a point, 341 points to a list.
// Prints how many floats were checked, how long it took and how many
// differences each check found, with the first few; exits 1 on any.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "format/SerializableType.h"
#include "host/core/PointType.h"

namespace {

using orl::Coord;
using PointList = std::vector<Coord>;
using PointListFormat = orl::SerializableVectorType<Coord, orl::PointType, 1>;

constexpr uint64_t POINTS_PER_LIST = 341;
constexpr uint64_t FLOATS_PER_LIST = 3 * POINTS_PER_LIST;

float floatOf(uint32_t bits) {
  float f;
  std::memcpy(&f, &bits, sizeof f);
  return f;
}
uint32_t bitsOf(float f) {
  uint32_t bits;
  std::memcpy(&bits, &f, sizeof bits);
  return bits;
}

struct Differences {
  std::atomic<uint64_t> stream{0}, printf{0}, reader{0};
  std::mutex reportLock;
  int reported = 0;
  void report(const char* what, uint32_t bits, const std::string& got, const std::string& want) {
    std::lock_guard<std::mutex> lock(reportLock);
    if (reported++ < 20)
      std::printf("%s: bits %08x: got \"%s\", expected \"%s\"\n", what, unsigned(bits), got.c_str(),
                  want.c_str());
  }
};

std::string printedG(float f) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%g", double(f));
  return buffer;
}

// The components of a written list, in order.
std::vector<std::string> componentsOf(const std::string& text) {
  std::vector<std::string> parts;
  std::string current;
  for (char c : text) {
    if (c == '(' || c == ' ') continue;
    if (c == ',' || c == ')') {
      if (!current.empty()) parts.push_back(current);
      current.clear();
      continue;
    }
    current.push_back(c);
  }
  return parts;
}

bool sameFloat(float expected, float actual) {
  if (std::isnan(expected))
    return std::isnan(actual) && std::signbit(expected) == std::signbit(actual);
  return bitsOf(expected) == bitsOf(actual);
}

// What one thread reuses from list to list.
struct Workspace {
  std::ostringstream stream;
  PointList list, read;
  std::vector<uint32_t> patterns;
  std::vector<std::string> printed;
  std::string expected;
};

void checkList(uint64_t first, uint64_t last, Differences& differences, Workspace& work) {
  PointList& list = work.list;
  std::vector<uint32_t>& patterns = work.patterns;
  std::ostringstream& stream = work.stream;
  list.clear();
  patterns.clear();
  for (uint64_t b = first; b <= last; ++b) patterns.push_back(uint32_t(b));
  while (patterns.size() % 3 != 0) patterns.push_back(0);
  for (size_t i = 0; i < patterns.size(); i += 3)
    list.emplace_back(floatOf(patterns[i]), floatOf(patterns[i + 1]), floatOf(patterns[i + 2]));

  const std::string text = PointListFormat::toString(list);
  std::vector<std::string>& printed = work.printed;
  printed.resize(patterns.size());
  std::string& expected = work.expected;
  expected = "(";
  for (size_t i = 0; i < patterns.size(); ++i) {
    printed[i] = printedG(floatOf(patterns[i]));
    expected += i % 3 == 0 ? (i == 0 ? "(" : "), (") : ",";
    expected += printed[i];
  }
  expected += "))";
  std::vector<std::string> split;  // only to find a difference
  const std::vector<std::string>& written =
      expected == text ? printed : (split = componentsOf(text));
  stream.str("");
  stream << '(';
  for (size_t i = 0; i < list.size(); ++i) {
    if (i > 0) stream << ", ";
    stream << '(' << list[i][0] << ',' << list[i][1] << ',' << list[i][2] << ')';
  }
  stream << ')';
  if (stream.str() != text) {
    const std::vector<std::string> streamed = componentsOf(stream.str());
    for (size_t i = 0; i < patterns.size(); ++i)
      if (i >= written.size() || i >= streamed.size() || written[i] != streamed[i]) {
        ++differences.stream;
        differences.report("writer against stream", patterns[i],
                           i < written.size() ? written[i] : "",
                           i < streamed.size() ? streamed[i] : "");
      }
  }
  for (size_t i = 0; i < patterns.size(); ++i)
    if (i >= written.size() || written[i] != printed[i]) {
      ++differences.printf;
      differences.report("writer against printf", patterns[i], i < written.size() ? written[i] : "",
                         printed[i]);
    }

  PointList& read = work.read;
  if (!PointListFormat::fromString(read, text) || read.size() != list.size()) {
    differences.reader += patterns.size();
    differences.report("reader", patterns[0], "a list of " + std::to_string(read.size()), text);
    return;
  }
  for (size_t i = 0; i < patterns.size(); ++i) {
    const float expected = std::strtof(printed[i].c_str(), nullptr);
    const float actual = read[i / 3][i % 3];
    if (!sameFloat(expected, actual)) {
      ++differences.reader;
      char got[32];
      std::snprintf(got, sizeof got, "%08x", unsigned(bitsOf(actual)));
      differences.report("reader", patterns[i], got, printed[i]);
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  uint64_t first = 0, last = 0xffffffffu;
  if (argc == 3) {
    first = std::strtoull(argv[1], nullptr, 16);
    last = std::strtoull(argv[2], nullptr, 16);
  } else if (argc != 1 || first > last || last > 0xffffffffu) {
    std::fprintf(stderr, "usage: %s [FIRST LAST] (hexadecimal bit patterns, default all)\n",
                 argv[0]);
    return 2;
  }
  const unsigned threads = std::max(1u, std::thread::hardware_concurrency());
  const uint64_t lists = (last - first) / FLOATS_PER_LIST + 1;
  std::atomic<uint64_t> nextList{0};
  Differences differences;
  const auto start = std::chrono::steady_clock::now();
  std::vector<std::thread> workers;
  for (unsigned t = 0; t < threads; ++t)
    workers.emplace_back([&] {
      Workspace work;
      for (uint64_t k = nextList++; k < lists; k = nextList++) {
        const uint64_t from = first + k * FLOATS_PER_LIST;
        checkList(from, std::min(last, from + FLOATS_PER_LIST - 1), differences, work);
      }
    });
  for (std::thread& worker : workers) worker.join();
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("floats: %llu (bit patterns %08llx to %08llx), threads: %u, seconds: %.1f\n",
              (unsigned long long)(last - first + 1), (unsigned long long)first,
              (unsigned long long)last, threads, seconds);
  std::printf("differences: writer against stream %llu, writer against printf %llu, reader %llu\n",
              (unsigned long long)differences.stream.load(),
              (unsigned long long)differences.printf.load(),
              (unsigned long long)differences.reader.load());
  return differences.stream + differences.printf + differences.reader == 0 ? 0 : 1;
}
