// host/core/Diagnostics.cpp: the redirectable error and warning streams.
#include "host/core/Diagnostics.h"

#include <iostream>

namespace orl {
namespace {
std::ostream* errorTarget = nullptr;    // null: standard error
std::ostream* warningTarget = nullptr;  // null: standard error
}  // namespace

std::ostream& error() { return errorTarget != nullptr ? *errorTarget : std::cerr; }
std::ostream& warning() { return warningTarget != nullptr ? *warningTarget : std::cerr; }

void setErrorStream(std::ostream* stream) { errorTarget = stream; }
void setWarningStream(std::ostream* stream) { warningTarget = stream; }

}  // namespace orl
