# Compiler warnings and sanitizer options shared by every target.
add_compile_options(-Wall -Wextra)

if(ORLENTA_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer
                      -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()
if(ORLENTA_TSAN)
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
endif()

# The header-only system code (types/, storage/, format/, iteration/,
# property/), the host's and the render library's headers are included relative to the repository root, in the tree and in an
# installed copy alike.
set(ORLENTA_HEADER_DIRS types storage format iteration property host/core host/gl render)
