# The suggested run: its key script, VUK_SUGGESTED_KEYS, and the counts of the table in
# examples/suggested.md as VUK_SUGGESTED_<COUNT> (FIXED_POSITIONS, ..., GIF_FRAMES), with
# VUK_SUGGESTED_DEFINITIONS holding them all as compile definitions for the tests.

set(VUK_SUGGESTED_KEYS "${VUK_ROOT}/examples/suggested.keys")

function(vuk_read_suggested_counts)
  set(counts_file "${VUK_ROOT}/examples/suggested.md")
  set_property(DIRECTORY "${CMAKE_SOURCE_DIR}" APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
               "${counts_file}")
  set(pattern "^\\| `([a-z_]+)` \\| ([0-9]+) \\|")
  file(STRINGS "${counts_file}" rows REGEX "${pattern}")
  set(definitions)
  foreach(row IN LISTS rows)
    string(REGEX MATCH "${pattern}" matched "${row}")
    string(TOUPPER "${CMAKE_MATCH_1}" count)
    set(VUK_SUGGESTED_${count} "${CMAKE_MATCH_2}" PARENT_SCOPE)
    set(found_${count} TRUE)
    list(APPEND definitions "VUK_SUGGESTED_${count}=${CMAKE_MATCH_2}")
  endforeach()
  foreach(count FIXED_POSITIONS MOVING_POSITIONS PRESSES SHOTS LAST_FIXED_SHOT
                LAST_MOVING_SHOT FINAL_SHOT ENTRY_KEYS ELLIPSOGRAPH_POSITIONS GIF_FRAMES)
    if(NOT found_${count})
      string(TOLOWER "${count}" name)
      message(FATAL_ERROR "${counts_file} states no count `${name}`")
    endif()
  endforeach()
  set(VUK_SUGGESTED_DEFINITIONS "${definitions}" PARENT_SCOPE)
endfunction()
vuk_read_suggested_counts()

# The name of shot `number` of a run: 0001.png and so on.
function(vuk_shot_name out number)
  string(LENGTH "${number}" digits)
  math(EXPR padding "4 - ${digits}")
  string(REPEAT "0" ${padding} zeros)
  set(${out} "${zeros}${number}.png" PARENT_SCOPE)
endfunction()
