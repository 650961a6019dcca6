// host/gl/Camera.cpp: the orthographic view loaded into GL.
#include "host/gl/Camera.h"

#include <GL/gl.h>

namespace orl {

Camera::Camera(double left, double right, double bottom, double top) {
  setView(left, right, bottom, top);
}

void Camera::setView(double left, double right, double bottom, double top) {
  viewLeft = left;
  viewRight = right;
  viewBottom = bottom;
  viewTop = top;
}

void Camera::initGl() const {
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(viewLeft, viewRight, viewBottom, viewTop, -DEPTH, DEPTH);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
}

}  // namespace orl
