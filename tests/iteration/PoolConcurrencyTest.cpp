// tests/iteration/PoolConcurrencyTest.cpp: many threads creating and deleting
// pooled objects at once, some deleted by another thread than their maker.
// Built into the ThreadSanitizer run too (label tsan).
#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include "host/core/Graph.h"
#include "iteration/BasicIterators.h"
#include "tests/iteration/IterationFixtures.h"
#include "tests/support/ElementKinds.h"
#include "types/Vector.h"

namespace {

using orl::Coord;
using orl::edge;
using orl::node;
using PointList = std::vector<Coord>;

constexpr int THREADS = 8;
constexpr int ROUNDS = 400;

// Hands objects from one thread to the next, which deletes them.
template <typename T>
class HandOff {
 public:
  void put(T* item) {
    {
      std::lock_guard<std::mutex> guard(lock);
      items.push_back(item);
    }
    ready.notify_one();
  }
  // Null once every producer is done and nothing is left.
  T* take() {
    std::unique_lock<std::mutex> guard(lock);
    ready.wait(guard, [&] { return !items.empty() || producersDone; });
    if (items.empty()) return nullptr;
    T* item = items.front();
    items.pop_front();
    return item;
  }
  void finish() {
    {
      std::lock_guard<std::mutex> guard(lock);
      producersDone = true;
    }
    ready.notify_all();
  }

 private:
  std::mutex lock;
  std::condition_variable ready;
  std::deque<T*> items;
  bool producersDone = false;
};

// Every slot of every chunk of a pool is on exactly one free list once no
// object is alive: none lost, none handed out twice.
template <typename Pooled>
void expectEverySlotFreeOnce() {
  auto& pool = orl::MemoryPool<Pooled>::_memoryChunkManager;
  std::set<const void*> slots;  // every slot of every chunk
  size_t chunkCount = 0;
  for (unsigned int t = 0; t < orl::POOL_THREAD_SLOTS; ++t) {
    for (const void* chunk : pool.chunks(t)) {
      ++chunkCount;
      for (unsigned int k = 0; k < orl::POOL_CHUNK_OBJECTS; ++k)
        slots.insert(static_cast<const char*>(chunk) + k * sizeof(Pooled));
    }
  }
  ASSERT_EQ(chunkCount * orl::POOL_CHUNK_OBJECTS, slots.size());
  std::set<const void*> onLists;
  size_t entries = 0;
  for (unsigned int t = 0; t < orl::POOL_THREAD_SLOTS; ++t) {
    for (const void* slot : pool.freeSlots(t)) {
      ++entries;
      EXPECT_EQ(1u, slots.count(slot)) << "thread " << t << " holds a slot of no chunk";
      EXPECT_TRUE(onLists.insert(slot).second) << "slot listed twice, last by thread " << t;
    }
  }
  EXPECT_EQ(slots.size(), entries);
}

// A pooled object that notices when two live objects share a slot.
struct Stamped : orl::MemoryPool<Stamped> {
  explicit Stamped(unsigned long stamp) : stamp(stamp), check(~stamp) {}
  bool intact(unsigned long expected) const { return stamp == expected && check == ~expected; }
  unsigned long stamp;
  unsigned long check;
  char payload[48] = {};
};

TEST(PoolConcurrency, ThreadsShareNoSlotAndLoseNone) {
  HandOff<Stamped> handOff[THREADS];
  std::vector<std::thread> threads;
  std::atomic<int> damaged{0};
  for (int t = 0; t < THREADS; ++t) {
    threads.emplace_back([&, t] {
      std::vector<Stamped*> live;
      for (int round = 0; round < ROUNDS; ++round) {
        const unsigned long stamp = static_cast<unsigned long>(t) * 1000000ul + round;
        Stamped* s = new Stamped(stamp);
        if (round % 3 == 0) {
          handOff[(t + 1) % THREADS].put(s);  // the next thread deletes it
        } else {
          live.push_back(s);
        }
        if (live.size() > 25) {  // more than a chunk alive at times
          for (Stamped* own : live) {
            if (!own->intact(own->stamp)) ++damaged;
            delete own;
          }
          live.clear();
        }
      }
      for (Stamped* own : live) delete own;
    });
  }
  std::vector<std::thread> deleters;
  for (int t = 0; t < THREADS; ++t) {
    deleters.emplace_back([&, t] {
      while (Stamped* s = handOff[t].take()) {
        if (!s->intact(s->stamp)) ++damaged;
        delete s;
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  for (HandOff<Stamped>& h : handOff) h.finish();
  for (std::thread& thread : deleters) thread.join();
  EXPECT_EQ(0, damaged.load());
  expectEverySlotFreeOnce<Stamped>();
}

// A graph of twelve nodes and twelve edges; every third element holds the
// point list that the threads look for.
class FilteredIteratorsOnManyThreads : public ::testing::Test {
 protected:
  FilteredIteratorsOnManyThreads() : graph(orl::newGraph()) {
    orl_test::EdgeKind::fill(graph.get(), 12);
    for (unsigned int id = 0; id < 12; id += 3) {
      nodeValues.set(id, wanted);
      edgeValues.set(id, wanted);
    }
  }
  const PointList wanted{Coord(1.f, 2.f, 3.f), Coord(4.f, 5.f, 6.f)};
  std::unique_ptr<orl::Graph> graph;
  orl::MutableContainer<PointList> nodeValues;
  orl::MutableContainer<PointList> edgeValues;
};

TEST_F(FilteredIteratorsOnManyThreads, CreateWalkAndDeleteAtOnce) {
  using NodeIt = orl::SGraphNodeIterator<PointList>;
  using EdgeIt = orl::SGraphEdgeIterator<PointList>;
  const std::vector<node> nodesWanted = orl_test::elements<node>({0, 3, 6, 9});
  const std::vector<edge> edgesWanted = orl_test::elements<edge>({0, 3, 6, 9});
  HandOff<orl::Iterator<node>> handOff[THREADS];
  std::atomic<int> wrong{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < THREADS; ++t) {
    threads.emplace_back([&, t] {
      std::vector<orl::Iterator<edge>*> edgeIterators;
      for (int round = 0; round < ROUNDS; ++round) {
        orl::Iterator<node>* nodes = new NodeIt(graph.get(), nodeValues, wanted);
        if (orl_test::drain(*nodes) != nodesWanted) ++wrong;
        if (round % 4 == 0) {
          handOff[(t + 1) % THREADS].put(nodes);
        } else {
          delete nodes;
        }
        edgeIterators.push_back(new EdgeIt(graph.get(), edgeValues, wanted));
        if (edgeIterators.size() == 22) {
          for (orl::Iterator<edge>* edges : edgeIterators) {
            if (orl_test::drain(*edges) != edgesWanted) ++wrong;
            delete edges;
          }
          edgeIterators.clear();
        }
      }
      for (orl::Iterator<edge>* edges : edgeIterators) delete edges;
    });
  }
  std::vector<std::thread> deleters;
  for (int t = 0; t < THREADS; ++t) {
    deleters.emplace_back([&, t] {
      while (orl::Iterator<node>* nodes = handOff[t].take()) delete nodes;
    });
  }
  for (std::thread& thread : threads) thread.join();
  for (auto& h : handOff) h.finish();
  for (std::thread& thread : deleters) thread.join();
  EXPECT_EQ(0, wrong.load());
  EXPECT_EQ(0u, graph->numberOfListeningIterators());
  expectEverySlotFreeOnce<NodeIt>();
  expectEverySlotFreeOnce<EdgeIt>();
}

}  // namespace
