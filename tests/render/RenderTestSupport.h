// tests/render/RenderTestSupport.h: what the render tool's tests share.
//
// TemporaryFolder: a fresh folder under $TMPDIR (or /tmp), removed with everything in it when the
// object goes. readWholeFile: a file's bytes. fileNames: the names in a folder. (Programs are run
// with tests/support/RunProgram.h.) Header-only.
#ifndef ORLENTA_TESTS_RENDER_RENDERTESTSUPPORT_H
#define ORLENTA_TESTS_RENDER_RENDERTESTSUPPORT_H

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

namespace orl::testsupport {

inline std::string readWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

inline void removeTree(const std::string& path) {
  struct stat status;
  if (lstat(path.c_str(), &status) != 0) return;
  if (S_ISDIR(status.st_mode)) {
    if (DIR* folder = opendir(path.c_str())) {
      while (dirent* entry = readdir(folder)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..") removeTree(path + "/" + name);
      }
      closedir(folder);
    }
    chmod(path.c_str(), 0700);
    rmdir(path.c_str());
  } else {
    unlink(path.c_str());
  }
}

class TemporaryFolder {
 public:
  TemporaryFolder() {
    const char* base = std::getenv("TMPDIR");
    std::string pattern =
        std::string(base != nullptr && *base ? base : "/tmp") + "/orlenta-render-test.XXXXXX";
    // A folder that cannot be made stays empty: every use of it then fails in the test itself.
    if (mkdtemp(pattern.data()) != nullptr) folder = pattern;
  }
  ~TemporaryFolder() {
    if (!folder.empty()) removeTree(folder);
  }
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;

  const std::string& path() const { return folder; }

 private:
  std::string folder;
};

// The names in folder, "." and ".." left out.
inline std::set<std::string> fileNames(const std::string& folder) {
  std::set<std::string> names;
  if (DIR* d = opendir(folder.c_str())) {
    while (dirent* entry = readdir(d)) {
      const std::string name = entry->d_name;
      if (name != "." && name != "..") names.insert(name);
    }
    closedir(d);
  }
  return names;
}

}  // namespace orl::testsupport

#endif  // ORLENTA_TESTS_RENDER_RENDERTESTSUPPORT_H
