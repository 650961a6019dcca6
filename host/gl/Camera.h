// host/gl/Camera.h: the view a scene is drawn in, an orthographic window onto the x/y plane.
//
// A Camera is the rectangle of the plane, from (left, bottom) to (right, top), that fills the
// viewport; y grows upwards. initGl() loads it into the current GL context. Drawing code that
// is handed a null camera draws in whatever view its caller set up. Plain value, owns nothing.
// Bodies: Camera.cpp
#ifndef ORLENTA_HOST_GL_CAMERA_H
#define ORLENTA_HOST_GL_CAMERA_H

namespace orl {

class Camera {
 public:
  // Everything from z = -DEPTH to z = DEPTH is in view; there is no depth test.
  static constexpr double DEPTH = 1.0e6;

  // The view from (-1, -1) to (1, 1).
  Camera() = default;
  Camera(double left, double right, double bottom, double top);

  void setView(double left, double right, double bottom, double top);
  double left() const { return viewLeft; }
  double right() const { return viewRight; }
  double bottom() const { return viewBottom; }
  double top() const { return viewTop; }

  // Sets GL_PROJECTION to the orthographic projection of the view and GL_MODELVIEW to the
  // identity, and leaves GL_MODELVIEW as the matrix mode. Restores nothing.
  void initGl() const;

 private:
  double viewLeft = -1;
  double viewRight = 1;
  double viewBottom = -1;
  double viewTop = 1;
};

}  // namespace orl

#endif  // ORLENTA_HOST_GL_CAMERA_H
