// apps/orlenta-render/SceneLoading.cpp: bodies of SceneLoading.h.
#include "apps/orlenta-render/SceneLoading.h"

#include <utility>

#include "apps/orlenta-render/GraphmlReader.h"

namespace orl::render {

// Reads the file and builds the scene on a thread the constructor starts; worker is the last
// member, so the others are initialised before load runs.
SceneLoading::SceneLoading(const std::string& path) : worker(&SceneLoading::load, this, path) {}

SceneLoading::~SceneLoading() {
  if (worker.joinable()) worker.join();
}

void SceneLoading::load(const std::string& path) {
  GraphmlDocument document;
  ok = readGraphmlFile(path, document, failure) &&
       buildScene(document, folderOf(path), loaded, failure);
}

bool SceneLoading::wait(Scene& scene, std::string& error) {
  // Joining first makes the thread's writes visible here.
  if (worker.joinable()) worker.join();
  if (!ok) {
    error = failure;
    return false;
  }
  scene = std::move(loaded);
  return true;
}

}  // namespace orl::render
