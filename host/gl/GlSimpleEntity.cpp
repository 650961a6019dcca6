// host/gl/GlSimpleEntity.cpp: the entity base's destructor, which anchors its type information
// in the rendering library.
#include "host/gl/GlSimpleEntity.h"

namespace orl {

GlSimpleEntity::~GlSimpleEntity() {}

}  // namespace orl
