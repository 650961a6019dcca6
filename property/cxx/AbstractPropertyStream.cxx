// property/cxx/AbstractPropertyStream.cxx: bodies of the raw stream form of
// property/AbstractProperty.h.
//
// The raw form is the value as it lies in memory, in native byte order, with
// unformatted reads and writes: a list (point list, string) is its element
// count as an unsigned 32-bit integer followed by its elements' bytes; a
// fixed-size value (double, Color) is its own bytes. No header, separator or
// checksum; the caller knows which element each value belongs to.
//
// Reading. A read goes into a list of its own and is installed only once the
// whole value has arrived, so a failed read leaves the property exactly as it
// was: the element keeps its value, and both copies of a default (the
// property's and its container's) keep agreeing. The count comes from the
// stream and cannot be trusted, so the list grows only as bytes actually
// arrive: by what the stream guarantees to deliver (its buffer, or what a
// string stream or a regular file reports as left), or by one piece of
// RAW_READ_PIECE_BYTES when it guarantees less. A count of 4294967295
// followed by a few bytes thus fails at the end of the input after a few
// kilobytes instead of reserving 48 GB first, while a whole value from a
// stream that can tell takes one allocation of its exact size. Each step is
// read straight into the list's own storage, and an element's list is then
// handed to its container as it is (setTaking): the bytes are copied once,
// from the stream into the list that is stored. A default is kept twice (by
// the property and by its container), so a default read costs one block
// copy more.
//
// When the stream's buffer already holds the whole value, at an address
// fit for an element, the list is made straight from those bytes: one
// allocation and one block copy, no fill. Otherwise the list's elements are
// made by resizing it before their bytes are read, which zero-fills the new
// part (Coord's constructor zeroes the point, and a std::vector has no way
// to make elements without a constructor) and then reads into it.
//
// No operation here sets, clears or restores a stream flag itself, and none
// sends a notification: reads write the containers directly.
#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <istream>
#include <memory>
#include <ostream>
#include <streambuf>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "storage/StoredType.h"

namespace orl {

namespace raw_form {

// The most bytes of elements a reader asks the stream for, and lets a list
// grow by, before those bytes have arrived.
inline constexpr size_t RAW_READ_PIECE_BYTES = 65536;

// How many elements of ELT one piece holds (at least one).
template <typename ELT>
constexpr size_t pieceElements() {
  return std::max<size_t>(1, RAW_READ_PIECE_BYTES / sizeof(ELT));
}

// A fixed-size value: its bytes.
template <typename VALUE>
void write(std::ostream& out, const VALUE& value) {
  static_assert(std::is_trivially_copyable<VALUE>::value, "the raw form is the value's bytes");
  out.write(reinterpret_cast<const char*>(&value), sizeof(VALUE));
}

// The most elements a list's raw form can count.
inline constexpr size_t MAX_RAW_COUNT = 4294967295u;

// A contiguous list (std::vector of plain elements, std::string): the count,
// then the elements as they lie in memory. A list longer than MAX_RAW_COUNT
// has no raw form: the stream's failbit is set and nothing is written (a
// truncated count would be read back as another, shorter list).
template <typename LIST>
void writeList(std::ostream& out, const LIST& list) {
  typedef typename LIST::value_type Element;
  static_assert(std::is_trivially_copyable<Element>::value, "elements are written as bytes");
  if (list.size() > MAX_RAW_COUNT) {
    out.setstate(std::ios_base::failbit);
    return;
  }
  const std::uint32_t count = static_cast<std::uint32_t>(list.size());
  out.write(reinterpret_cast<const char*>(&count), sizeof(count));
  if (count != 0)
    out.write(reinterpret_cast<const char*>(list.data()),
              static_cast<std::streamsize>(count * sizeof(Element)));
}

template <typename ELT, typename ALLOC>
void write(std::ostream& out, const std::vector<ELT, ALLOC>& list) {
  writeList(out, list);
}

inline void write(std::ostream& out, const std::string& text) { writeList(out, text); }

// Reads a fixed-size value into value; false (value untouched) when the
// stream fails or runs out before all its bytes arrived.
template <typename VALUE>
bool read(std::istream& in, VALUE& value) {
  static_assert(std::is_trivially_copyable<VALUE>::value, "the raw form is the value's bytes");
  VALUE arrived;
  if (!in.read(reinterpret_cast<char*>(&arrived), sizeof(VALUE))) return false;
  value = arrived;
  return true;
}

// How many whole elements of ELT the stream guarantees to deliver without
// waiting: what its buffer holds, or what its source reports as left (a
// string stream, a regular file). 0 when it cannot tell.
template <typename ELT>
size_t elementsAvailable(std::istream& in) {
  const std::streamsize bytes = in.rdbuf()->in_avail();
  return bytes > 0 ? static_cast<size_t>(bytes) / sizeof(ELT) : 0;
}

// The characters a stream buffer holds in memory, its get area. They are
// the next characters of its input whatever the buffer is (sgetc and sbumpc
// take them without a virtual call), so taking some of them and moving the
// buffer past them is what sgetn does for them. gptr, egptr and gbump are
// protected; a pointer to member formed through this derived class reaches
// them on any stream buffer.
class GetArea : std::streambuf {
 public:
  static const char* next(std::streambuf& buffer) { return (buffer.*&GetArea::gptr)(); }
  static size_t size(std::streambuf& buffer) {
    return static_cast<size_t>((buffer.*&GetArea::egptr)() - next(buffer));
  }
  static void consume(std::streambuf& buffer, size_t bytes) {
    for (size_t left = bytes; left != 0;) {
      const int step = static_cast<int>(std::min<size_t>(left, INT_MAX));
      (buffer.*&GetArea::gbump)(step);
      left -= static_cast<size_t>(step);
    }
  }
};

// The next count elements of ELT where the stream's buffer holds them, or
// null when it does not hold them all or holds them at an address not fit
// for an ELT. ELT is trivially copyable, so its bytes there are read as the
// elements.
template <typename ELT>
const ELT* bufferedElements(std::istream& in, size_t count) {
  std::streambuf& buffer = *in.rdbuf();
  const char* next = GetArea::next(buffer);
  if (next == nullptr || GetArea::size(buffer) / sizeof(ELT) < count) return nullptr;
  if (reinterpret_cast<std::uintptr_t>(next) % alignof(ELT) != 0) return nullptr;
  return reinterpret_cast<const ELT*>(next);
}

// list becomes the count elements at first, copied as one block.
template <typename ELT, typename ALLOC>
void assignElements(std::vector<ELT, ALLOC>& list, const ELT* first, size_t count) {
  if constexpr (std::is_same<ALLOC, std::allocator<ELT>>::value)
    list = stored_detail::listOf(first, count);
  else
    list.assign(first, first + count);
}

inline void assignElements(std::string& text, const char* first, size_t count) {
  text.assign(first, count);
}

// Reads a count and that many elements into list, which the caller gives
// empty and throws away on false. A value the stream's buffer holds whole is
// copied from there in one block into a list of its exact size. Otherwise
// the list grows by what the stream guarantees to deliver, or by one piece
// when it guarantees less, each step read in place: from a stream that can
// tell, a whole value still takes a single allocation of its exact size.
template <typename LIST>
bool readList(std::istream& in, LIST& list) {
  typedef typename LIST::value_type Element;
  static_assert(std::is_trivially_copyable<Element>::value, "elements are read as bytes");
  std::uint32_t count = 0;
  if (!in.read(reinterpret_cast<char*>(&count), sizeof(count))) return false;
  const size_t total = count;
  if (total == 0) return true;
  if (const Element* buffered = bufferedElements<Element>(in, total)) {
    assignElements(list, buffered, total);
    GetArea::consume(*in.rdbuf(), total * sizeof(Element));
    return true;
  }
  const size_t piece = pieceElements<Element>();
  for (size_t done = 0; done < total;) {
    const size_t step = std::min(total - done, std::max(piece, elementsAvailable<Element>(in)));
    if (done == 0) list.reserve(step);  // exact when the whole value arrives at once
    list.resize(done + step);
    if (!in.read(reinterpret_cast<char*>(&list[done]),
                 static_cast<std::streamsize>(step * sizeof(Element))))
      return false;
    done += step;
  }
  return true;
}

template <typename ELT, typename ALLOC>
bool read(std::istream& in, std::vector<ELT, ALLOC>& list) {
  return readList(in, list);
}

inline bool read(std::istream& in, std::string& text) { return readList(in, text); }

}  // namespace raw_form

// ---- Writes: the raw form of the value asked for; the stream's state is
// left for the caller to examine.

template <class Tnode, class Tedge, class Tprop>
void AbstractProperty<Tnode, Tedge, Tprop>::writeNodeDefaultValue(std::ostream& out) const {
  raw_form::write(out, nodeDefaultValue);
}

template <class Tnode, class Tedge, class Tprop>
void AbstractProperty<Tnode, Tedge, Tprop>::writeNodeValue(std::ostream& out, node n) const {
  raw_form::write(out, getNodeValue(n));
}

template <class Tnode, class Tedge, class Tprop>
void AbstractProperty<Tnode, Tedge, Tprop>::writeEdgeDefaultValue(std::ostream& out) const {
  raw_form::write(out, edgeDefaultValue);
}

template <class Tnode, class Tedge, class Tprop>
void AbstractProperty<Tnode, Tedge, Tprop>::writeEdgeValue(std::ostream& out, edge e) const {
  raw_form::write(out, getEdgeValue(e));
}

// ---- Reads: into a value of their own, installed only when complete.

// The whole value becomes the node default, in both copies, and every stored
// node value is released.
// The container takes its copy first: when that copy fails, neither copy of
// the default has changed.
template <class Tnode, class Tedge, class Tprop>
bool AbstractProperty<Tnode, Tedge, Tprop>::readNodeDefaultValue(std::istream& in) {
  NodeValue arrived{};
  if (!raw_form::read(in, arrived)) return false;
  nodeValues.setAll(arrived);
  nodeDefaultValue = std::move(arrived);
  return true;
}

// The whole value is written for n as setNodeValue would store it (a value
// equal to the default stores nothing), without notification; the container
// keeps the very list that was read.
template <class Tnode, class Tedge, class Tprop>
bool AbstractProperty<Tnode, Tedge, Tprop>::readNodeValue(std::istream& in, node n) {
  NodeValue arrived{};
  if (!raw_form::read(in, arrived)) return false;
  nodeValues.setTaking(n.id, std::move(arrived), false);
  return true;
}

template <class Tnode, class Tedge, class Tprop>
bool AbstractProperty<Tnode, Tedge, Tprop>::readEdgeDefaultValue(std::istream& in) {
  EdgeValue arrived{};
  if (!raw_form::read(in, arrived)) return false;
  edgeValues.setAll(arrived);
  edgeDefaultValue = std::move(arrived);
  return true;
}

template <class Tnode, class Tedge, class Tprop>
bool AbstractProperty<Tnode, Tedge, Tprop>::readEdgeValue(std::istream& in, edge e) {
  EdgeValue arrived{};
  if (!raw_form::read(in, arrived)) return false;
  edgeValues.setTaking(e.id, std::move(arrived), false);
  return true;
}

}  // namespace orl
