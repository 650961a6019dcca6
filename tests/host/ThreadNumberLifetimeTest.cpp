// tests/host/ThreadNumberLifetimeTest.cpp: a thread's number stays its own
// until its last thread_local object is gone.
//
// Each thread keeps pooled filtered iterators in a thread_local holder made
// before its first query, so the holder is destroyed after everything that
// query made thread-local, and its destructor deletes the iterators: their
// slots go onto the free list of the ending thread's number. Threads of the
// next round start while those destructors run. Were the number given back
// before the holder is gone, a new thread would own that free list at the same
// time (ThreadSanitizer reports it; the plain build loses or doubles slots).
// Built into the ThreadSanitizer run too (label tsan).
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <set>
#include <thread>
#include <vector>

#include "host/core/Graph.h"
#include "iteration/BasicIterators.h"
#include "storage/MutableContainer.h"
#include "types/Vector.h"

namespace {

using orl::Coord;
using orl::node;
using PointList = std::vector<Coord>;
using NodeFilter = orl::SGraphNodeIterator<PointList>;
using EdgeFilter = orl::SGraphEdgeIterator<PointList>;

constexpr int THREADS_PER_ROUND = 16;
constexpr int ROUNDS = 2000;
constexpr int ITERATORS_PER_THREAD = 25;  // more than a chunk of 20 slots

const PointList MARKED{Coord(1, 2, 3)};

// A root graph of eight nodes in a ring; nodes 2 and 5 and edge 3 hold MARKED.
struct SharedGraph {
  SharedGraph() : root(orl::newGraph()) {
    for (int i = 0; i < 8; ++i) root->addNode();
    for (unsigned int i = 0; i < 8; ++i) root->addEdge(node(i), node((i + 1) % 8));
    nodeValues.set(2, MARKED);
    nodeValues.set(5, MARKED);
    edgeValues.set(3, MARKED);
  }
  std::unique_ptr<orl::Graph> root;
  orl::MutableContainer<PointList> nodeValues;
  orl::MutableContainer<PointList> edgeValues;
};

SharedGraph* shared = nullptr;     // set by the test while its threads run
std::atomic<int> wrongResults{0};  // iterators that did not yield what they should

// Deletes the iterators it holds when the thread's thread_local objects go,
// after checking that each still yields its elements.
struct IteratorHolder {
  ~IteratorHolder() {
    for (orl::Iterator<node>* it : nodeIterators) {
      std::vector<unsigned int> ids;
      while (it->hasNext()) ids.push_back(it->next().id);
      if (ids != std::vector<unsigned int>{2, 5}) ++wrongResults;
      delete it;
    }
    for (orl::Iterator<orl::edge>* it : edgeIterators) {
      if (!it->hasNext() || it->next().id != 3 || it->hasNext()) ++wrongResults;
      delete it;
    }
  }
  std::vector<orl::Iterator<node>*> nodeIterators;
  std::vector<orl::Iterator<orl::edge>*> edgeIterators;
};

IteratorHolder& heldIterators() {
  thread_local IteratorHolder holder;
  return holder;
}

void queryAndKeep() {
  IteratorHolder& holder = heldIterators();  // made before the thread's first query
  holder.nodeIterators.reserve(ITERATORS_PER_THREAD);
  holder.edgeIterators.reserve(ITERATORS_PER_THREAD);
  for (int k = 0; k < ITERATORS_PER_THREAD; ++k) {
    holder.nodeIterators.push_back(new NodeFilter(shared->root.get(), shared->nodeValues, MARKED));
    holder.edgeIterators.push_back(new EdgeFilter(shared->root.get(), shared->edgeValues, MARKED));
  }
}

// Every slot of every chunk of a pool is on exactly one free list once no
// object is alive: none lost, none handed out twice.
template <typename Pooled>
void expectEverySlotFreeOnce() {
  auto& pool = orl::MemoryPool<Pooled>::_memoryChunkManager;
  std::set<const void*> slots;
  for (unsigned int t = 0; t < orl::POOL_THREAD_SLOTS; ++t)
    for (const void* chunk : pool.chunks(t))
      for (unsigned int k = 0; k < orl::POOL_CHUNK_OBJECTS; ++k)
        slots.insert(static_cast<const char*>(chunk) + k * sizeof(Pooled));
  std::multiset<const void*> onLists;
  for (unsigned int t = 0; t < orl::POOL_THREAD_SLOTS; ++t)
    for (const void* slot : pool.freeSlots(t)) onLists.insert(slot);
  EXPECT_EQ(std::multiset<const void*>(slots.begin(), slots.end()), onLists);
}

TEST(ThreadNumberLifetime, ThreadLocalHoldersDeletePooledIteratorsIntoTheirOwnLists) {
  SharedGraph graph;
  shared = &graph;
  std::vector<std::thread> ending;  // the previous round, ending while the next one starts
  for (int round = 0; round < ROUNDS; ++round) {
    std::vector<std::thread> starting;
    for (int t = 0; t < THREADS_PER_ROUND; ++t) starting.emplace_back(queryAndKeep);
    for (std::thread& thread : ending) thread.join();
    ending = std::move(starting);
  }
  for (std::thread& thread : ending) thread.join();
  shared = nullptr;
  EXPECT_EQ(0, wrongResults.load());
  EXPECT_EQ(0u, graph.root->numberOfListeningIterators());
  expectEverySlotFreeOnce<NodeFilter>();
  expectEverySlotFreeOnce<EdgeFilter>();
}

}  // namespace
