// iteration/cxx/memorypool.cxx: bodies of iteration/memorypool.h.
//
// Layout: for each thread number t, chunkLists[t] and freeLists[t] each fill
// a cache line of their own. The free list is intrusive: a free slot's first
// bytes hold the link to the next free slot, so taking and returning a slot
// never allocates, and returning one (which runs inside operator delete)
// cannot fail. Only taking a new chunk allocates: the chunk itself and, when
// full, a larger chunk table, reserved before the chunk is taken so that a
// failure leaves the lists as they were.
#include <cassert>
#include <climits>
#include <cstdlib>
#include <new>

#include "host/core/Diagnostics.h"
#include "host/core/ThreadManager.h"

namespace orl {

namespace pool_detail {
// Numbers the managers of the process in the order they are constructed.
inline unsigned int nextInitialisationNumber() {
  static unsigned int constructed = 0;
  return ++constructed;
}

// The calling thread's number, or NO_THREAD_NUMBER before its first request.
inline constexpr unsigned int NO_THREAD_NUMBER = UINT_MAX;
inline thread_local unsigned int knownThreadNumber = NO_THREAD_NUMBER;

// ThreadManager::getThreadNumber(), asked once per thread: a thread keeps its
// number for as long as it lives, and asking the host on every request would
// cost more than the rest of the request (a call into the host library and
// two lookups of its thread-local record).
inline unsigned int callingThreadNumber() {
  unsigned int thread = knownThreadNumber;
  if (thread == NO_THREAD_NUMBER) thread = knownThreadNumber = ThreadManager::getThreadNumber();
  return thread;
}
}  // namespace pool_detail

template <typename TYPE>
MemoryPool<TYPE>::MemoryChunkManager::MemoryChunkManager()
    : initialisedAs(pool_detail::nextInitialisationNumber()) {
  static_assert(sizeof(TYPE) >= sizeof(FreeSlot), "a slot must hold the free-list link");
  static_assert(alignof(TYPE) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__,
                "chunks from operator new cannot align such a slot");
}

template <typename TYPE>
MemoryPool<TYPE>::MemoryChunkManager::~MemoryChunkManager() {
  for (ChunkList& list : chunkLists)
    for (void* chunk : list.chunks) ::operator delete(chunk);
}

template <typename TYPE>
unsigned int MemoryPool<TYPE>::MemoryChunkManager::checkedThread(unsigned int thread) {
  if (thread >= POOL_THREAD_SLOTS) stopForThread(thread);
  return thread;
}

template <typename TYPE>
void MemoryPool<TYPE>::MemoryChunkManager::stopForThread(unsigned int thread) {
  error() << __PRETTY_FUNCTION__ << ": thread number " << thread
          << " has no lists in the object pool; expected a number below " << POOL_THREAD_SLOTS
          << std::endl;
  std::abort();
}

template <typename TYPE>
void* MemoryPool<TYPE>::MemoryChunkManager::getObject() {
  return getObject(pool_detail::callingThreadNumber());
}

template <typename TYPE>
void MemoryPool<TYPE>::MemoryChunkManager::returnObject(void* slot) {
  returnObject(slot, pool_detail::callingThreadNumber());
}

template <typename TYPE>
void* MemoryPool<TYPE>::MemoryChunkManager::getObject(unsigned int thread) {
  FreeList& list = freeLists[checkedThread(thread)];
  FreeSlot* slot = list.top;
  if (slot == nullptr) return takeChunk(thread);
  list.top = slot->next;
  return slot;
}

template <typename TYPE>
void MemoryPool<TYPE>::MemoryChunkManager::returnObject(void* slot, unsigned int thread) {
  FreeList& list = freeLists[checkedThread(thread)];
  list.top = ::new (slot) FreeSlot{list.top};
}

// Takes one chunk for `thread`, pushes its slots 1 to 19 and hands out slot 20.
template <typename TYPE>
void* MemoryPool<TYPE>::MemoryChunkManager::takeChunk(unsigned int thread) {
  std::vector<void*>& chunks = chunkLists[thread].chunks;
  if (chunks.size() == chunks.capacity()) chunks.reserve(2 * chunks.size() + 4);
  char* chunk = static_cast<char*>(::operator new(POOL_CHUNK_OBJECTS * sizeof(TYPE)));
  chunks.push_back(chunk);  // cannot throw: the capacity was reserved above
  FreeList& list = freeLists[thread];
  for (unsigned int k = 0; k + 1 < POOL_CHUNK_OBJECTS; ++k)
    list.top = ::new (chunk + k * sizeof(TYPE)) FreeSlot{list.top};
  return chunk + (POOL_CHUNK_OBJECTS - 1) * sizeof(TYPE);
}

template <typename TYPE>
std::vector<const void*> MemoryPool<TYPE>::MemoryChunkManager::chunks(unsigned int thread) const {
  const std::vector<void*>& taken = chunkLists[checkedThread(thread)].chunks;
  return std::vector<const void*>(taken.begin(), taken.end());
}

template <typename TYPE>
std::vector<const void*> MemoryPool<TYPE>::MemoryChunkManager::freeSlots(
    unsigned int thread) const {
  std::vector<const void*> slots;
  for (const FreeSlot* slot = freeLists[checkedThread(thread)].top; slot != nullptr;
       slot = slot->next)
    slots.push_back(slot);
  return slots;
}

template <typename TYPE>
void* MemoryPool<TYPE>::operator new(std::size_t size) {
  assert(size <= sizeof(TYPE) && "a class derived from a pooled class needs a pool of its own");
  (void)size;
  return _memoryChunkManager.getObject();
}

template <typename TYPE>
void MemoryPool<TYPE>::operator delete(void* slot) {
  if (slot != nullptr) _memoryChunkManager.returnObject(slot);
}

template <typename TYPE>
typename MemoryPool<TYPE>::MemoryChunkManager MemoryPool<TYPE>::_memoryChunkManager;

}  // namespace orl
