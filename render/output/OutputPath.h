// render/output/OutputPath.h: a picture's file checked against the files its drawing reads.
//
// Writing the picture over the GraphML file it is drawn from, or over one of its textures,
// would destroy an input without a word: a name that leads to one of them (the same device and
// inode, so also through a symbolic or hard link) is refused before anything is drawn.
// Bodies: OutputPath.cpp
#ifndef ORLENTA_RENDER_OUTPUT_OUTPUTPATH_H
#define ORLENTA_RENDER_OUTPUT_OUTPUTPATH_H

#include <string>
#include <vector>

namespace orl::render {

// A file the drawing reads, and what it is to the drawing ("the GraphML file being drawn").
struct InputFile {
  std::string path;
  std::string role;
};

// False, with error "cannot write <kind> file 'output': it is 'path', role; expected another
// file" (kind: "PNG", "SVG", "PDF"), when output names the same file as one of inputs. An output
// or input that does not exist (yet) matches nothing.
bool checkOutputIsNoInput(const std::string& output, const std::string& kind,
                          const std::vector<InputFile>& inputs, std::string& error);

}  // namespace orl::render

#endif  // ORLENTA_RENDER_OUTPUT_OUTPUTPATH_H
