# Compiler warnings and sanitizer options shared by every target.
# ORLENTA_WERROR makes every warning an error: CI's builds (./run test) turn it on, so a warning
# fails the run where it is made; off by default, so a user's newer compiler with new warnings
# still builds the package.
option(ORLENTA_WERROR "Treat compiler warnings as errors" OFF)
add_compile_options(-Wall -Wextra)
if(ORLENTA_WERROR)
  add_compile_options(-Werror)
endif()

if(ORLENTA_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer
                      -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()
if(ORLENTA_TSAN)
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
endif()

# The fuzz build instruments everything it compiles, the libraries (orlenta-core, orlenta-gl, the
# plug-in and the header-only system code compiled into them) included: libFuzzer then gets
# coverage feedback from the code a target drives, not only from the target's own file, and
# AddressSanitizer and UndefinedBehaviorSanitizer check that code too. fuzzer-no-link adds the
# coverage hooks without libFuzzer's main(); the targets link libFuzzer themselves
# (fuzz/CMakeLists.txt). Off, only the targets' own files are instrumented.
option(ORLENTA_FUZZ_INSTRUMENT "Instrument the libraries for libFuzzer in the fuzz build" ON)
if(ORLENTA_BUILD_FUZZ AND ORLENTA_FUZZ_INSTRUMENT AND CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer
                      -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()
