# The source folders are layers. A file may include headers of its own folder and of
# the folders below it, never of a folder above it or beside it; the core (every
# folder below controls/) includes no Qt header.
#
#   common/                      plain window states and small shared pieces
#   model/                       the attribute model
#   store/                       settings files, data directory, backups
#   catalogue/                   species, names, custom species
#   engine/                      search, driver, analysis
#   simulation/  titles/         what the tools pages compute; the titles layer
#   app/                         the windows' handlers on their plain states
#   cli/         controls/       the command line; the Qt controls
#   windows/     web/            the desktop program's windows; the web engine's entry points
cmake_minimum_required(VERSION 3.25)
set(rank_common 0)
set(rank_model 1)
set(rank_store 2)
set(rank_catalogue 3)
set(rank_engine 4)
set(rank_simulation 5)
set(rank_titles 5)
set(rank_app 6)
set(rank_cli 7)
set(rank_controls 7)
set(rank_windows 8)
set(rank_web 8)
set(core common model store catalogue engine simulation titles app cli web)

file(GLOB_RECURSE files RELATIVE ${ROOT}/src ${ROOT}/src/*.h ${ROOT}/src/*.cpp)
set(bad "")
foreach(f ${files})
  string(REGEX MATCH "^[^/]+" folder "${f}")
  if(NOT DEFINED rank_${folder})
    list(APPEND bad "src/${f}: folder ${folder}/ has no place in the layer order (tests/check_layers.cmake)")
    continue()
  endif()
  file(STRINGS ${ROOT}/src/${f} includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
  foreach(line ${includes})
    if(folder IN_LIST core AND line MATCHES "include[ \t]*[<\"]Q")
      list(APPEND bad "src/${f}: Qt header in the core: ${line}")
    endif()
    if(line MATCHES "include[ \t]*\"([a-z]+)/")
      set(target ${CMAKE_MATCH_1})
      if(target STREQUAL folder OR NOT DEFINED rank_${target})
        continue()
      endif()
      if(NOT rank_${target} LESS rank_${folder})
        list(APPEND bad "src/${f}: ${folder}/ may not include ${target}/: ${line}")
      endif()
    endif()
  endforeach()
endforeach()
if(bad)
  list(JOIN bad "\n" text)
  message(FATAL_ERROR "Includes against the layer order:\n${text}")
endif()
