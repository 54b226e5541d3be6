# Compiles files from resources/data into the core as byte arrays, so the core
# reads its built-in tables without Qt and without files beside the program.
function(zorvane_embed out)
  set(inputs ${ARGN})
  file(WRITE ${out}.inputs "${inputs}")
  add_custom_command(
    OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -DOUT=${out} -DLIST=${out}.inputs -P ${CMAKE_SOURCE_DIR}/cmake/EmbedRun.cmake
    DEPENDS ${inputs} ${out}.inputs ${CMAKE_SOURCE_DIR}/cmake/EmbedRun.cmake
    COMMENT "Embedding resources")
endfunction()
