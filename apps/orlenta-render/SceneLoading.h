// apps/orlenta-render/SceneLoading.h: the GraphML file read and made into a scene, on a thread.
//
// Reading a large file and setting its values on the graph's properties takes about as long as
// opening the offscreen GL context, and neither needs the other: SceneLoading starts the first on
// a thread of its own so the caller can do the second meanwhile. The scene is handed over in
// wait(); until then the caller must not touch it. Owns the thread, which the destructor joins.
// Bodies: SceneLoading.cpp
#ifndef ORLENTA_APPS_RENDER_SCENELOADING_H
#define ORLENTA_APPS_RENDER_SCENELOADING_H

#include <string>
#include <thread>

#include "apps/orlenta-render/Scene.h"

namespace orl::render {

class SceneLoading {
 public:
  // Starts reading the GraphML file at path (textures relative to its folder).
  explicit SceneLoading(const std::string& path);
  ~SceneLoading();
  SceneLoading(const SceneLoading&) = delete;
  SceneLoading& operator=(const SceneLoading&) = delete;

  // Waits for the work: true with scene taking over the result, else false with error saying
  // what readGraphmlFile or buildScene said. Call once.
  bool wait(Scene& scene, std::string& error);

 private:
  void load(const std::string& path);

  // Written by the thread only, read after it is joined.
  Scene loaded;
  bool ok = false;
  std::string failure;
  std::thread worker;
};

}  // namespace orl::render

#endif  // ORLENTA_APPS_RENDER_SCENELOADING_H
