# The texture PNG reader, fed arbitrary bytes. Its source and libpng are compiled into the target
# itself, so the reader gets the fuzzer's coverage feedback and sanitizer checks.
find_package(PNG REQUIRED)
orlenta_add_fuzzer(NAME TexturePngFuzzer
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/TexturePngFuzzer.cpp ${PROJECT_SOURCE_DIR}/host/gl/PngReader.cpp
  LIBS PNG::PNG
  SEEDS ${CMAKE_CURRENT_SOURCE_DIR}/TexturePng.seeds
  DICT ${CMAKE_CURRENT_SOURCE_DIR}/TexturePng.dict)
