# Turns the gzip'd PSF1 console font into a C++ source holding its 256 glyphs of 16 rows.
# Run as: cmake -DFONT=<font.psf.gz> -DOUT=<font.cpp> -P embed_font.cmake
get_filename_component(out_dir "${OUT}" DIRECTORY)
file(MAKE_DIRECTORY "${out_dir}")
set(psf "${OUT}.psf")
execute_process(COMMAND gzip -dc "${FONT}" OUTPUT_FILE "${psf}" RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cannot unpack ${FONT} with gzip")
endif()
file(READ "${psf}" hex HEX)
string(SUBSTRING "${hex}" 0 8 header)
if(NOT header STREQUAL "36040210" AND NOT header STREQUAL "36040010")
  message(FATAL_ERROR "${FONT} is not a PSF1 font of 256 glyphs 8x16 (header ${header})")
endif()
string(SUBSTRING "${hex}" 8 8192 glyphs)
string(REGEX REPLACE "([0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f])"
       "    {\\1},\n" rows "${glyphs}")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," rows "${rows}")
file(WRITE "${OUT}"
  "// Generated from ${FONT} at build time; do not edit.\n"
  "#include \"display/font.h\"\n\n"
  "namespace vuk {\n\n"
  "const std::uint8_t kFont8x16[256][16] = {\n${rows}};\n\n"
  "}  // namespace vuk\n")
file(REMOVE "${psf}")
