# The pkg-config file mfexprparse.pc, for builds without CMake (included by Install.cmake):
#
#   c++ -std=c++17 $(pkg-config --cflags mfexprparse) app.cpp $(pkg-config --libs mfexprparse)
#
# Its prefix is found from where the file lies (${pcfiledir}), so that it stays right for
# `cmake --install --prefix` and for a moved installation. The flags follow the build: a
# static kernel library needs Boost.Regex on every link, a shared one only for static links
# (Libs.private).

set(mfparse_pc_dir "${CMAKE_INSTALL_LIBDIR}/pkgconfig")
if(IS_ABSOLUTE "${CMAKE_INSTALL_LIBDIR}" OR IS_ABSOLUTE "${CMAKE_INSTALL_INCLUDEDIR}")
  set(MFPARSE_PC_PREFIX "${CMAKE_INSTALL_PREFIX}")
else()
  file(RELATIVE_PATH mfparse_pc_to_prefix "/prefix/${mfparse_pc_dir}" "/prefix")
  string(REGEX REPLACE "/$" "" mfparse_pc_to_prefix "${mfparse_pc_to_prefix}")
  set(MFPARSE_PC_PREFIX "\${pcfiledir}/${mfparse_pc_to_prefix}")
endif()
if(IS_ABSOLUTE "${CMAKE_INSTALL_LIBDIR}")
  set(MFPARSE_PC_LIBDIR "${CMAKE_INSTALL_LIBDIR}")
else()
  set(MFPARSE_PC_LIBDIR "\${prefix}/${CMAKE_INSTALL_LIBDIR}")
endif()
if(IS_ABSOLUTE "${CMAKE_INSTALL_INCLUDEDIR}")
  set(MFPARSE_PC_INCLUDEDIR "${CMAKE_INSTALL_INCLUDEDIR}")
else()
  set(MFPARSE_PC_INCLUDEDIR "\${prefix}/${CMAKE_INSTALL_INCLUDEDIR}")
endif()

# Boost, where the compiler does not look by itself.
set(mfparse_boost_cflags "")
foreach(directory IN LISTS Boost_INCLUDE_DIRS)
  if(NOT directory IN_LIST CMAKE_CXX_IMPLICIT_INCLUDE_DIRECTORIES)
    string(APPEND mfparse_boost_cflags " -I${directory}")
  endif()
endforeach()
get_target_property(mfparse_regex_file Boost::regex LOCATION)
get_filename_component(mfparse_regex_dir "${mfparse_regex_file}" DIRECTORY)
set(mfparse_regex_libs "-lboost_regex")
if(NOT mfparse_regex_dir IN_LIST CMAKE_CXX_IMPLICIT_LINK_DIRECTORIES)
  set(mfparse_regex_libs "-L${mfparse_regex_dir} -lboost_regex")
endif()

string(STRIP "${mfparse_boost_cflags}" MFPARSE_PC_CFLAGS)
get_target_property(mfparse_pc_type mfkernel TYPE)
if(mfparse_pc_type STREQUAL "STATIC_LIBRARY")
  set(MFPARSE_PC_LIBS " ${mfparse_regex_libs}")
  set(MFPARSE_PC_LIBS_PRIVATE "")
else()
  set(MFPARSE_PC_LIBS "")
  set(MFPARSE_PC_LIBS_PRIVATE "${mfparse_regex_libs}")
endif()

configure_file("${CMAKE_CURRENT_LIST_DIR}/mfexprparse.pc.in" "${PROJECT_BINARY_DIR}/mfexprparse.pc" @ONLY)
install(FILES "${PROJECT_BINARY_DIR}/mfexprparse.pc"
  DESTINATION "${mfparse_pc_dir}"
  COMPONENT ${MFPARSE_COMPONENT})
