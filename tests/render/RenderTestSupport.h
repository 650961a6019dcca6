// tests/render/RenderTestSupport.h: what the render tool's tests share.
//
// TemporaryFolder: a fresh folder under $TMPDIR (or /tmp), removed with everything in it when the
// object goes. runProgram: runs a program with arguments and extra environment, waits for it, and
// returns its exit status and both outputs. fileNames: the names in a folder. Header-only.
#ifndef ORLENTA_TESTS_RENDER_RENDERTESTSUPPORT_H
#define ORLENTA_TESTS_RENDER_RENDERTESTSUPPORT_H

#include <dirent.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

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

struct ProgramRun {
  int status = -1;  // the exit status; 128 + the signal when a signal ended it; -1 when not run
  std::string out;
  std::string err;
};

// Runs program with args (argv[1...]) in workingFolder, with the environment changed by
// environment ("NAME=value" sets NAME, a bare "NAME" unsets it), standard input from /dev/null.
inline ProgramRun runProgram(const std::string& program, const std::vector<std::string>& args,
                             const std::vector<std::string>& environment = {},
                             const std::string& workingFolder = "") {
  TemporaryFolder outputs;
  const std::string outPath = outputs.path() + "/out";
  const std::string errPath = outputs.path() + "/err";
  // "NAME=value" replaces NAME; a bare "NAME" removes it.
  auto nameOf = [](const std::string& entry) { return entry.substr(0, entry.find('=')); };
  std::vector<std::string> env;
  for (char** e = environ; *e != nullptr; ++e) {
    const std::string entry = *e;
    bool replaced = false;
    for (const std::string& change : environment) replaced |= nameOf(entry) == nameOf(change);
    if (!replaced) env.push_back(entry);
  }
  for (const std::string& change : environment)
    if (change.find('=') != std::string::npos) env.push_back(change);
  // A shell does the redirections and the change of folder; every word is quoted for it.
  auto quote = [](const std::string& word) {
    std::string q = "'";
    for (char c : word) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
  };
  std::string command;
  if (!workingFolder.empty()) command += "cd " + quote(workingFolder) + " && ";
  command += "exec " + quote(program);
  for (const std::string& a : args) command += " " + quote(a);
  command += " </dev/null >" + quote(outPath) + " 2>" + quote(errPath);
  std::vector<char*> argv = {const_cast<char*>("/bin/sh"), const_cast<char*>("-c"), command.data(),
                             nullptr};
  std::vector<char*> envp;
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  ProgramRun run;
  pid_t pid = 0;
  if (posix_spawn(&pid, "/bin/sh", nullptr, nullptr, argv.data(), envp.data()) != 0) return run;
  int waitStatus = 0;
  if (waitpid(pid, &waitStatus, 0) != pid) return run;
  run.status = WIFEXITED(waitStatus) ? WEXITSTATUS(waitStatus) : 128 + WTERMSIG(waitStatus);
  run.out = readWholeFile(outPath);
  run.err = readWholeFile(errPath);
  return run;
}

}  // namespace orl::testsupport

#endif  // ORLENTA_TESTS_RENDER_RENDERTESTSUPPORT_H
