// tests/draw/TranslationLog.h: every glTranslatef call the program makes, in order.
//
// TranslationLog.cpp defines glTranslatef itself: it appends the call here and passes it on to
// the GL library's own function. A program linking it with its symbols exported sees the calls
// of the plug-in module it loads, since the module's glTranslatef binds to the program's
// definition first. Calls from every thread land in one log; tests draw on one thread.
#ifndef ORLENTA_TESTS_DRAW_TRANSLATIONLOG_H
#define ORLENTA_TESTS_DRAW_TRANSLATIONLOG_H

#include <ostream>
#include <vector>

namespace orl::testsupport {

struct Translation {
  float x, y, z;
  bool operator==(const Translation& o) const { return x == o.x && y == o.y && z == o.z; }
};

inline std::ostream& operator<<(std::ostream& out, const Translation& t) {
  return out << "glTranslatef(" << t.x << ", " << t.y << ", " << t.z << ")";
}

// The calls since the program started or since the log was last cleared.
std::vector<Translation>& translationLog();

}  // namespace orl::testsupport

#endif  // ORLENTA_TESTS_DRAW_TRANSLATIONLOG_H
