// tests/iteration/IterationFixtures.h: helpers shared by the iteration suites.
//
// ListSource is an element iterator over a fixed list that counts its reads
// and its destruction; elements() and drain() build and empty element lists.
// The counting graph and the node/edge kinds live in tests/support/.
#ifndef ORLENTA_TESTS_ITERATION_ITERATIONFIXTURES_H
#define ORLENTA_TESTS_ITERATION_ITERATIONFIXTURES_H

#include <cstddef>
#include <initializer_list>
#include <utility>
#include <vector>

#include "iteration/Iterator.h"
#include "types/Edge.h"
#include "types/Node.h"

namespace orl_test {

// An iterator over a fixed list of elements (or plain ids) that counts how
// often it is read and when it is destroyed.
template <typename T>
class ListSource : public orl::Iterator<T> {
 public:
  ListSource(std::vector<T> items, int* destructions)
      : items(std::move(items)), destructions(destructions) {}
  ~ListSource() override { ++*destructions; }
  T next() override {
    ++nextCalls;
    return items[position++];
  }
  bool hasNext() override {
    ++hasNextCalls;
    return position < items.size();
  }

  int nextCalls = 0;
  int hasNextCalls = 0;

 private:
  std::vector<T> items;
  size_t position = 0;
  int* destructions;  // not owned
};

// The elements with these ids.
template <typename T>
std::vector<T> elements(std::initializer_list<unsigned int> ids) {
  std::vector<T> out;
  for (unsigned int id : ids) out.push_back(T(id));
  return out;
}

// Everything an iterator yields, in order.
template <typename T>
std::vector<T> drain(orl::Iterator<T>& it) {
  std::vector<T> out;
  while (it.hasNext()) out.push_back(it.next());
  return out;
}

}  // namespace orl_test

#endif  // ORLENTA_TESTS_ITERATION_ITERATIONFIXTURES_H
