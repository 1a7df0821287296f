# Fails when a source file makes a list box editable by itself: every such
# box is made by combo_text::make_editable (core/widgets/combo_text.cpp), so
# that what the user types stands as typed.
# Usage: cmake -DDIR=<src folder> -P check_editable_combos.cmake
file(GLOB_RECURSE files RELATIVE ${DIR} ${DIR}/*.cpp ${DIR}/*.h)
list(SORT files)
set(bad "")
foreach(f ${files})
  if(f STREQUAL "core/widgets/combo_text.cpp")
    continue()
  endif()
  set(calls "setEditable[ \t]*\\(|setCompleter[ \t]*\\(|setLineEdit[ \t]*\\(")
  file(STRINGS ${DIR}/${f} lines REGEX "${calls}")
  foreach(l ${lines})
    if(l MATCHES "${calls}")
      string(STRIP "${l}" l)
      string(REPLACE ";" "" l "${l}")  # a semicolon would split the finding
      list(APPEND bad "${f}: ${l}")
    endif()
  endforeach()
endforeach()
if(bad)
  list(JOIN bad "\n" text)
  message(FATAL_ERROR "Files make a list box editable without combo_text::make_editable:\n${text}")
endif()
