// fuzz/StreamReadFuzzer.cpp: arbitrary bytes through the point-list
// property's raw stream readers, readNodeValue and readNodeDefaultValue in
// sequence on one stream.
//
// What must hold for every input:
// - no crash, no sanitizer report;
// - bounded memory: the heap bytes one read asks for stay within a few
//   times the bytes still in the stream plus a few reader pieces, whatever
//   count the stream announces;
// - a read that fails leaves the property exactly as it was (both copies of
//   the default, every element's value, the number of stored values);
// - a read that succeeds consumed exactly 4 + 12 x count bytes and installed
//   exactly those points (a value equal to the default within the tolerance
//   as the default itself), touching nothing else.
// The first byte chooses, bit by bit, which reader each step calls; the rest
// is the stream. Steps stop after the first failure plus one more read on the
// failed stream.
#include <sanitizer/allocator_interface.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <istream>
#include <streambuf>
#include <string>
#include <vector>

#include "format/SerializableType.h"
#include "host/core/PointType.h"
#include "host/core/VectorPropertyInterface.h"
#include "property/AbstractProperty.h"

namespace {

using PointList = std::vector<orl::Coord>;
using PointListType = orl::SerializableVectorType<orl::Coord, orl::PointType, 1>;
using PointListProperty =
    orl::AbstractProperty<PointListType, PointListType, orl::VectorPropertyInterface>;

// The point-list property made concrete here, so that its whole template code
// is instantiated (and instrumented) in this program.
class FuzzedProperty final : public PointListProperty {
 public:
  FuzzedProperty() : PointListProperty(nullptr, "viewCoords") {}
  orl::PropertyInterface* clonePrototype(orl::Graph*, const std::string&) const override {
    return nullptr;
  }
  const std::string& getTypename() const override { return TYPENAME; }
  bool setNodeStringValueAsVector(const orl::node, const std::string&, char, char, char) override {
    return false;
  }
  bool setEdgeStringValueAsVector(const orl::edge, const std::string&, char, char, char) override {
    return false;
  }
  unsigned int nodeVectorSize(const orl::node n) const override {
    return static_cast<unsigned int>(getNodeValue(n).size());
  }
  unsigned int edgeVectorSize(const orl::edge e) const override {
    return static_cast<unsigned int>(getEdgeValue(e).size());
  }
  const std::string& getElementTypename() const override { return TYPENAME; }

 private:
  static const std::string TYPENAME;
};
const std::string FuzzedProperty::TYPENAME = "coordvector";

// Reads straight from the fuzzer's buffer; tells how much was consumed.
class ByteBuffer : public std::streambuf {
 public:
  ByteBuffer(const uint8_t* data, size_t size) {
    char* begin = const_cast<char*>(reinterpret_cast<const char*>(data));
    setg(begin, begin, begin + size);
  }
  size_t consumed() const { return static_cast<size_t>(gptr() - eback()); }
  size_t left() const { return static_cast<size_t>(egptr() - gptr()); }
};

// ---- Heap bytes requested on this thread while a read runs: an upper
// bound of the read's peak, since nothing is counted back when freed.

thread_local bool tracking = false;
thread_local size_t requestedBytes = 0;

void onMalloc(const volatile void*, size_t size) {
  if (tracking) requestedBytes += size;
}
// A free hook must be installed with the malloc hook (a null one would end
// the run of every hook installed after it).
void onFree(const volatile void*) {}

// The reader grows its list by at most 64 KiB of points beyond the bytes
// that arrived, doubling its capacity (so all its requests sum to at most
// four times that), and the stored copy adds the list once more. Anything
// that trusts the count breaks this at once.
size_t memoryBound(size_t bytesLeft) { return 5 * (bytesLeft + 65536) + 4096; }

[[noreturn]] void fail(const char* what, size_t step) {
  std::fprintf(stderr, "stream reader check failed at step %zu: %s\n", step, what);
  std::abort();
}

bool sameBits(const PointList& a, const PointList& b) {
  return a.size() == b.size() &&
         (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(orl::Coord)) == 0);
}

const unsigned int ELEMENTS = 4;    // nodes 0 .. 3 are read into
const unsigned int ELSEWHERE = 77;  // a node never read into: shows the container default

struct Snapshot {
  PointList defaultValue;
  PointList containerDefault;
  std::vector<PointList> values;
  unsigned int stored;
};

Snapshot snapshot(const FuzzedProperty& p) {
  Snapshot s{p.getNodeDefaultValue(),
             p.getNodeValue(orl::node(ELSEWHERE)),
             {},
             p.numberOfNonDefaultValuatedNodes(nullptr)};
  for (unsigned int id = 0; id < ELEMENTS; ++id) s.values.push_back(p.getNodeValue(orl::node(id)));
  return s;
}

bool unchanged(const Snapshot& a, const Snapshot& b) {
  if (!sameBits(a.defaultValue, b.defaultValue)) return false;
  if (!sameBits(a.containerDefault, b.containerDefault)) return false;
  for (unsigned int id = 0; id < ELEMENTS; ++id)
    if (!sameBits(a.values[id], b.values[id])) return false;
  return a.stored == b.stored;
}

// The list a successful read must have taken from bytes: count, then points.
PointList expectedList(const uint8_t* bytes, size_t available, size_t* length) {
  uint32_t count = 0;
  std::memcpy(&count, bytes, sizeof(count));
  *length = 4 + size_t(count) * sizeof(orl::Coord);
  if (*length > available) return PointList();
  PointList list(count);
  if (count != 0) std::memcpy(list.data(), bytes + 4, size_t(count) * sizeof(orl::Coord));
  return list;
}

void checkSuccess(const FuzzedProperty& p, const Snapshot& before, bool defaultRead,
                  unsigned int id, const uint8_t* start, size_t available, size_t consumed,
                  size_t step) {
  size_t length = 0;
  const PointList list = expectedList(start, available, &length);
  if (length != consumed) fail("a successful read consumed another number of bytes", step);
  const Snapshot after = snapshot(p);
  if (defaultRead) {
    if (!sameBits(after.defaultValue, list)) fail("the default is not the list read", step);
    if (!sameBits(after.containerDefault, list)) fail("the two defaults disagree", step);
    for (const PointList& value : after.values)
      if (!sameBits(value, list)) fail("an element kept a value over the new default", step);
    if (after.stored != 0) fail("stored values survived the new default", step);
    return;
  }
  const bool isDefault = list == before.defaultValue;  // the tolerant equality
  if (!sameBits(after.values[id], isDefault ? before.defaultValue : list))
    fail("the element does not read the list read", step);
  if (!sameBits(after.defaultValue, before.defaultValue) ||
      !sameBits(after.containerDefault, before.containerDefault))
    fail("a value read changed the default", step);
  for (unsigned int other = 0; other < ELEMENTS; ++other)
    if (other != id && !sameBits(after.values[other], before.values[other]))
      fail("a value read changed another element", step);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  __sanitizer_install_malloc_and_free_hooks(onMalloc, onFree);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const uint8_t selector = data[0];
  ByteBuffer buffer(data + 1, size - 1);
  std::istream in(&buffer);
  FuzzedProperty p;
  p.setAllNodeValue({orl::Coord(0.5f, 0.5f, 0.5f)});
  p.setNodeValue(orl::node(1), {orl::Coord(1, 2, 3), orl::Coord(4, 5, 6)});

  bool failedBefore = false;
  for (size_t step = 0; step < 64; ++step) {
    const bool defaultRead = ((selector >> (step % 8)) & 1) != 0;
    const unsigned int id = static_cast<unsigned int>(step % ELEMENTS);
    const Snapshot before = snapshot(p);
    const size_t start = buffer.consumed();
    const size_t left = buffer.left();

    requestedBytes = 0;
    tracking = true;
    const bool read = defaultRead ? p.readNodeDefaultValue(in) : p.readNodeValue(in, orl::node(id));
    tracking = false;
    if (requestedBytes > memoryBound(left))
      fail("a read asked for more memory than the input allows", step);

    if (read) {
      if (failedBefore) fail("a read on a failed stream succeeded", step);
      checkSuccess(p, before, defaultRead, id, data + 1 + start, left, buffer.consumed() - start,
                   step);
      continue;
    }
    if (!in.fail()) fail("a failed read left the stream without its fail flag", step);
    if (!unchanged(before, snapshot(p))) fail("a failed read changed the property", step);
    if (failedBefore) break;
    failedBefore = true;
  }
  return 0;
}
