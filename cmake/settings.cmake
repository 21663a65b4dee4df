# The build-time settings: the three web addresses and the webmaster's e-mail address.
# marvolin_write_settings() checks them and writes them into a generated header as C++
# string literals, so that any text a setting may hold ("#", quotes, backslashes, accents)
# reaches the program unchanged.
#
# Also runs on its own, which is how the tests try it:
#   cmake -DMARVOLIN_OWN_SITE=... -DMARVOLIN_FAN_SITE_1=... -DMARVOLIN_FAN_SITE_2=...
#         -DMARVOLIN_WEBMASTER=... -DOUTPUT=header.h -P cmake/settings.cmake

set(MARVOLIN_SETTINGS_TEMPLATE ${CMAKE_CURRENT_LIST_DIR}/buildsettings.h.in)

# Stops with a message naming the setting when the value would not work in the program.
function(marvolin_check_setting name value kind)
  if(value STREQUAL "")
    message(FATAL_ERROR "${name} is empty: give it a value with -D${name}=...")
  endif()
  if(value MATCHES "[\r\n\t]")
    message(FATAL_ERROR "${name} holds a line break or a tab: \"${value}\"")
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
