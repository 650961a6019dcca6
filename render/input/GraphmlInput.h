// render/input/GraphmlInput.h: the bytes of a GraphML input, read whole, within bounds.
//
// readInputBytes reads an open descriptor (a regular file in one read of its size, anything
// else in growing blocks) into one block and stops early, with an error, when the input cannot
// be XML (its first bytes are not "<", white space or a byte-order mark, in any encoding pugixml
// reads: /dev/zero and random bytes stop at once) or when it has more bytes than the limit. The
// block is the caller's, malloc'ed, one byte larger than the input. Bodies: GraphmlInput.cpp
#ifndef ORLENTA_RENDER_INPUT_GRAPHMLINPUT_H
#define ORLENTA_RENDER_INPUT_GRAPHMLINPUT_H

#include <cstddef>
#include <cstdlib>
#include <memory>
#include <string>

namespace orl::render {

struct FreeBytes {
  void operator()(char* bytes) const { std::free(bytes); }
};
using InputBytes = std::unique_ptr<char[], FreeBytes>;

// Reads everything from fd into bytes (size of them). False, with error naming the input as
// name, when a read fails, the input cannot begin an XML document, or it has more than
// maxBytes bytes.
bool readInputBytes(int fd, const std::string& name, size_t maxBytes, InputBytes& bytes,
                    size_t& size, std::string& error);

// Whether the first size bytes of text (size > 0) can begin an XML document: a byte-order mark,
// or "<" or XML white space as the first character in UTF-8, UTF-16 or UTF-32 of either byte
// order. Decided on at most the first 4 bytes.
bool canBeginXml(const unsigned char* text, size_t size);

}  // namespace orl::render

#endif  // ORLENTA_RENDER_INPUT_GRAPHMLINPUT_H
