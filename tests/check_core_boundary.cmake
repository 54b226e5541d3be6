# Fails when a core source includes a Qt header.
file(GLOB_RECURSE files ${ROOT}/src/model/* ${ROOT}/src/catalogue/* ${ROOT}/src/engine/*
  ${ROOT}/src/simulation/* ${ROOT}/src/store/* ${ROOT}/src/titles/* ${ROOT}/src/app/* ${ROOT}/src/cli/*)
set(bad "")
foreach(f ${files})
  file(STRINGS ${f} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]Q")
  if(lines)
    list(APPEND bad ${f})
  endif()
endforeach()
if(bad)
  message(FATAL_ERROR "Qt headers in the core: ${bad}")
endif()
