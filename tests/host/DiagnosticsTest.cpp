// tests/host/DiagnosticsTest.cpp: the error and warning streams and their
// redirection.
#include <gtest/gtest.h>

#include <iostream>
#include <sstream>

#include "host/core/Diagnostics.h"

namespace orl {
namespace {

TEST(DiagnosticStreams, StandardErrorUntilRedirected) {
  EXPECT_EQ(&std::cerr, &error());
  EXPECT_EQ(&std::cerr, &warning());
}

TEST(DiagnosticStreams, EachStreamIsRedirectedOnItsOwnAndRestoredByNull) {
  std::ostringstream errors, warnings;
  setErrorStream(&errors);
  error() << "first line" << std::endl;
  EXPECT_EQ(&std::cerr, &warning());
  setWarningStream(&warnings);
  warning() << "second line" << std::endl;
  setErrorStream(nullptr);
  setWarningStream(nullptr);
  EXPECT_EQ("first line\n", errors.str());
  EXPECT_EQ("second line\n", warnings.str());
  EXPECT_EQ(&std::cerr, &error());
  EXPECT_EQ(&std::cerr, &warning());
}

}  // namespace
}  // namespace orl
