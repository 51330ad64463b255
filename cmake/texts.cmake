# The texts of every language: languages/*.po, checked and turned into sources at build
# time by vuk_texts (tools/texts), a small program built first. A fault in a language file
# fails the build with the file, the line and the reason. The web page's build runs the
# native build's vuk_texts (VUK_TEXTS_TOOL), as Emscripten's programs cannot run here. The
# web page's scripts are checked here too, so that a word they ask for and no file gives
# fails the native build.

set(VUK_TEXTS_TOOL "" CACHE FILEPATH "A vuk_texts built natively (for a cross build)")
if(NOT VUK_TEXTS_TOOL)
  add_executable(vuk_texts
    "${VUK_ROOT}/tools/texts/main.cpp" "${VUK_ROOT}/tools/texts/language_files.cpp"
    "${VUK_ROOT}/tools/texts/po_file.cpp" "${VUK_ROOT}/tools/texts/text_rules.cpp"
    "${VUK_ROOT}/platform/common/keys/cp437.cpp")
  target_include_directories(vuk_texts PRIVATE "${VUK_ROOT}")
  set(VUK_TEXTS_COMMAND vuk_texts)
  set(VUK_TEXTS_DEPENDS vuk_texts)
else()
  set(VUK_TEXTS_COMMAND "${VUK_TEXTS_TOOL}")
  set(VUK_TEXTS_DEPENDS "${VUK_TEXTS_TOOL}")
endif()

# Italian, the program's own, first; English, every msgid's language, second; then the rest.
file(GLOB VUK_LANGUAGE_FILES RELATIVE "${VUK_ROOT}" CONFIGURE_DEPENDS "${VUK_ROOT}/languages/*.po")
list(REMOVE_ITEM VUK_LANGUAGE_FILES languages/it.po languages/en.po)
list(PREPEND VUK_LANGUAGE_FILES languages/it.po languages/en.po)
set(VUK_LANGUAGE_PATHS ${VUK_LANGUAGE_FILES})
list(TRANSFORM VUK_LANGUAGE_PATHS PREPEND "${VUK_ROOT}/")

# gettext's own check of the files as .po files, where gettext is installed.
find_program(VUK_MSGFMT msgfmt)
set(VUK_MSGFMT_CHECKS)
if(VUK_MSGFMT)
  foreach(file IN LISTS VUK_LANGUAGE_FILES)
    list(APPEND VUK_MSGFMT_CHECKS COMMAND "${VUK_MSGFMT}" -c -o /dev/null "${file}")
  endforeach()
endif()

# The web page's scripts, whose words (t.name) must be the language files' too.
file(GLOB VUK_PAGE_WORD_SCRIPTS CONFIGURE_DEPENDS "${VUK_ROOT}/platform/browser/*.js")
set(VUK_PAGE_SCRIPT_CHECKS)
foreach(script IN LISTS VUK_PAGE_WORD_SCRIPTS)
  list(APPEND VUK_PAGE_SCRIPT_CHECKS --page-script "${script}")
endforeach()

set(VUK_GENERATED "${PROJECT_BINARY_DIR}/generated")
set(VUK_TEXT_SOURCES "${VUK_GENERATED}/languages.h" "${VUK_GENERATED}/lesson_tables.cpp"
                     "${VUK_GENERATED}/host_word_tables.cpp")
add_custom_command(
  OUTPUT ${VUK_TEXT_SOURCES}
  COMMAND "${CMAKE_COMMAND}" -E make_directory "${VUK_GENERATED}"
  ${VUK_MSGFMT_CHECKS}
  COMMAND ${VUK_TEXTS_COMMAND} --languages "${VUK_GENERATED}/languages.h"
          --lesson "${VUK_GENERATED}/lesson_tables.cpp"
          --host "${VUK_GENERATED}/host_word_tables.cpp" ${VUK_PAGE_SCRIPT_CHECKS}
          ${VUK_LANGUAGE_FILES}
  WORKING_DIRECTORY "${VUK_ROOT}"
  DEPENDS ${VUK_TEXTS_DEPENDS} ${VUK_LANGUAGE_PATHS} ${VUK_PAGE_WORD_SCRIPTS}
  COMMENT "Checking the language files and compiling their texts")
add_custom_target(vuk_texts_compiled DEPENDS ${VUK_TEXT_SOURCES})
