// tests/host/StreamCapture.h: reads what the host writes on orl::error() and
// orl::warning() during a test; standard error is restored on destruction.
#ifndef ORLENTA_TESTS_HOST_STREAMCAPTURE_H
#define ORLENTA_TESTS_HOST_STREAMCAPTURE_H

#include <sstream>
#include <string>

#include "host/core/Diagnostics.h"

namespace orl::test {

class StreamCapture {
 public:
  StreamCapture() {
    setErrorStream(&errors);
    setWarningStream(&warnings);
  }
  ~StreamCapture() {
    setErrorStream(nullptr);
    setWarningStream(nullptr);
  }
  StreamCapture(const StreamCapture&) = delete;
  StreamCapture& operator=(const StreamCapture&) = delete;

  std::string errorText() const { return errors.str(); }
  std::string warningText() const { return warnings.str(); }

 private:
  std::ostringstream errors;
  std::ostringstream warnings;
};

}  // namespace orl::test

#endif  // ORLENTA_TESTS_HOST_STREAMCAPTURE_H
