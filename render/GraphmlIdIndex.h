// render/GraphmlIdIndex.h: the ids of a GraphML file's nodes (or keys), by text, in one flat table.
//
// IdIndex maps an id (a NUL-terminated text that outlives the index, such as a name pugixml
// parsed in place) to a 32-bit number. It is one array of slots with open addressing and linear
// probing, sized once from the number of ids it will hold (at most two thirds full), so it
// never rehashes: a lookup costs a hash, one cache line of slots, and one comparison with the id
// it finds. Each slot keeps the id's hash beside its pointer, so probing past other ids touches
// no id text. Header-only: the two operations are a few lines each.
#ifndef ORLENTA_RENDER_GRAPHMLIDINDEX_H
#define ORLENTA_RENDER_GRAPHMLIDINDEX_H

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
    while (capacity < expected + expected / 2) capacity *= 2;
    slots.resize(capacity);
    mask = capacity - 1;
  }

  // Adds id with number unless the index has id already. Returns the number id has: number when
  // it was added, the earlier one otherwise. id must hold no NUL and be NUL-terminated at id.size(); at most the
  // expected number of ids may be added.
  uint32_t insert(std::string_view id, uint32_t number) {
    assert(++used <= slots.size() - slots.size() / 3 && "more ids than the index was sized for");
    const size_t hash = std::hash<std::string_view>()(id);
    for (size_t i = hash & mask;; i = (i + 1) & mask) {
      Slot& slot = slots[i];
      if (slot.id == nullptr) {
        slot = Slot{id.data(), static_cast<uint32_t>(hash), number};
        return number;
      }
      if (matches(slot, id, hash)) return slot.number;
    }
  }

  // The number of id, or NOT_FOUND.
  uint32_t find(std::string_view id) const {
    const size_t hash = std::hash<std::string_view>()(id);
    for (size_t i = hash & mask;; i = (i + 1) & mask) {
      const Slot& slot = slots[i];
      if (slot.id == nullptr) return NOT_FOUND;
      if (matches(slot, id, hash)) return slot.number;
    }
  }

 private:
  struct Slot {
    const char* id = nullptr;  // null: the slot is free. Not owned.
    uint32_t hash = 0;         // the low bits of the id's hash
    uint32_t number = 0;
  };

  static bool matches(const Slot& slot, std::string_view id, size_t hash) {
    return slot.hash == static_cast<uint32_t>(hash) &&
           std::strncmp(slot.id, id.data(), id.size()) == 0 && slot.id[id.size()] == '\0';
  }

  std::vector<Slot> slots;  // a power of two of them, never more than two thirds in use
  size_t mask = 0;
#ifndef NDEBUG
  size_t used = 0;  // insert calls, for the assertion
#endif
};

}  // namespace orl::render

#endif  // ORLENTA_RENDER_GRAPHMLIDINDEX_H
