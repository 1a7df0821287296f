# Fails when a source file includes a header of a higher floor.
# Usage: cmake -DDIR=<src folder> -P check_floors.cmake
#
# The floors, from the ground up; a file may include headers of its own
# floor and of the floors below (a folder's widgets/ stands on its floor).
# docs/ARCHITECTURE.md explains them; a new folder gets its floor here.
set(floors
  "base"                                                   # 0 errors, rounding, colours, the text codec
  "canvas"                                                 # 1 the drawing surface
  "core"                                                   # 2 the model and the seams
  "display files units interaction annotations operations" # 3 the features
  "map"                                                    # 4 the map composition
  "app")                                                   # 5 main, the feature list, the main window

set(level 0)
foreach(floor IN LISTS floors)
  string(REPLACE " " ";" folders "${floor}")
  foreach(folder IN LISTS folders)
    set(floor_of_${folder} ${level})
  endforeach()
  math(EXPR level "${level} + 1")
endforeach()

file(GLOB_RECURSE files RELATIVE ${DIR} ${DIR}/*.cpp ${DIR}/*.h)
list(SORT files)
set(bad "")
foreach(f ${files})
  string(REGEX MATCH "^[^/]+" own ${f})
  if(f STREQUAL own OR NOT DEFINED floor_of_${own})
    list(APPEND bad "${f}: the folder `${own}` has no floor (cmake/check_floors.cmake)")
    continue()
  endif()
  file(STRINGS ${DIR}/${f} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"/]+/")
  foreach(l ${lines})
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"/]+)/.*" "\\1" target "${l}")
    if(DEFINED floor_of_${target} AND floor_of_${target} GREATER floor_of_${own})
      list(APPEND bad "${f}: ${l}")
    endif()
  endforeach()
endforeach()
if(bad)
  list(JOIN bad "\n" text)
  message(FATAL_ERROR "Files include a header of a higher floor:\n${text}")
endif()
