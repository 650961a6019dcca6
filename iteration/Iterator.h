// iteration/Iterator.h: the polymorphic iterator interface of the framework.
//
// next() may be called only while hasNext() is true. Iterators returned by
// operations belong to the caller, who deletes them through the virtual
// destructor.
#ifndef ORLENTA_ITERATION_ITERATOR_H
#define ORLENTA_ITERATION_ITERATOR_H

namespace orl {

template <typename T>
struct Iterator {
  virtual ~Iterator() {}
  virtual T next() = 0;
  virtual bool hasNext() = 0;
};

}  // namespace orl

#endif  // ORLENTA_ITERATION_ITERATOR_H
