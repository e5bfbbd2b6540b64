# Prints the size of a .COM image and fails when it cannot load at all.
file(SIZE ${FILE} size)
get_filename_component(name ${FILE} NAME)
message(STATUS "${name}: ${size} bytes")
if(size GREATER 65280)
  message(FATAL_ERROR "${name} does not fit into one 64 KB segment")
endif()
