// render/output/OutputPath.cpp: bodies of OutputPath.h.
#include "render/output/OutputPath.h"

#include <sys/stat.h>

namespace orl::render {

bool checkOutputIsNoInput(const std::string& output, const std::string& kind,
                          const std::vector<InputFile>& inputs, std::string& error) {
  struct stat target;
  if (stat(output.c_str(), &target) != 0) return true;  // a new file replaces nothing
  for (const InputFile& input : inputs) {
    struct stat read;
    if (stat(input.path.c_str(), &read) != 0) continue;
    if (read.st_dev != target.st_dev || read.st_ino != target.st_ino) continue;
    error = "cannot write " + kind + " file '" + output + "': it is '" + input.path + "', " +
            input.role + "; expected another file";
    return false;
  }
  return true;
}

}  // namespace orl::render
