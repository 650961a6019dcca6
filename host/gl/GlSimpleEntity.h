// host/gl/GlSimpleEntity.h: the base of everything the host can draw on its own.
//
// An entity draws itself into the current GL context with draw(lod, camera): lod is the level
// of detail the caller asks for, camera the view it draws in (null: the caller has set the view
// up). Entities are owned by whoever made them and deleted through the virtual destructor.
// Bodies: GlSimpleEntity.cpp
#ifndef ORLENTA_HOST_GL_GLSIMPLEENTITY_H
#define ORLENTA_HOST_GL_GLSIMPLEENTITY_H

namespace orl {

class Camera;

class GlSimpleEntity {
 public:
  GlSimpleEntity() = default;
  GlSimpleEntity(const GlSimpleEntity&) = default;
  GlSimpleEntity& operator=(const GlSimpleEntity&) = default;
  virtual ~GlSimpleEntity();

  virtual void draw(float lod, Camera* camera) = 0;
};

}  // namespace orl

#endif  // ORLENTA_HOST_GL_GLSIMPLEENTITY_H
