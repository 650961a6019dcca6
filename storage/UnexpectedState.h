// storage/UnexpectedState.h: the internal-error line for an impossible storage form.
//
// A container whose form is neither Dense nor Sparse writes the signature of
// the operation that found it, immediately followed by a fixed text, on the
// host's error stream, and the operation then continues with a harmless
// fallback. The line is part of the framework's contract and kept exactly.
#ifndef ORLENTA_STORAGE_UNEXPECTEDSTATE_H
#define ORLENTA_STORAGE_UNEXPECTEDSTATE_H

#include <cstring>
#include <ostream>

#include "host/core/Diagnostics.h"

namespace orl {

// Writes signature (a pattern of storage/ContainerSignatures.h, '@' standing
// for the value type, written by writeTypeName), the fixed text and an end
// of line. Out of line and cold, so that the callers' fast paths stay short.
// Being handed no field of the container does not let a caller's loop keep
// the container's fields in registers: the compiler must assume that a call
// which writes a stream may write any memory the container is reachable
// from, so a loop over get() reloads the fields on every read
// (bench/ContainerBench measures what that costs).
[[gnu::cold, gnu::noinline]] inline void reportUnexpectedState(
    const char* signature, void (*writeTypeName)(std::ostream&)) {
  std::ostream& out = error();
  for (const char* rest = signature; *rest != '\0';) {
    const char* mark = std::strchr(rest, '@');
    if (mark == nullptr) {
      out << rest;
      break;
    }
    out.write(rest, mark - rest);
    writeTypeName(out);
    rest = mark + 1;
  }
  out << "unexpected state value (serious bug)" << std::endl;
}

}  // namespace orl

#endif  // ORLENTA_STORAGE_UNEXPECTEDSTATE_H
