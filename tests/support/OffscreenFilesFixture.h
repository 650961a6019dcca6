// tests/support/OffscreenFilesFixture.h: an offscreen drawing test that keeps its warnings and
// removes its files.
//
// OffscreenFilesFixture is OffscreenFixture with the host's warnings captured in `warnings` for
// the life of the fixture, and every path the test adds to `files` removed after it (and the
// process's decoded textures forgotten). Header-only.
#ifndef ORLENTA_TESTS_SUPPORT_OFFSCREENFILESFIXTURE_H
#define ORLENTA_TESTS_SUPPORT_OFFSCREENFILESFIXTURE_H

#include <cstdio>
#include <string>
#include <vector>

#include "host/gl/TextureCache.h"
#include "tests/support/CapturedStream.h"
#include "tests/support/OffscreenFixture.h"

namespace orl::testsupport {

class OffscreenFilesFixture : public OffscreenFixture {
 protected:
  void TearDown() override {
    for (const std::string& path : files) std::remove(path.c_str());
    // The process keeps decoded textures by file name; the next test may reuse a name.
    TextureCache::forgetDecodedTextures();
  }

  CapturedStream warnings{CapturedStream::WARNINGS};
  std::vector<std::string> files;
};

}  // namespace orl::testsupport

#endif  // ORLENTA_TESTS_SUPPORT_OFFSCREENFILESFIXTURE_H
