// host/core/Diagnostics.h: the host's error and warning streams.
//
// Both write to standard error until redirected. Redirection is meant for
// tests and embedding programs; the stream given must outlive its use, and
// nullptr restores standard error.
#ifndef ORLENTA_HOST_CORE_DIAGNOSTICS_H
#define ORLENTA_HOST_CORE_DIAGNOSTICS_H

#include <ostream>

namespace orl {

std::ostream& error();
std::ostream& warning();

void setErrorStream(std::ostream* stream);
void setWarningStream(std::ostream* stream);

}  // namespace orl

#endif  // ORLENTA_HOST_CORE_DIAGNOSTICS_H
