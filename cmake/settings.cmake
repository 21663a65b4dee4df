# The build-time settings: the three web addresses and the webmaster's e-mail address.
# marvolin_write_settings() checks them and writes them into a generated header as C++
# string literals, so that any text a setting may hold ("#", quotes, backslashes, accents)
# reaches the program unchanged.
#
# Also runs on its own, which is how the tests try it:
#   cmake -DMARVOLIN_OWN_SITE=... -DMARVOLIN_FAN_SITE_1=... -DMARVOLIN_FAN_SITE_2=...
#         -DMARVOLIN_WEBMASTER=... -DOUTPUT=header.h -P cmake/settings.cmake

set(MARVOLIN_SETTINGS_TEMPLATE ${CMAKE_CURRENT_LIST_DIR}/buildsettings.h.in)

# Texts are checked byte by byte in hexadecimal, each byte written "xx " (CMake's regular
# expressions know no byte values): a match on whole groups can never start inside a byte.
set(_tail "[89ab][0-9a-f] ") # a continuation byte
# One character in UTF-8, in its shortest form, no surrogate halves, nothing above U+10FFFF.
set(_utf8_character
  "[0-7][0-9a-f] |c[2-9a-f] ${_tail}|d[0-9a-f] ${_tail}"
  "|e0 [ab][0-9a-f] ${_tail}|e[1-9a-cef] ${_tail}${_tail}|ed [89][0-9a-f] ${_tail}"
  "|f0 [9ab][0-9a-f] ${_tail}${_tail}|f[1-3] ${_tail}${_tail}${_tail}|f4 8[0-9a-f] ${_tail}${_tail}")
string(CONCAT _utf8_character ${_utf8_character})
# Control characters: U+0000-U+001F, U+007F and U+0080-U+009F.
set(_control " ([01][0-9a-f]|7f|c2 [89][0-9a-f]) ")
# Characters that change the direction in which the text around them is shown, so that an
# address shows otherwise than it is opened: U+061C, U+200E, U+200F, U+202A-U+202E and
# U+2066-U+2069.
set(_direction " (d8 9c|e2 80 8[ef]|e2 80 a[a-e]|e2 81 a[6-9]) ")

function(_marvolin_hex_bytes out text)
  string(HEX "${text}" hex)
  string(REGEX REPLACE "(..)" "\\1 " hex "${hex}")
  set(${out} "${hex}" PARENT_SCOPE)
endfunction()

# "U+202E" for the UTF-8 bytes of one character given as "e2 80 ae ".
function(_marvolin_code_point out bytes)
  string(REGEX MATCHALL "[0-9a-f][0-9a-f]" bytes "${bytes}")
  list(POP_FRONT bytes lead)
  list(LENGTH bytes more)
  if(more EQUAL 0)
    math(EXPR code "0x${lead}")
  elseif(more EQUAL 1)
    math(EXPR code "0x${lead} & 0x1f")
  else()
    math(EXPR code "0x${lead} & 0x0f")
  endif()
  foreach(byte IN LISTS bytes)
    math(EXPR code "(${code} << 6) | (0x${byte} & 0x3f)")
  endforeach()
  math(EXPR code "${code}" OUTPUT_FORMAT HEXADECIMAL)
  string(SUBSTRING "${code}" 2 -1 digits)
  string(TOUPPER "${digits}" digits)
  string(LENGTH "${digits}" length)
  if(length LESS 4) # at least four digits
    math(EXPR from "${length} - 1")
    string(SUBSTRING "000${digits}" ${from} -1 digits)
  endif()
  set(${out} "U+${digits}" PARENT_SCOPE)
endfunction()

# CMake drops blanks (spaces, tabs, carriage returns) at the end of a -D value before any
# script sees it, so "-DMARVOLIN_OWN_SITE=http://a.example/ " would quietly become another
# address. The value as typed is read from this process's own command line (Linux keeps it
# in /proc/self/cmdline, one argument after another, each ended by a zero byte); when it
# ended in blanks they are put back, so that the check below refuses the value, and the
# cache keeps it that way, so that configuring again refuses it again.
function(_marvolin_restore_dropped_blanks name)
  if(NOT EXISTS /proc/self/cmdline)
    return()
  endif()
  file(READ /proc/self/cmdline arguments HEX)
  string(REGEX REPLACE "(..)" "\\1 " arguments "${arguments}")
  string(REPLACE "00 " ";" arguments "${arguments}")
  # "-D" "NAME=value" as two arguments reads as "-DNAME=value".
  string(REGEX REPLACE "(^|;)2d 44 ;" "\\12d 44 " arguments "${arguments}")
  _marvolin_hex_bytes(key "-D${name}")
  set(blanks "")
  foreach(argument IN LISTS arguments)
    # -DNAME=value or -DNAME:TYPE=value; the last one given is the one CMake keeps.
    if(argument MATCHES "^${key}(3a ([4-7][0-9a-f] )+)?3d (.*)$")
      string(REGEX MATCH "((20|09|0d) )+$" blanks "${CMAKE_MATCH_3}")
    endif()
  endforeach()
  if(blanks STREQUAL "")
    return()
  endif()
  set(value "${${name}}")
  string(REGEX MATCHALL "[0-9a-f][0-9a-f]" blanks "${blanks}")
  foreach(blank IN LISTS blanks)
    if(blank STREQUAL "20")
      string(APPEND value " ")
    elseif(blank STREQUAL "09")
      string(APPEND value "\t")
    else()
      string(APPEND value "\r")
    endif()
  endforeach()
  if(NOT CMAKE_SCRIPT_MODE_FILE)
    get_property(help CACHE ${name} PROPERTY HELPSTRING)
    set(${name} "${value}" CACHE STRING "${help}" FORCE)
  endif()
  set(${name} "${value}" PARENT_SCOPE)
endfunction()

# Stops with a message naming the setting when the value would not work in the program, or
# would show otherwise than the program uses it.
function(marvolin_check_setting name value kind)
  if(value STREQUAL "")
    message(FATAL_ERROR "${name} is empty: give it a value with -D${name}=...")
  endif()
  _marvolin_hex_bytes(bytes "${value}")
  if(NOT bytes MATCHES "^(${_utf8_character})+$")
    string(REGEX MATCH "^(${_utf8_character})*" valid "${bytes}")
    string(LENGTH "${valid}" offset)
    math(EXPR offset "${offset} / 3")
    message(FATAL_ERROR "${name} is not valid UTF-8 text: its byte ${offset} (counted from 0) "
                        "belongs to no UTF-8 character")
  endif()
  if(" ${bytes}" MATCHES "${_control}")
    _marvolin_code_point(character "${CMAKE_MATCH_1}")
    message(FATAL_ERROR "${name} holds the control character ${character}: no line break, tab or "
                        "other control character belongs in it")
  endif()
  if(" ${bytes}" MATCHES "${_direction}")
    _marvolin_code_point(character "${CMAKE_MATCH_1}")
    message(FATAL_ERROR "${name} holds the direction control ${character}, which would show the text "
                        "in another order than the program uses it")
  endif()
  if(value MATCHES "^ ")
    message(FATAL_ERROR "${name} begins with a blank: \"${value}\"")
  endif()
  if(value MATCHES " $")
    message(FATAL_ERROR "${name} ends with a blank: \"${value}\"")
  endif()
  if(kind STREQUAL "address" AND NOT value MATCHES "^[A-Za-z][A-Za-z0-9+.-]*://[^/?#]")
    message(FATAL_ERROR "${name} is not an absolute web address (scheme://host/...): \"${value}\"")
  endif()
  if(kind STREQUAL "email" AND NOT value MATCHES "^[^@ ]+@[^@ ]+$")
    message(FATAL_ERROR "${name} is not an e-mail address (name@host): \"${value}\"")
  endif()
endfunction()

# The value as the inside of a C++ string literal.
function(marvolin_literal out value)
  string(REPLACE "\\" "\\\\" value "${value}")
  string(REPLACE "\"" "\\\"" value "${value}")
  set(${out} "${value}" PARENT_SCOPE)
endfunction()

function(marvolin_write_settings output)
  set(names MARVOLIN_OWN_SITE MARVOLIN_FAN_SITE_1 MARVOLIN_FAN_SITE_2 MARVOLIN_WEBMASTER)
  foreach(name IN LISTS names)
    _marvolin_restore_dropped_blanks(${name})
  endforeach()
  marvolin_check_setting(MARVOLIN_OWN_SITE "${MARVOLIN_OWN_SITE}" address)
  marvolin_check_setting(MARVOLIN_FAN_SITE_1 "${MARVOLIN_FAN_SITE_1}" address)
  marvolin_check_setting(MARVOLIN_FAN_SITE_2 "${MARVOLIN_FAN_SITE_2}" address)
  marvolin_check_setting(MARVOLIN_WEBMASTER "${MARVOLIN_WEBMASTER}" email)
  marvolin_literal(OWN_SITE "${MARVOLIN_OWN_SITE}")
  marvolin_literal(FAN_SITE_1 "${MARVOLIN_FAN_SITE_1}")
  marvolin_literal(FAN_SITE_2 "${MARVOLIN_FAN_SITE_2}")
  marvolin_literal(WEBMASTER "${MARVOLIN_WEBMASTER}")
  configure_file(${MARVOLIN_SETTINGS_TEMPLATE} ${output} @ONLY)
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  marvolin_write_settings(${OUTPUT})
endif()
