// apps/orlenta-render/SampleGraph.cpp: bodies of SampleGraph.h.
#include "apps/orlenta-render/SampleGraph.h"

#include <unistd.h>

#include <climits>

namespace orl::render {

namespace {

// The folder of the running executable, with a final "/"; empty when it cannot be told.
std::string executableFolder() {
  char path[PATH_MAX];
  const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
  if (length <= 0) return "";
  const std::string executable(path, static_cast<size_t>(length));
  return executable.substr(0, executable.rfind('/') + 1);
}

}  // namespace

std::string sampleGraphPath() {
  const std::string folder = executableFolder();
  if (!folder.empty()) {
    const std::string installed =
        folder + ORLENTA_RENDER_SAMPLE_BESIDE_TOOL + "/" + SAMPLE_GRAPH_FILE;
    if (access(installed.c_str(), R_OK) == 0) return installed;
  }
  return std::string(ORLENTA_RENDER_SOURCE_SAMPLE_DIR) + "/" + SAMPLE_GRAPH_FILE;
}

}  // namespace orl::render
