// tests/render-vector/VectorTestSupport.h: the old place of tests/render/vector/VectorTestSupport.h.
//
// RecordGraphTest.cpp still includes the helpers by this path; this file goes once it includes
// "tests/render/vector/VectorTestSupport.h".
#include "tests/render/vector/VectorTestSupport.h"
