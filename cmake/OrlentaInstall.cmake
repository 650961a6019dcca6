# cmake --install: libraries, the plug-in, the tool, the headers (with their
# template bodies) and a package configuration for find_package(Orlenta CONFIG).
include(CMakePackageConfigHelpers)

install(TARGETS orlenta-core orlenta-gl orlenta-render-library EXPORT OrlentaTargets
        LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
        ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
        RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS PolygonGlyph LIBRARY DESTINATION ${ORLENTA_INSTALL_PLUGIN_DIR})
install(TARGETS orlenta-render RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

foreach(dir ${ORLENTA_HEADER_DIRS})
  if(NOT IS_DIRECTORY ${PROJECT_SOURCE_DIR}/${dir})
    continue()
  endif()
  install(DIRECTORY ${PROJECT_SOURCE_DIR}/${dir}/
          DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/orlenta/${dir}
          FILES_MATCHING PATTERN "*.h" PATTERN "*.cxx")
endforeach()

set(configDir ${CMAKE_INSTALL_LIBDIR}/cmake/Orlenta)
install(EXPORT OrlentaTargets NAMESPACE Orlenta:: DESTINATION ${configDir})
configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/OrlentaConfig.cmake.in
                              ${PROJECT_BINARY_DIR}/OrlentaConfig.cmake
                              INSTALL_DESTINATION ${configDir})
write_basic_package_version_file(${PROJECT_BINARY_DIR}/OrlentaConfigVersion.cmake
                                 COMPATIBILITY SameMinorVersion)
install(FILES ${PROJECT_BINARY_DIR}/OrlentaConfig.cmake
              ${PROJECT_BINARY_DIR}/OrlentaConfigVersion.cmake
        DESTINATION ${configDir})
