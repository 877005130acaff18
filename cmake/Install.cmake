# Installation and the CMake package MfExprParse (included at the end of CMakeLists.txt).
#
#   cmake --install build --prefix PREFIX
#
# installs
#   include/{nuvo,lang/core,mf/core}/    the kernel headers
#   include/mf/expr/parse/Parse.hpp      the parser's public header (the grammar headers in
#                                        mf/expr/parse/impl/ are not needed by its users)
#   lib/libmfkernel.a, lib/libmfexprparse.a
#   bin/mfparse                          the command-line tool
#   lib/cmake/MfExprParse/               the package configuration, its version file and the
#                                        exported targets
# (lib is CMAKE_INSTALL_LIBDIR, bin CMAKE_INSTALL_BINDIR, include CMAKE_INSTALL_INCLUDEDIR).
#
# A consumer writes
#   find_package(MfExprParse 0.1 REQUIRED)
#   target_link_libraries(app PRIVATE MfExpr::parse)
# MfExpr::parse brings the kernel (MfExpr::kernel) and Boost along; the package finds Boost
# itself. examples/consumer/ is such a project, and scripts/test builds it against an
# installed copy.
#
# The same names, MfExpr::parse and MfExpr::kernel, exist in this build, so that a project
# that adds this one with add_subdirectory() links the same way. The install rules are made
# only when this is the top-level project, unless MFPARSE_INSTALL says otherwise.

include(CMakePackageConfigHelpers)
include(GNUInstallDirs)

set_target_properties(mfkernel PROPERTIES EXPORT_NAME kernel)
set_target_properties(mfexprparse PROPERTIES EXPORT_NAME parse)
add_library(MfExpr::kernel ALIAS mfkernel)
add_library(MfExpr::parse ALIAS mfexprparse)

if(CMAKE_SOURCE_DIR STREQUAL PROJECT_SOURCE_DIR)
  set(mfparse_top_level ON)
else()
  set(mfparse_top_level OFF)
endif()
option(MFPARSE_INSTALL "Make the install rules and the CMake package MfExprParse" ${mfparse_top_level})
if(NOT MFPARSE_INSTALL)
  return()
endif()

# The include directories of the two libraries name folders of this source tree; an
# installed copy finds the headers under the installed include folder instead.
foreach(target IN ITEMS mfkernel mfexprparse)
  get_target_property(directories ${target} INTERFACE_INCLUDE_DIRECTORIES)
  set(build_directories "")
  foreach(directory IN LISTS directories)
    list(APPEND build_directories "$<BUILD_INTERFACE:${directory}>")
  endforeach()
  set_target_properties(${target} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${build_directories}")
endforeach()

install(DIRECTORY "${PROJECT_SOURCE_DIR}/kernel/include/"
  DESTINATION "${CMAKE_INSTALL_INCLUDEDIR}"
  FILES_MATCHING PATTERN "*.hpp")
install(FILES "${PROJECT_SOURCE_DIR}/mf/expr/parse/Parse.hpp"
  DESTINATION "${CMAKE_INSTALL_INCLUDEDIR}/mf/expr/parse")

install(TARGETS mfkernel mfexprparse
  EXPORT MfExprParseTargets
  ARCHIVE DESTINATION "${CMAKE_INSTALL_LIBDIR}"
  LIBRARY DESTINATION "${CMAKE_INSTALL_LIBDIR}"
  INCLUDES DESTINATION "${CMAKE_INSTALL_INCLUDEDIR}")
install(TARGETS mfparse RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")

set(MFPARSE_CONFIG_DIR "${CMAKE_INSTALL_LIBDIR}/cmake/MfExprParse")
install(EXPORT MfExprParseTargets
  NAMESPACE MfExpr::
  FILE MfExprParseTargets.cmake
  DESTINATION "${MFPARSE_CONFIG_DIR}")

# The Boost the package was built with, as the lowest version its users may find.
set(MFPARSE_BOOST_VERSION "${Boost_VERSION}")
configure_package_config_file("${CMAKE_CURRENT_LIST_DIR}/MfExprParseConfig.cmake.in"
  "${PROJECT_BINARY_DIR}/MfExprParseConfig.cmake"
  INSTALL_DESTINATION "${MFPARSE_CONFIG_DIR}")
# Before 1.0, a new minor version may change the interface.
write_basic_package_version_file("${PROJECT_BINARY_DIR}/MfExprParseConfigVersion.cmake"
  VERSION "${PROJECT_VERSION}"
  COMPATIBILITY SameMinorVersion)
install(FILES
  "${PROJECT_BINARY_DIR}/MfExprParseConfig.cmake"
  "${PROJECT_BINARY_DIR}/MfExprParseConfigVersion.cmake"
  DESTINATION "${MFPARSE_CONFIG_DIR}")
