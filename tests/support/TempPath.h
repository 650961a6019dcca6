// tests/support/TempPath.h: file names in the test temporary folder, one set per process.
//
// CTest runs every test case in a process of its own and runs many at once, in one or several
// build trees, all sharing one temporary folder: a fixed file name there would let one test
// remove or rewrite the file another one is reading. tempPath(stem) adds the process id, so
// only the test that made a file sees it. The caller removes its files. Header-only.
#ifndef ORLENTA_TESTS_SUPPORT_TEMPPATH_H
#define ORLENTA_TESTS_SUPPORT_TEMPPATH_H

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

namespace orl::testsupport {

// TempDir + stem + "_" + process id + extension.
inline std::string tempPath(const std::string& stem, const std::string& extension = ".png") {
  return ::testing::TempDir() + stem + "_" + std::to_string(getpid()) + extension;
}

}  // namespace orl::testsupport

#endif  // ORLENTA_TESTS_SUPPORT_TEMPPATH_H
