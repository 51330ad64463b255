# What every build of vuk shares (the native one, the web page's, the fuzzers'): the
# language and warning flags, the embedded console font, and the core library.

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
if(NOT CMAKE_BUILD_TYPE AND NOT CMAKE_CONFIGURATION_TYPES)
  set(CMAKE_BUILD_TYPE RelWithDebInfo CACHE STRING "Build type" FORCE)
endif()

option(VUK_WERROR "Treat warnings as errors" OFF)

# The arithmetic must round exactly as written: no contraction into fused multiply-adds.
add_compile_options(-Wall -Wextra -Wpedantic -Wshadow -ffp-contract=off)
if(VUK_WERROR)
  add_compile_options(-Werror)
endif()
if(EMSCRIPTEN)
  add_compile_options(-fexceptions)  # the program ends by throwing through the core
endif()

# AddressSanitizer and UndefinedBehaviorSanitizer, the first report fatal: every fuzzer is
# built with them, and with VUK_SANITIZE (tools/sanitize.sh) everything is. The standard
# library then checks its subscripts too: a pixel below the page is caught there, where it
# would still land inside the display's memory, out of AddressSanitizer's sight.
set(VUK_SANITIZER_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=all)
option(VUK_SANITIZE "Build everything under AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
if(VUK_SANITIZE)
  add_compile_options(${VUK_SANITIZER_FLAGS} -fno-omit-frame-pointer -D_GLIBCXX_ASSERTIONS)
  add_link_options(${VUK_SANITIZER_FLAGS})
endif()

# Debian's default hardening (dpkg-buildflags): fortified C library calls, stack protector,
# format checks, position-independent executables and every symbol bound at start with a
# read-only relocation table. Not in Debug (fortification needs optimisation), not in the
# browser, and off under the sanitizers (VUK_SANITIZE), whose checks cover the same ground.
option(VUK_HARDENING "Build with Debian's default hardening flags" ON)
if(VUK_HARDENING AND NOT EMSCRIPTEN AND NOT VUK_SANITIZE)
  include(CheckPIESupported)
  check_pie_supported()
  set(CMAKE_POSITION_INDEPENDENT_CODE ON)
  add_compile_options(-fstack-protector-strong -Wformat -Werror=format-security
                      "$<$<NOT:$<CONFIG:Debug>>:-D_FORTIFY_SOURCE=2>")
  add_link_options(LINKER:-z,relro LINKER:-z,now)
endif()

# The code page 437 glyphs, turned into a source array from the console font package.
set(VUK_FONT_FILE "/usr/share/consolefonts/default8x16.psf.gz" CACHE FILEPATH
    "The 8x16 code page 437 console font (Debian package console-data)")
if(NOT EXISTS "${VUK_FONT_FILE}")
  message(FATAL_ERROR "The font ${VUK_FONT_FILE} is missing: install the Debian package "
                      "console-data (apt-get install console-data).")
endif()
set(VUK_FONT_SOURCE "${PROJECT_BINARY_DIR}/generated/font8x16.cpp")
add_custom_command(
  OUTPUT "${VUK_FONT_SOURCE}"
  COMMAND "${CMAKE_COMMAND}" -DFONT=${VUK_FONT_FILE} -DOUT=${VUK_FONT_SOURCE}
          -P "${CMAKE_CURRENT_LIST_DIR}/embed_font.cmake"
  DEPENDS "${VUK_FONT_FILE}" "${CMAKE_CURRENT_LIST_DIR}/embed_font.cmake"
  COMMENT "Embedding the 8x16 console font")
set_source_files_properties("${VUK_FONT_SOURCE}" PROPERTIES GENERATED TRUE)

get_filename_component(VUK_ROOT "${CMAKE_CURRENT_LIST_DIR}/.." ABSOLUTE)
include("${CMAKE_CURRENT_LIST_DIR}/texts.cmake")  # the languages' texts, checked and compiled

# The core: the screen services (display/) and the demonstration (demo/). It knows no host.
set(VUK_CORE_SOURCES
  display/arithmetic.cpp display/conversion.cpp display/entry.cpp display/keyboard.cpp
  display/line_editor.cpp display/lines.cpp display/named_keys.cpp display/number_format.cpp
  display/page.cpp display/termination.cpp display/text.cpp
  demo/closing_overlay.cpp demo/ellipsograph.cpp demo/fixed_centrode.cpp
  demo/introduction.cpp demo/lesson_texts.cpp demo/loops.cpp demo/moving_centrode.cpp
  demo/parameters.cpp demo/program.cpp demo/routines.cpp demo/state.cpp demo/store_pixels.cpp)
list(TRANSFORM VUK_CORE_SOURCES PREPEND "${VUK_ROOT}/")

# A static library the window module links a copy of: position-independent, and compiled
# as the program's own code is (without semantic interposition, a call within the library
# may still be inlined).
function(vuk_linkable_into_module name)
  if(EMSCRIPTEN)
    return()  # the web page is one program, with no module
  endif()
  set_target_properties(${name} PROPERTIES POSITION_INDEPENDENT_CODE ON)
  target_compile_options(${name} PRIVATE -fno-semantic-interposition)
endfunction()

# The core as a static library `name`; the fuzzers build it again with their own flags.
function(vuk_add_core_library name)
  add_library(${name} STATIC ${VUK_CORE_SOURCES} "${VUK_FONT_SOURCE}"
              "${VUK_GENERATED}/languages.h" "${VUK_GENERATED}/lesson_tables.cpp")
  target_include_directories(${name} PUBLIC "${VUK_ROOT}" "${PROJECT_BINARY_DIR}")
  add_dependencies(${name} vuk_texts_compiled)
  vuk_linkable_into_module(${name})
endfunction()
