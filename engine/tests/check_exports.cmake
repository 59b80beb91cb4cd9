# Compares the dynamic symbols a library defines with the functions its header
# declares through PRAVELT_API. Fails on any missing or extra export.
execute_process(COMMAND nm -D --defined-only ${LIBRARY}
  OUTPUT_VARIABLE nm_output RESULT_VARIABLE nm_result)
if(NOT nm_result EQUAL 0)
  message(FATAL_ERROR "nm failed on ${LIBRARY}")
endif()
string(REGEX MATCHALL "[0-9a-fA-F]+ [A-Za-z] [A-Za-z_0-9@.]+" nm_lines "${nm_output}")
set(exported "")
foreach(line IN LISTS nm_lines)
  string(REGEX REPLACE "^[0-9a-fA-F]+ [A-Za-z] " "" symbol "${line}")
  string(REGEX REPLACE "@.*$" "" symbol "${symbol}")
  # The version node itself is listed as an absolute symbol by some linkers.
  if(NOT symbol MATCHES "^(LIBPRAVELT|VERS_)")
    list(APPEND exported ${symbol})
  endif()
endforeach()

file(READ ${HEADER} header_text)
string(REGEX MATCHALL "PRAVELT_API[^(]*[ *]([A-Z_]+)\\(" declarations "${header_text}")
set(declared "")
foreach(declaration IN LISTS declarations)
  string(REGEX REPLACE "^.*[ *]([A-Z_]+)\\($" "\\1" name "${declaration}")
  list(APPEND declared ${name})
endforeach()

list(SORT exported)
list(REMOVE_DUPLICATES exported)
list(SORT declared)
if(NOT exported STREQUAL declared)
  message(FATAL_ERROR "exported: ${exported}\ndeclared: ${declared}")
endif()
message(STATUS "exports: ${exported}")
