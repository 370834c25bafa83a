# Fails when the window, the command line or the program include a subsystem of the core: they
# reach the core through its operations and the platform's basic types only.
# Run as: cmake -DSOURCE_DIR=<project root> -P CheckFrontEndIncludes.cmake
file(GLOB_RECURSE front_ends ${SOURCE_DIR}/src/window/*.cpp ${SOURCE_DIR}/src/window/*.h ${SOURCE_DIR}/src/cli/*.cpp
     ${SOURCE_DIR}/src/cli/*.h ${SOURCE_DIR}/src/app/*.cpp)
set(reaching_past "")
foreach(source ${front_ends})
  file(STRINGS ${source} includes REGEX "^#include \"core/(aircraft|dated|loading|online|music|undo|preview)/")
  foreach(include ${includes})
    file(RELATIVE_PATH shown ${SOURCE_DIR} ${source})
    string(APPEND reaching_past "  ${shown}: ${include}\n")
  endforeach()
endforeach()
if(reaching_past)
  message(FATAL_ERROR "Front ends include a subsystem of the core instead of its operations:\n${reaching_past}")
endif()
