# Run by cpack before it makes a package of a build whose recdir is linked
# statically: Debian's policy forbids a program linked statically with the C
# library, so the Debian package is refused.
if(CPACK_GENERATOR STREQUAL "DEB")
  message(FATAL_ERROR "The Debian package links recdir dynamically: make it from a build configured with -DRECDIR_STATIC=OFF")
endif()
