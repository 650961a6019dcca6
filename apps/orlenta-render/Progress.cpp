// apps/orlenta-render/Progress.cpp: bodies of Progress.h.
#include "apps/orlenta-render/Progress.h"

#include <unistd.h>

#include <utility>

namespace orl::render {

bool showProgress(size_t elements) {
  return elements >= PROGRESS_MIN_ELEMENTS && isatty(STDERR_FILENO) == 1;
}

Progress::Progress(std::ostream& out, bool shown, std::string what, size_t total)
    : out(out), shown(shown), what(std::move(what)), total(total) {}

void Progress::advance(size_t done) {
  // nextShown starts at 0, so advance(0) already writes a line.
  if (!shown || finished || done < nextShown) return;
  write(done);
  // At least 1, as a total below 100 would otherwise make the remainder below divide by zero.
  const size_t step = total / 100 > 0 ? total / 100 : 1;
  // Rounds up to the next multiple of step: with total 4200, step is 42 and done 100 gives 100 -
  // 16 + 42 = 126.
  nextShown = done - done % step + step;
}

void Progress::finish() {
  if (!shown || finished) return;
  finished = true;
  if (!started) return;
  write(total);
  out << '\n' << std::flush;
}

void Progress::write(size_t done) {
  started = true;
  out << '\r' << what << ": " << done << '/' << total << std::flush;
}

}  // namespace orl::render
