# Installation, the CMake package MfExprParse and the pkg-config file mfexprparse.pc
# (included by CMakeLists.txt when MFPARSE_INSTALL is ON).
#
#   cmake --install build --prefix PREFIX
#
# installs, in two components:
#   MfExprParse (the libraries and what their users need)
#     include/{nuvo,lang/core,mf/core}/   the kernel headers, and mf/kernel/Export.hpp
#     include/mf/expr/parse/Parse.hpp     the parser's public headers, with SourceMap.hpp and
#                                         LineIndex.hpp (the grammar headers in
#                                         mf/expr/parse/impl/ are not needed by its users),
#                                         and mf/expr/parse/Export.hpp
#     include/mf/expr/Version.hpp         the version macros and mf::expr::version()
#     lib/libmfkernel.a, lib/libmfexprparse.a, or in a shared build
#     lib/libmfkernel.so.0.1.0, lib/libmfexprparse.so.0.1.0 with their soname links
#     lib/cmake/MfExprParse/              the package configuration, its version file and the
#                                         exported targets
#     lib/pkgconfig/mfexprparse.pc        for builds without CMake
#     share/doc/MfExprParse/LICENSE
#   MfExprParse_Tool
#     bin/mfparse                         the command-line tool (when it is built)
# (lib is CMAKE_INSTALL_LIBDIR, bin CMAKE_INSTALL_BINDIR, include CMAKE_INSTALL_INCLUDEDIR,
# share CMAKE_INSTALL_DATAROOTDIR). `cmake --install build --component MfExprParse` installs
# the libraries alone.
#
# A consumer writes
#   find_package(MfExprParse 0.1 REQUIRED)
#   target_link_libraries(app PRIVATE MfExpr::parse)
# MfExpr::parse brings the kernel (MfExpr::kernel), Boost and the C++17 requirement along; the
# package finds Boost itself. examples/ holds such projects, and scripts/test builds them
# against an installed copy.
#
# A project that adds this one with add_subdirectory() and exports targets of its own that
# link MfExpr::parse sets MFPARSE_INSTALL=ON: our targets are then installed and exported as
# the package MfExprParse (the names stay MfExpr::parse and MfExpr::kernel), and the
# project's own package configuration finds it with find_dependency(MfExprParse).

include(CMakePackageConfigHelpers)

set(MFPARSE_COMPONENT MfExprParse)

install(DIRECTORY "${PROJECT_SOURCE_DIR}/kernel/include/"
  DESTINATION "${CMAKE_INSTALL_INCLUDEDIR}"
  COMPONENT ${MFPARSE_COMPONENT}
  FILES_MATCHING PATTERN "*.hpp")
install(FILES "${PROJECT_SOURCE_DIR}/mf/expr/parse/Parse.hpp" "${PROJECT_SOURCE_DIR}/mf/expr/parse/SourceMap.hpp"
  "${PROJECT_SOURCE_DIR}/mf/expr/parse/LineIndex.hpp" "${MFPARSE_GENERATED_PARSE}/mf/expr/parse/Export.hpp"
  DESTINATION "${CMAKE_INSTALL_INCLUDEDIR}/mf/expr/parse"
  COMPONENT ${MFPARSE_COMPONENT})
install(FILES "${MFPARSE_GENERATED_PARSE}/mf/expr/Version.hpp"
  DESTINATION "${CMAKE_INSTALL_INCLUDEDIR}/mf/expr"
  COMPONENT ${MFPARSE_COMPONENT})
install(FILES "${MFPARSE_GENERATED_KERNEL}/mf/kernel/Export.hpp"
  DESTINATION "${CMAKE_INSTALL_INCLUDEDIR}/mf/kernel"
  COMPONENT ${MFPARSE_COMPONENT})

install(TARGETS mfkernel mfexprparse
  EXPORT MfExprParseTargets
  ARCHIVE DESTINATION "${CMAKE_INSTALL_LIBDIR}" COMPONENT ${MFPARSE_COMPONENT}
  LIBRARY DESTINATION "${CMAKE_INSTALL_LIBDIR}" COMPONENT ${MFPARSE_COMPONENT}
  RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}" COMPONENT ${MFPARSE_COMPONENT})
if(TARGET mfparse)
  install(TARGETS mfparse RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}" COMPONENT ${MFPARSE_COMPONENT}_Tool)
endif()

# Our own folder name, not CMAKE_INSTALL_DOCDIR, which names the first project that included
# GNUInstallDirs (a parent project, when this one is added to it).
install(FILES "${PROJECT_SOURCE_DIR}/LICENSE"
  DESTINATION "${CMAKE_INSTALL_DATAROOTDIR}/doc/MfExprParse"
  COMPONENT ${MFPARSE_COMPONENT})

# The CMake package.
set(MFPARSE_CONFIG_DIR "${CMAKE_INSTALL_LIBDIR}/cmake/MfExprParse")
install(EXPORT MfExprParseTargets
  NAMESPACE MfExpr::
  FILE MfExprParseTargets.cmake
  DESTINATION "${MFPARSE_CONFIG_DIR}"
  COMPONENT ${MFPARSE_COMPONENT})

# The Boost the package was built with, as the lowest version its users may find; a static
# kernel library needs Boost.Regex at its users' link, a shared one only the headers.
set(MFPARSE_BOOST_VERSION "${Boost_VERSION}")
get_target_property(mfparse_type mfkernel TYPE)
if(mfparse_type STREQUAL "STATIC_LIBRARY")
  set(MFPARSE_BOOST_COMPONENTS "COMPONENTS regex")
else()
  set(MFPARSE_BOOST_COMPONENTS "")
endif()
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
  DESTINATION "${MFPARSE_CONFIG_DIR}"
  COMPONENT ${MFPARSE_COMPONENT})

# The pkg-config file.
include("${CMAKE_CURRENT_LIST_DIR}/PkgConfig.cmake")
