# cmake --install: libraries, the plug-in, the tool, the public headers (with their template
# bodies; cmake/OrlentaPublicHeaders.cmake), a package configuration for
# find_package(Orlenta CONFIG) and a pkg-config file, orlenta-render.pc.
include(CMakePackageConfigHelpers)

# The shared libraries' ABI version. The package's version file below is SameMinorVersion: a
# program built against 5.3 is promised 5.3.x only, since a 5.4 may change the classes whose
# layout and virtual tables the plug-ins and programs compile in. The SONAME says the same, so
# the loader never hands a 5.3 program a 5.4 library: liborlenta-core.so.5.3 (the file itself
# liborlenta-core.so.5.3.0, the development link liborlenta-core.so). A patch release keeps the
# SONAME. The plug-in module is loaded by path and has no SONAME.
set_target_properties(orlenta-core orlenta-gl orlenta-render-library PROPERTIES
  VERSION ${PROJECT_VERSION}
  SOVERSION ${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR})

install(TARGETS orlenta-core orlenta-gl orlenta-render-library EXPORT OrlentaTargets
        LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
        ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
        RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS PolygonGlyph LIBRARY DESTINATION ${ORLENTA_INSTALL_PLUGIN_DIR})
install(TARGETS orlenta-render RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

include(${CMAKE_CURRENT_LIST_DIR}/OrlentaPublicHeaders.cmake)
foreach(header ${ORLENTA_PUBLIC_HEADERS})
  get_filename_component(headerDir ${header} DIRECTORY)
  install(FILES ${PROJECT_SOURCE_DIR}/${header}
          DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/orlenta/${headerDir})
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

# orlenta-render.pc finds the prefix from its own place (pkg-config's ${pcfiledir}), so it is
# right for whatever prefix cmake --install is given, and wherever the prefix is copied; it is
# written once, when the build is configured (writing it while installing would have parallel
# installs of one build tree write the one file at the same time).
set(pcFile ${PROJECT_BINARY_DIR}/pkgconfig/orlenta-render.pc)
file(RELATIVE_PATH ORLENTA_PC_PREFIX_FROM_PCFILEDIR "/${CMAKE_INSTALL_LIBDIR}/pkgconfig" "/")
string(REGEX REPLACE "/$" "" ORLENTA_PC_PREFIX_FROM_PCFILEDIR "${ORLENTA_PC_PREFIX_FROM_PCFILEDIR}")
set(ORLENTA_PC_PREFIX "\${pcfiledir}/${ORLENTA_PC_PREFIX_FROM_PCFILEDIR}")
configure_file(${PROJECT_SOURCE_DIR}/cmake/orlenta-render.pc.in ${pcFile} @ONLY)
install(FILES ${pcFile} DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
