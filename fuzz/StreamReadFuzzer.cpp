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
// Input: byte 0 chooses, bit by bit, which reader each step calls. Byte 1
// chooses the stream: an even byte reads from one buffer that holds the whole
// stream (in_avail tells all that is left); an odd one from a pipe-like
// source that cannot tell its size or seek and hands out bytes byte1 / 2 at a
// time (0: one byte a call, no buffer at all). Byte 2 tells how many times the
// rest is repeated to make the stream (2 to the power byte2 % 16, up to 256 KiB
// in all), so that values of several reader pieces (64 KiB) arrive without
// the fuzzer growing its inputs that far; inputs past 64 KiB are fuzzed too
// (-max_len in fuzz/StreamRead.cmake).
// Steps stop after the first failure plus one more read on the failed stream.
#include <sanitizer/allocator_interface.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <istream>
#include <memory>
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

// Holds the whole stream in its buffer: in_avail tells everything that is
// left. Tells how much was consumed.
class WholeBuffer : public std::streambuf {
 public:
  explicit WholeBuffer(std::vector<char>& bytes) {
    setg(bytes.data(), bytes.data(), bytes.data() + bytes.size());
  }
  size_t consumed() const { return static_cast<size_t>(gptr() - eback()); }
};

// A source like a pipe: it cannot tell how much is left (showmanyc is 0, so
// in_avail is 0 whenever the piece in hand is used up) and cannot seek (the
// inherited seekoff and seekpos fail). It hands out its bytes a piece at a
// time, each copied into a buffer of exactly the piece's size so that a read
// past the piece is an AddressSanitizer report; with a piece of 0 it has no
// buffer at all and gives one byte a call (in_avail always 0).
class PipeBuffer : public std::streambuf {
 public:
  PipeBuffer(const std::vector<char>& bytes, size_t pieceBytes)
      : begin(bytes.data()),
        next(bytes.data()),
        end(bytes.data() + bytes.size()),
        piece(pieceBytes),
        buffer(pieceBytes != 0 ? new char[pieceBytes] : nullptr) {}
  size_t consumed() const {
    return static_cast<size_t>(next - begin) - static_cast<size_t>(egptr() - gptr());
  }

 protected:
  int_type underflow() override {
    if (next == end) return traits_type::eof();
    if (piece == 0) return traits_type::to_int_type(*next);  // looked at, not taken
    const size_t count = std::min(piece, static_cast<size_t>(end - next));
    std::memcpy(buffer.get(), next, count);
    next += count;
    setg(buffer.get(), buffer.get(), buffer.get() + count);
    return traits_type::to_int_type(*gptr());
  }
  int_type uflow() override {
    if (piece != 0) return std::streambuf::uflow();  // underflow, then the buffer's first byte
    if (next == end) return traits_type::eof();
    return traits_type::to_int_type(*next++);
  }

 private:
  const char* const begin;
  const char* next;  // the first byte not yet handed to the buffer
  const char* const end;
  const size_t piece;
  const std::unique_ptr<char[]> buffer;
};

// The stream the readers get: byte 1 of the input chooses its kind, byte 2
// how many times the rest is repeated (fewer when that would pass
// MAX_STREAM_BYTES).
const size_t MAX_STREAM_BYTES = size_t(256) << 10;

struct FuzzedStream {
  FuzzedStream(const uint8_t* data, size_t size) {
    const uint8_t form = size > 0 ? data[0] : 0;
    const size_t skipped = std::min<size_t>(size, 2);
    const char* rest = reinterpret_cast<const char*>(data) + skipped;
    const size_t restSize = size - skipped;
    const size_t wanted = size > 1 ? size_t(1) << (data[1] % 16) : 1;
    const size_t repeats = std::min(wanted, std::max<size_t>(1, MAX_STREAM_BYTES / (restSize + 1)));
    bytes.reserve(repeats * restSize);
    for (size_t k = 0; k < repeats; ++k) bytes.insert(bytes.end(), rest, rest + restSize);
    // Exactly as large as the stream, so that a read past its end is an
    // AddressSanitizer report.
    bytes.shrink_to_fit();
    if ((form & 1) != 0)
      pipe.reset(new PipeBuffer(bytes, form >> 1));
    else
      whole.reset(new WholeBuffer(bytes));
  }
  FuzzedStream(const FuzzedStream&) = delete;  // the buffers point into bytes
  FuzzedStream& operator=(const FuzzedStream&) = delete;
  std::streambuf* buffer() const {
    return pipe ? static_cast<std::streambuf*>(pipe.get()) : whole.get();
  }
  size_t consumed() const { return pipe ? pipe->consumed() : whole->consumed(); }
  size_t left() const { return bytes.size() - consumed(); }
  const uint8_t* at(size_t offset) const {
    return reinterpret_cast<const uint8_t*>(bytes.data()) + offset;
  }

  std::vector<char> bytes;
  std::unique_ptr<WholeBuffer> whole;
  std::unique_ptr<PipeBuffer> pipe;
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
  const FuzzedStream stream(data + 1, size - 1);
  std::istream in(stream.buffer());
  FuzzedProperty p;
  p.setAllNodeValue({orl::Coord(0.5f, 0.5f, 0.5f)});
  p.setNodeValue(orl::node(1), {orl::Coord(1, 2, 3), orl::Coord(4, 5, 6)});

  bool failedBefore = false;
  for (size_t step = 0; step < 64; ++step) {
    const bool defaultRead = ((selector >> (step % 8)) & 1) != 0;
    const unsigned int id = static_cast<unsigned int>(step % ELEMENTS);
    const Snapshot before = snapshot(p);
    const size_t start = stream.consumed();
    const size_t left = stream.left();

    requestedBytes = 0;
    tracking = true;
    const bool read = defaultRead ? p.readNodeDefaultValue(in) : p.readNodeValue(in, orl::node(id));
    tracking = false;
    if (requestedBytes > memoryBound(left))
      fail("a read asked for more memory than the input allows", step);

    if (read) {
      if (failedBefore) fail("a read on a failed stream succeeded", step);
      checkSuccess(p, before, defaultRead, id, stream.at(start), left, stream.consumed() - start,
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
