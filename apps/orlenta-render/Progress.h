// apps/orlenta-render/Progress.h: "drawing nodes: 4200/10000" on a terminal, for big graphs.
//
// A Progress that is shown rewrites one status line ("\r" then the text) each time another
// hundredth of the work is done, and ends it with a line feed in finish(). One that is not shown
// writes nothing at all. showProgress() decides for the tool: standard error is a terminal and
// the graph has at least PROGRESS_MIN_ELEMENTS elements. Owns nothing; the stream must outlive it.
// Bodies: Progress.cpp
#ifndef ORLENTA_APPS_RENDER_PROGRESS_H
#define ORLENTA_APPS_RENDER_PROGRESS_H

#include <cstddef>
#include <ostream>
#include <string>

namespace orl::render {

inline constexpr size_t PROGRESS_MIN_ELEMENTS = 2000;

// True when standard error is a terminal and elements is at least PROGRESS_MIN_ELEMENTS.
bool showProgress(size_t elements);

class Progress {
 public:
  // what: the work, as the line names it ("drawing nodes"); total: how many steps it has.
  Progress(std::ostream& out, bool shown, std::string what, size_t total);

  // done steps of the total are finished (done never goes back).
  void advance(size_t done);
  // Writes the last count and ends the line, once; nothing when nothing was written.
  void finish();

 private:
  void write(size_t done);

  std::ostream& out;
  const bool shown;
  const std::string what;
  const size_t total;
  size_t nextShown = 0;  // the next count that gets a line written
  bool started = false;
  bool finished = false;
};

}  // namespace orl::render

#endif  // ORLENTA_APPS_RENDER_PROGRESS_H
