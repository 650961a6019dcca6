// storage/UnexpectedState.h: the internal-error line for an impossible storage form.
//
// A container whose form is neither Dense nor Sparse writes the signature of
// the operation that found it, immediately followed by a fixed text, on the
// host's error stream, and the operation then continues with a harmless
// fallback. The line is part of the framework's contract and kept exactly.
#ifndef ORLENTA_STORAGE_UNEXPECTEDSTATE_H
#define ORLENTA_STORAGE_UNEXPECTEDSTATE_H

#include <ostream>

#include "host/core/Diagnostics.h"

namespace orl {

// function is the operation's __PRETTY_FUNCTION__. Kept out of line and
// marked cold so that the stream code stays off the callers' hot paths.
[[gnu::cold, gnu::noinline]] inline void reportUnexpectedState(const char* function) {
  error() << function << "unexpected state value (serious bug)" << std::endl;
}

}  // namespace orl

#endif  // ORLENTA_STORAGE_UNEXPECTEDSTATE_H
