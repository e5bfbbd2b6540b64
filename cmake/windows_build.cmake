# The Windows build: RECDIR.EXE from the core over the Windows back-end, its
# tests under Wine, and the zip that cpack -G ZIP makes of the program, the
# README and the licence.
foreach(other RECDIR_DOS RECDIR_SANITIZE RECDIR_FUZZ)
  if(${other})
    message(FATAL_ERROR "RECDIR_WINDOWS cannot be built with ${other}: use a build directory of its own")
  endif()
endforeach()
if(NOT WIN32)
  message(FATAL_ERROR "RECDIR_WINDOWS needs a Windows compiler: cmake/mingw-w64-x86_64.cmake as the toolchain")
endif()

add_subdirectory(src)
if(RECDIR_TESTS)
  enable_testing()
  add_subdirectory(tests/windows)
endif()

install(TARGETS recdir_exe RUNTIME DESTINATION .)
install(FILES ${PROJECT_SOURCE_DIR}/README.md DESTINATION .)
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION . RENAME LICENSE.txt)

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME recdir)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_FILE_NAME recdir-${PROJECT_VERSION}-win64)
set(CPACK_STRIP_FILES ON)
include(CPack)
