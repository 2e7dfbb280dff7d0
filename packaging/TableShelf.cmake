# SPDX-FileCopyrightText: 2026 Korvanth
# SPDX-License-Identifier: GPL-3.0-or-later
# The shelf of ready translation tables, made by the built program's table
# command into the build tree's tables/ (where the window finds them when run
# from the build tree) and installed to share/frekvia/tables. Each is listed in
# the manual page's TABLE SHELF.
set(FREKVIA_SHELF_BINARY_DIR ${PROJECT_BINARY_DIR}/tables)
file(MAKE_DIRECTORY ${FREKVIA_SHELF_BINARY_DIR})
set(FREKVIA_SHELF_FILES)

# frekvia_shelf_table(NAME [LOCALE L] ARGS...): NAME.TLT from `frekvia table
# ARGS... DEST` in the locale L, C unless given, the same on every machine.
function(frekvia_shelf_table name)
  cmake_parse_arguments(PARSE_ARGV 1 shelf "" "LOCALE" "")
  if(NOT shelf_LOCALE)
    set(shelf_LOCALE C)
  endif()
  set(file ${FREKVIA_SHELF_BINARY_DIR}/${name}.TLT)
  add_custom_command(OUTPUT ${file}
    COMMAND ${CMAKE_COMMAND} -E env LC_ALL=${shelf_LOCALE} $<TARGET_FILE:frekvia> table
      ${shelf_UNPARSED_ARGUMENTS} ${file}
    DEPENDS frekvia
    COMMENT "Making the translation table ${name}.TLT"
    VERBATIM)
  set(FREKVIA_SHELF_FILES ${FREKVIA_SHELF_FILES} ${file} PARENT_SCOPE)
endfunction()

# Bytes without a counterpart keep their value: the box drawing characters of
# the DOS code pages stay where they were.
frekvia_shelf_table(CP437-to-WINDOWS-1252 --from=CP437 --to=WINDOWS-1252)
frekvia_shelf_table(CP850-to-WINDOWS-1252 --from=CP850 --to=WINDOWS-1252)
frekvia_shelf_table(WINDOWS-1252-to-CP437 --from=WINDOWS-1252 --to=CP437)
frekvia_shelf_table(IBM037-to-ISO-8859-1 --from=IBM037 --to=ISO-8859-1)
frekvia_shelf_table(ISO-8859-1-to-IBM037 --from=ISO-8859-1 --to=IBM037)
frekvia_shelf_table(KOI8-R-to-CP1251 --from=KOI8-R --to=CP1251)
# The transliteration of the locale every Debian system has; what becomes more
# than one character (Æ as AE) or none becomes '?' (0x3F), so that all is ASCII.
frekvia_shelf_table(ISO-8859-1-to-ASCII-transliterated LOCALE C.UTF-8
  --from=ISO-8859-1 --to=ASCII --translit --unmapped=0x3F)
frekvia_shelf_table(ASCII-upper-case a-z A-Z)
frekvia_shelf_table(ASCII-lower-case A-Z a-z)
frekvia_shelf_table(ROT13 a-zA-Z n-za-mN-ZA-M)
frekvia_shelf_table(eighth-bit-cleared [=[\200-\377]=] [=[\000-\177]=])
frekvia_shelf_table(control-bytes-to-space [=[\000-\037\177]=] " ")

add_custom_target(frekvia_tables ALL DEPENDS ${FREKVIA_SHELF_FILES})
install(FILES ${FREKVIA_SHELF_FILES} DESTINATION ${CMAKE_INSTALL_DATADIR}/frekvia/tables)
