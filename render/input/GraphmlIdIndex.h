// render/input/GraphmlIdIndex.h: the ids of a GraphML file's nodes (or keys), by text, in one flat table.
//
// IdIndex maps an id (a text that outlives the index: a view into the file's bytes) to a 32-bit
// number. It is one array of 16-byte slots with open addressing and linear probing, sized once
// from the number of ids it will hold (at most half full), so it never rehashes: a lookup costs a
// hash, one cache line of slots, and a comparison with the id of each slot probed whose length
// matches (1.5 probes on average when found). Header-only: the two operations are a few lines.
#ifndef ORLENTA_RENDER_INPUT_GRAPHMLIDINDEX_H
#define ORLENTA_RENDER_INPUT_GRAPHMLIDINDEX_H

#include <cassert>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string_view>
#include <vector>

namespace orl::render {

class IdIndex {
 public:
  // What find returns for an id not in the index.
  static constexpr uint32_t NOT_FOUND = UINT32_MAX;

  // An index with room for expected ids.
  explicit IdIndex(size_t expected) {
    size_t capacity = 16;
    while (capacity < 2 * expected) capacity *= 2;
    slots.resize(capacity);
    mask = capacity - 1;
  }

  // Adds id with number unless the index has id already. Returns the number id has: number when
  // it was added, the earlier one otherwise. number must not be NOT_FOUND; at most the expected
  // number of ids may be added.
  uint32_t insert(std::string_view id, uint32_t number) {
    assert(++used <= slots.size() / 2 && "more ids than the index was sized for");
    const size_t hash = std::hash<std::string_view>()(id);
    for (size_t i = hash & mask;; i = (i + 1) & mask) {
      Slot& slot = slots[i];
      if (slot.number == NOT_FOUND) {
        slot = Slot{id.data(), static_cast<uint32_t>(id.size()), number};
        return number;
      }
      if (matches(slot, id)) return slot.number;
    }
  }

  // The number of id, or NOT_FOUND.
  uint32_t find(std::string_view id) const {
    const size_t hash = std::hash<std::string_view>()(id);
    for (size_t i = hash & mask;; i = (i + 1) & mask) {
      const Slot& slot = slots[i];
      if (slot.number == NOT_FOUND) return NOT_FOUND;
      if (matches(slot, id)) return slot.number;
    }
  }

 private:
  struct Slot {
    const char* id = nullptr;  // not owned
    uint32_t size = 0;         // of the id
    uint32_t number = NOT_FOUND;  // NOT_FOUND: the slot is free
  };

  static bool matches(const Slot& slot, std::string_view id) {
    return slot.size == id.size() && std::memcmp(slot.id, id.data(), id.size()) == 0;
  }

  std::vector<Slot> slots;  // a power of two of them, never more than half in use
  size_t mask = 0;
#ifndef NDEBUG
  size_t used = 0;  // insert calls, for the assertion
#endif
};

}  // namespace orl::render

#endif  // ORLENTA_RENDER_INPUT_GRAPHMLIDINDEX_H
