// tests/draw/TranslationLog.cpp: glTranslatef logged, then handed to the GL library.
#include "tests/draw/TranslationLog.h"

#include <GL/gl.h>
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>

namespace orl::testsupport {

std::vector<Translation>& translationLog() {
  static std::vector<Translation> log;
  return log;
}

}  // namespace orl::testsupport

namespace {

using TranslateFunction = void (*)(GLfloat, GLfloat, GLfloat);

// The GL library's glTranslatef: the next definition after this program's own.
TranslateFunction libraryTranslate() {
  static const TranslateFunction next =
      reinterpret_cast<TranslateFunction>(dlsym(RTLD_NEXT, "glTranslatef"));
  if (next == nullptr) {
    const char* why = dlerror();
    std::fprintf(stderr, "glTranslatef not found after this program's own: %s\n",
                 why != nullptr ? why : "no library defines it");
    std::abort();
  }
  return next;
}

}  // namespace

extern "C" void GLAPIENTRY glTranslatef(GLfloat x, GLfloat y, GLfloat z) {
  orl::testsupport::translationLog().push_back({x, y, z});
  libraryTranslate()(x, y, z);
}
