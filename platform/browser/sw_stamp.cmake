# Writes the service worker of a built page: sw.js with @VUK_BUILD@ replaced by the build's
# own name, the first 16 hexadecimal digits of a SHA-256 over every file the worker keeps
# (its kFiles, read from sw.js itself so that the two lists cannot part).
#   cmake -DSOURCE=sw.js -DSITE=folder -P sw_stamp.cmake
file(READ "${SOURCE}" worker)
string(REGEX MATCH "const kFiles = \\[[^]]*\\]" kept "${worker}")
string(REGEX MATCHALL "\"[^\"]+\"" names "${kept}")
if(NOT names)
  message(FATAL_ERROR "sw_stamp: no kFiles list in ${SOURCE}")
endif()
set(digests "")
foreach(name ${names})
  string(REPLACE "\"" "" file "${name}")
  if(file STREQUAL "./")
    continue()  # index.html again
  endif()
  file(SHA256 "${SITE}/${file}" digest)
  string(APPEND digests "${file} ${digest}\n")
endforeach()
string(SHA256 build "${digests}")
string(SUBSTRING "${build}" 0 16 VUK_BUILD)
configure_file("${SOURCE}" "${SITE}/sw.js" @ONLY)
