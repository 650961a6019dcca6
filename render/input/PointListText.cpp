// render/input/PointListText.cpp: bodies of PointListText.h.
#include "render/input/PointListText.h"

#include <string>

#include "format/SerializableType.h"
#include "host/core/PointType.h"

namespace orl::render {

namespace {

using PointListForm = SerializableVectorType<Coord, PointType, 1>;

// text with ",0" put before the ")" of every point (a parenthesis inside the list's own) that
// holds exactly one comma; false when no point does, so there is nothing to read again.
bool withThirdComponents(std::string_view text, std::string& widened) {
  widened.clear();
  widened.reserve(text.size() + text.size() / 4);
  int depth = 0;
  int commas = 0;
  bool changed = false;
  for (char c : text) {
    if (c == '(' && ++depth == 2) commas = 0;
    if (c == ',' && depth == 2) ++commas;
    if (c == ')') {
      if (depth == 2 && commas == 1) {
        widened += ",0";
        changed = true;
      }
      --depth;
    }
    widened += c;
  }
  return changed;
}

}  // namespace

bool parsePointList(std::string_view text, std::vector<Coord>& points) {
  std::vector<Coord> read;
  if (PointListForm::fromString(read, std::string(text))) {
    points = std::move(read);
    return true;
  }
  std::string widened;
  read.clear();
  if (!withThirdComponents(text, widened) || !PointListForm::fromString(read, widened))
    return false;
  points = std::move(read);
  return true;
}

}  // namespace orl::render
