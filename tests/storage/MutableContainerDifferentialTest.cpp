// Randomized comparison of storage/MutableContainer.h against a plain model.
//
// Over a million mixed operations (writes of default and non-default values
// at ids from a narrow range, a wider range and a few far ids, setAll,
// replaceDefault) the container must read, count and enumerate exactly what
// a model that knows nothing of storage forms says, after every single step,
// while it switches forms many times in both directions. The seed is fixed
// (ORLENTA_STORAGE_SEED overrides it) and printed with any failure.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "storage/MutableContainer.h"
#include "tests/storage/StorageTestSupport.h"
#include "tests/support/ContainerTestAccess.h"

namespace {

using orl::Dense;
using orl::NO_INDEX;
using orl::Sparse;
using storagetest::PointList;
using Ids = std::vector<unsigned int>;

// Ids checked after every step: the whole near window and the far ids.
const unsigned int WINDOW = 64;
const unsigned int NARROW = 12;
const unsigned int FAR_IDS[] = {1000, 70000, NO_INDEX - 1, NO_INDEX};
const size_t FAR_COUNT = sizeof(FAR_IDS) / sizeof(FAR_IDS[0]);

#if defined(__SANITIZE_ADDRESS__)
#define ORLENTA_UNDER_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ORLENTA_UNDER_SANITIZER 1
#endif
#endif

// A million in a plain build (about three seconds each); a tenth of that
// under the sanitizers, whose unoptimised checked build is some fifteen
// times slower per step.
#ifdef ORLENTA_UNDER_SANITIZER
const unsigned int OPERATIONS = 100000;
#else
const unsigned int OPERATIONS = 1000000;
#endif

uint32_t seedFromEnvironment() {
  const char* text = std::getenv("ORLENTA_STORAGE_SEED");
  return text != nullptr ? static_cast<uint32_t>(std::strtoul(text, nullptr, 10)) : 20240613u;
}

// What the model needs of a value type, written independently of the traits.
template <typename T>
struct ModelValues;

template <>
struct ModelValues<PointList> {
  static constexpr bool VALUE_HELD = false;
  // Point-list equality: same length, every component within the tolerance.
  static bool tolerant(const PointList& a, const PointList& b) {
    if (a.size() != b.size()) return false;
    for (size_t k = 0; k < a.size(); ++k)
      for (size_t d = 0; d < 3; ++d) {
        const double diff = static_cast<double>(a[k][d]) - static_cast<double>(b[k][d]);
        if (diff > orl::POINT_TOLERANCE || diff < -orl::POINT_TOLERANCE) return false;
      }
    return true;
  }
  // Exactly the same content, to catch a wrong copy within the tolerance.
  static bool identical(const PointList& a, const PointList& b) {
    if (a.size() != b.size()) return false;
    for (size_t k = 0; k < a.size(); ++k)
      for (size_t d = 0; d < 3; ++d)
        if (a[k][d] != b[k][d]) return false;
    return true;
  }
  // Values a few tolerances apart and within one tolerance of each other.
  static std::vector<PointList> pool() {
    using orl::Coord;
    return {{},
            {Coord(0, 0, 0)},
            {Coord(0.0003f, 0, 0)},
            {Coord(0.0004f, 0, 0)},
            {Coord(1, 2, 3)},
            {Coord(1, 2, 3.0002f)},
            {Coord(1, 2, 3), Coord(4, 5, 6)},
            {Coord(1, 2, 3), Coord(4, 5, 6.001f)},
            {Coord(-7, 0.5f, 9), Coord(0, 0, 0), Coord(2, 2, 2)}};
  }
  static std::string show(const PointList& v) {
    std::ostringstream out;
    out << '(';
    for (const auto& p : v) out << p;
    out << ')';
    return out.str();
  }
};

template <>
struct ModelValues<double> {
  static constexpr bool VALUE_HELD = true;
  static bool tolerant(double a, double b) { return a == b; }
  static bool identical(double a, double b) { return a == b; }
  static std::vector<double> pool() { return {0.0, 1.0, -1.0, 0.5, 2.25, 1e300, -3.75}; }
  static std::string show(double v) { return std::to_string(v); }
};

// The model: a default and, per id, an optional value of its own.
template <typename T>
class Model {
 public:
  using V = ModelValues<T>;

  Model() : defaultValue(), nearOwn(WINDOW), farOwn(FAR_COUNT) {}

  void set(unsigned int id, const T& value) {
    if (id == NO_INDEX) return;  // the reserved id is never stored
    std::unique_ptr<T>& own = slot(id);
    holders -= own != nullptr;
    own = V::tolerant(value, defaultValue) ? nullptr : std::make_unique<T>(value);
    holders += own != nullptr;
  }
  void setAll(const T& value) {
    defaultValue = value;
    for (auto& own : nearOwn) own.reset();
    for (auto& own : farOwn) own.reset();
    holders = 0;
  }
  void replaceDefault(const T& value) {
    defaultValue = value;
    if (!V::VALUE_HELD) return;  // own copies stay, even when equal to it
    for (auto* list : {&nearOwn, &farOwn})
      for (auto& own : *list)
        if (own && V::tolerant(*own, defaultValue)) {
          own.reset();
          --holders;
        }
  }
  const T& read(unsigned int id) const {
    const std::unique_ptr<T>& own = slot(id);
    return own ? *own : defaultValue;
  }
  bool holds(unsigned int id) const { return slot(id) != nullptr; }
  unsigned int count() const { return holders; }
  const T& getDefault() const { return defaultValue; }

  // Holders whose value equals (or differs from) value, ascending, into ids.
  void holdersMatching(const T& value, bool equal, Ids& ids) const {
    ids.clear();
    for (unsigned int id : allIds())
      if (holds(id) && V::tolerant(read(id), value) == equal) ids.push_back(id);
  }

  static const Ids& allIds() {
    static const Ids ids = [] {
      Ids all;
      for (unsigned int id = 0; id < WINDOW; ++id) all.push_back(id);
      for (unsigned int id : FAR_IDS) all.push_back(id);
      return all;
    }();
    return ids;
  }

 private:
  std::unique_ptr<T>& slot(unsigned int id) {
    return const_cast<std::unique_ptr<T>&>(static_cast<const Model*>(this)->slot(id));
  }
  const std::unique_ptr<T>& slot(unsigned int id) const {
    if (id < WINDOW) return nearOwn[id];
    for (size_t k = 0; k < FAR_COUNT; ++k)
      if (FAR_IDS[k] == id) return farOwn[k];
    static const std::unique_ptr<T> none;
    return none;
  }

  T defaultValue;
  std::vector<std::unique_ptr<T>> nearOwn;
  std::vector<std::unique_ptr<T>> farOwn;
  unsigned int holders = 0;
};

struct Tally {
  unsigned int toSparse = 0;
  unsigned int toDense = 0;
  unsigned int setAlls = 0;
  unsigned int replaceDefaults = 0;
};

template <typename T>
class Differential {
 public:
  using V = ModelValues<T>;

  explicit Differential(uint32_t seed) : seed(seed), random(seed), pool(V::pool()) {}

  // Runs the operations; returns false at the first difference, with a
  // description in failure.
  bool run(unsigned int operations, Tally& tally) {
    for (step = 0; step < operations; ++step) {
      const orl::StorageState before = c.currentForm();
      applyOne(tally);
      if (before == Dense && c.currentForm() == Sparse) ++tally.toSparse;
      if (before == Sparse && c.currentForm() == Dense) ++tally.toDense;
      if (!check()) return false;
    }
    return true;
  }

  std::string failure;

 private:
  // One step's operation, described only on failure.
  struct Operation {
    enum Kind { SET, SET_ALL, REPLACE_DEFAULT } kind = SET;
    unsigned int id = 0;
    T value{};
    bool force = false;
  };

  unsigned int pick(unsigned int n) {
    return std::uniform_int_distribution<unsigned int>(0, n - 1)(random);
  }

  // Phases of a few hundred steps each write the default more or less
  // often, so that the density of the window crosses both thresholds again
  // and again. A write to a far id widens the range so much that the
  // container stays Sparse until the next setAll, so those are rare.
  void applyOne(Tally& tally) {
    const unsigned int phase = (step / 300) % 4;
    const unsigned int defaultShare = phase == 0 ? 40 : phase == 1 ? 85 : phase == 2 ? 55 : 90;
    const unsigned int roll = pick(10000);
    last = Operation();
    if (roll < 10) {
      last.kind = Operation::SET_ALL;
      last.value = pool[pick(pool.size())];
      c.setAll(last.value);
      model.setAll(last.value);
      ++tally.setAlls;
      return;
    }
    if (roll < 15) {
      last.kind = Operation::REPLACE_DEFAULT;
      last.value = pool[pick(pool.size())];
      c.replaceDefault(last.value);
      model.replaceDefault(last.value);
      ++tally.replaceDefaults;
      return;
    }
    if (roll < 17)
      last.id = FAR_IDS[pick(FAR_COUNT)];
    else if (pick(100) < 55)
      last.id = pick(NARROW);
    else
      last.id = pick(WINDOW);
    const bool writeDefault = pick(100) < defaultShare;
    last.value = writeDefault ? model.getDefault() : pool[pick(pool.size())];
    // forceDefault is passed as the default-value change does: only for
    // elements holding their own copy equal to the default.
    last.force = writeDefault && model.holds(last.id) && pick(2) == 0;
    c.set(last.id, last.value, last.force);
    model.set(last.id, last.value);
  }

  std::string describe(const Operation& op) const {
    switch (op.kind) {
      case Operation::SET_ALL:
        return "setAll(" + V::show(op.value) + ")";
      case Operation::REPLACE_DEFAULT:
        return "replaceDefault(" + V::show(op.value) + ")";
      default:
        return "set(" + std::to_string(op.id) + ", " + V::show(op.value) +
               (op.force ? ", force)" : ")");
    }
  }

  bool fail(const std::string& what) {
    std::ostringstream out;
    out << "seed " << seed << ", step " << step << " (" << describe(last) << "), form "
        << (c.currentForm() == Dense ? "Dense" : "Sparse") << ": " << what;
    failure = out.str();
    return false;
  }

  bool check() {
    for (unsigned int id : Model<T>::allIds()) {
      bool notDefault = !model.holds(id);
      const T& expected = model.read(id);
      if (!V::identical(c.get(id), expected))
        return fail("get(" + std::to_string(id) + ") is " + V::show(c.get(id)) + ", expected " +
                    V::show(expected));
      const auto& got = c.get(id, notDefault);  // a reference for lists: no copy
      if (!V::identical(got, expected) || notDefault != model.holds(id))
        return fail("get(" + std::to_string(id) + ", notDefault) disagrees");
    }
    if (c.countNonDefault() != model.count())
      return fail("count " + std::to_string(c.countNonDefault()) + ", expected " +
                  std::to_string(model.count()));
    const std::string broken = orl::MutableContainerTestAccess<T>::brokenInvariant(c);
    if (!broken.empty()) return fail(broken);
    if (c.currentForm() == Sparse && c.storedSlots() != model.count())
      return fail("sparse entries " + std::to_string(c.storedSlots()));
    if (!checkFound(model.getDefault(), false)) return false;
    const T& probe = pool[step % pool.size()];
    if (!V::tolerant(probe, model.getDefault()) && !checkFound(probe, true)) return false;
    return true;
  }

  bool checkFound(const T& value, bool equal) {
    std::unique_ptr<orl::IteratorValue> it(c.findAllValues(value, equal));
    if (it == nullptr) return fail("findAllValues gave no iterator");
    Ids& ids = yielded;
    ids.clear();
    while (it->hasNext()) ids.push_back(it->next());
    if (c.currentForm() == Sparse) std::sort(ids.begin(), ids.end());
    // Dense ids come out ascending without sorting.
    model.holdersMatching(value, equal, expected);
    if (ids != expected)
      return fail("findAllValues(" + V::show(value) + ", " + (equal ? "true" : "false") +
                  ") yields " + std::to_string(ids.size()) + " ids, expected " +
                  std::to_string(expected.size()));
    return true;
  }

  const uint32_t seed;
  std::mt19937 random;
  const std::vector<T> pool;
  orl::MutableContainer<T> c;
  Model<T> model;
  unsigned int step = 0;
  Operation last;
  Ids yielded, expected;  // reused by checkFound
};

template <typename T>
void runDifferential(unsigned int operations) {
  const uint32_t seed = seedFromEnvironment();
  Differential<T> run(seed);
  Tally tally;
  ASSERT_TRUE(run.run(operations, tally)) << run.failure;
  // The run must have exercised what it is meant to: about two form switches
  // each way per thousand operations, one setAll and half a replaceDefault.
  const unsigned int thousands = operations / 1000;
  EXPECT_GT(tally.toSparse, thousands) << "seed " << seed;
  EXPECT_GT(tally.toDense, thousands) << "seed " << seed;
  EXPECT_GT(tally.setAlls, thousands / 2) << "seed " << seed;
  EXPECT_GT(tally.replaceDefaults, thousands / 4) << "seed " << seed;
  std::cout << "seed " << seed << ": " << operations << " operations, " << tally.toSparse
            << " switches to Sparse, " << tally.toDense << " to Dense, " << tally.setAlls
            << " setAll, " << tally.replaceDefaults << " replaceDefault\n";
}

TEST(MutableContainerDifferential, PointListsAgainstThePlainModel) {
  runDifferential<PointList>(OPERATIONS);
}

TEST(MutableContainerDifferential, DoublesAgainstThePlainModel) {
  runDifferential<double>(OPERATIONS);
}

}  // namespace
