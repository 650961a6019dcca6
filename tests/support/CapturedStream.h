// tests/support/CapturedStream.h: one output stream redirected for one test, the only capture
// the suites use.
//
// CapturedStream points the host's orl::error() or orl::warning(), or the standard std::cout or
// std::cerr, at a string buffer of its own for as long as it lives, and gives the stream back in
// its destructor, so a test can assert a whole diagnostic line character for character:
//   CapturedStream errors(CapturedStream::ERRORS);
//   ... ;
//   EXPECT_EQ(errors.text(), "...\n");
// flushes() counts the flushes of the stream (std::endl, std::flush), for a line that must reach
// its reader before the program goes on. A test that needs two streams makes two captures;
// captures of one stream nest, each giving back the stream it found (a fixture's capture goes on
// after a test's own inside it ends). Not copyable. Header-only.
#ifndef ORLENTA_TESTS_SUPPORT_CAPTUREDSTREAM_H
#define ORLENTA_TESTS_SUPPORT_CAPTUREDSTREAM_H

#include <iostream>
#include <ostream>
#include <sstream>
#include <streambuf>
#include <string>

#include "host/core/Diagnostics.h"

namespace orl::testsupport {

class CapturedStream {
 public:
  // ERRORS and WARNINGS are the host's orl::error() and orl::warning() (set with
  // setErrorStream and setWarningStream); STANDARD_OUTPUT and STANDARD_ERROR are std::cout and
  // std::cerr themselves, their buffers swapped, for code that writes to them directly.
  enum Which { ERRORS, WARNINGS, STANDARD_OUTPUT, STANDARD_ERROR };

  explicit CapturedStream(Which which) : which(which), stream(&buffer) { redirect(); }
  ~CapturedStream() { giveBack(); }
  CapturedStream(const CapturedStream&) = delete;
  CapturedStream& operator=(const CapturedStream&) = delete;

  // Everything written since the capture began (or since clear()).
  std::string text() const { return buffer.str(); }
  // Forgets the text; the count of flushes goes on.
  void clear() { buffer.str(std::string()); }
  // How often the stream was flushed since the capture began.
  int flushes() const { return buffer.flushes; }

 private:
  // A string buffer that also counts how often it was flushed.
  class CountingBuffer : public std::stringbuf {
   public:
    int flushes = 0;

   protected:
    int sync() override {
      ++flushes;
      return std::stringbuf::sync();
    }
  };

  void redirect() {
    if (which == ERRORS) {
      foundStream = &error();
      setErrorStream(&stream);
    } else if (which == WARNINGS) {
      foundStream = &warning();
      setWarningStream(&stream);
    } else {
      foundBuffer = standardStream().rdbuf(&buffer);
    }
  }
  void giveBack() {
    // The host's streams: null stands for standard error, as before any redirection.
    std::ostream* const found = foundStream == &std::cerr ? nullptr : foundStream;
    if (which == ERRORS)
      setErrorStream(found);
    else if (which == WARNINGS)
      setWarningStream(found);
    else
      standardStream().rdbuf(foundBuffer);
  }
  std::ostream& standardStream() const { return which == STANDARD_OUTPUT ? std::cout : std::cerr; }

  const Which which;
  CountingBuffer buffer;
  // What orl::error() or orl::warning() write to; over buffer, not owning it.
  std::ostream stream;
  // What the capture found and gives back in its destructor, neither owned: for ERRORS and
  // WARNINGS the host's stream (std::cerr when none was set), for STANDARD_OUTPUT and
  // STANDARD_ERROR the standard stream's buffer; the other one stays null.
  std::ostream* foundStream = nullptr;
  std::streambuf* foundBuffer = nullptr;
};

}  // namespace orl::testsupport

#endif  // ORLENTA_TESTS_SUPPORT_CAPTUREDSTREAM_H
