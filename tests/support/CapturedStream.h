// tests/support/CapturedStream.h: the host's error or warning stream, redirected for one test.
//
// CapturedStream points orl::error() (or orl::warning()) at a string stream of
// its own for as long as it lives and gives standard error back in its
// destructor, so a test can assert a diagnostic line character for character:
//   CapturedStream errors(CapturedStream::ERRORS);
//   ... ;
//   EXPECT_EQ(errors.text(), "...\n");
// Only one capture of each stream at a time. Header-only.
#ifndef ORLENTA_TESTS_SUPPORT_CAPTUREDSTREAM_H
#define ORLENTA_TESTS_SUPPORT_CAPTUREDSTREAM_H

#include <sstream>
#include <string>

#include "host/core/Diagnostics.h"

namespace orl::testsupport {

class CapturedStream {
 public:
  enum Which { ERRORS, WARNINGS };

  explicit CapturedStream(Which which) : which(which) { redirect(&captured); }
  ~CapturedStream() { redirect(nullptr); }
  CapturedStream(const CapturedStream&) = delete;
  CapturedStream& operator=(const CapturedStream&) = delete;

  // Everything written since the capture began (or since clear()).
  std::string text() const { return captured.str(); }
  void clear() { captured.str(std::string()); }

 private:
  void redirect(std::ostream* stream) {
    if (which == ERRORS)
      setErrorStream(stream);
    else
      setWarningStream(stream);
  }

  const Which which;
  std::ostringstream captured;
};

}  // namespace orl::testsupport

#endif  // ORLENTA_TESTS_SUPPORT_CAPTUREDSTREAM_H
