// storage/SameOffset.h: a static_assert that a field sits where the declared
// layout puts it.
//
// ORLENTA_SAME_OFFSET(CLASS, DECLARED, FIELD) compares offsetof(CLASS, FIELD)
// with offsetof(DECLARED, FIELD), DECLARED being a plain struct that mirrors
// the declared fields. Use it inside CLASS's scope (a member function), where
// its private fields can be named.
#ifndef ORLENTA_STORAGE_SAMEOFFSET_H
#define ORLENTA_STORAGE_SAMEOFFSET_H

#include <cstddef>

// offsetof on a class with a virtual table: both compilers of the platform
// compute it; the check below only needs them to agree with themselves.
#define ORLENTA_SAME_OFFSET(CLASS, DECLARED, FIELD)                              \
  _Pragma("GCC diagnostic push")                                                 \
      _Pragma("GCC diagnostic ignored \"-Winvalid-offsetof\"") static_assert(    \
          offsetof(CLASS, FIELD) == offsetof(DECLARED, FIELD), #FIELD " moved"); \
  _Pragma("GCC diagnostic pop")

#endif  // ORLENTA_STORAGE_SAMEOFFSET_H
