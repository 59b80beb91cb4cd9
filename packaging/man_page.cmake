# Writes the gzipped man page of the command-line program at build time:
# help2man turns `PROGRAM --help` into the page, and the help of every
# subcommand the main help lists becomes a section of its own, so the page
# follows the program's options without being edited.
#
# cmake -DPROGRAM=... -DHELP2MAN=... -DGZIP=... -DVERSION=... -DEXTRA=<.h2m>
#       -DOUTPUT=<page.1.gz> -P man_page.cmake

function(run_or_fail output_variable)
  execute_process(COMMAND ${ARGN} OUTPUT_VARIABLE text RESULT_VARIABLE code)
  if(NOT code EQUAL 0)
    message(FATAL_ERROR "${ARGN} failed (${code})")
  endif()
  set(${output_variable} "${text}" PARENT_SCOPE)
endfunction()

# The subcommands: the first word of each line of the main help's
# "Subcommands:" list, up to the blank line that ends it.
function(subcommands_of help output_variable)
  string(REPLACE "\n" ";" lines "${help}")
  set(names)
  set(in_list FALSE)
  foreach(line IN LISTS lines)
    if(line MATCHES "^Subcommands:")
      set(in_list TRUE)
    elseif(in_list AND line MATCHES "^  +([a-z][a-z0-9-]*)")
      list(APPEND names "${CMAKE_MATCH_1}")
    elseif(in_list)
      break()
    endif()
  endforeach()
  set(${output_variable} ${names} PARENT_SCOPE)
endfunction()

# Help text as literal roff lines: backslashes escaped, a line starting with a
# dot or an apostrophe protected from being read as a request, and dashes
# written as the minus sign that option names are typed with.
function(as_roff text output_variable)
  string(REPLACE "\\" "\\e" text "${text}")
  string(REPLACE "-" "\\-" text "${text}")
  string(REGEX REPLACE "(^|\n)([.'])" "\\1\\\\&\\2" text "${text}")
  set(${output_variable} "${text}" PARENT_SCOPE)
endfunction()

run_or_fail(main_help "${PROGRAM}" --help)
subcommands_of("${main_help}" commands)
if(NOT commands)
  message(FATAL_ERROR "No subcommands found in the help of ${PROGRAM}")
endif()

set(include_text "[COMMANDS]\n")
foreach(command IN LISTS commands)
  run_or_fail(help "${PROGRAM}" ${command} --help)
  as_roff("${help}" help)
  string(APPEND include_text ".SS \"pravelt ${command}\"\n.nf\n${help}.fi\n")
endforeach()
file(READ "${EXTRA}" extra)
string(APPEND include_text "\n${extra}")

get_filename_component(page_name "${OUTPUT}" NAME_WLE)
get_filename_component(folder "${OUTPUT}" DIRECTORY)
set(include_file "${folder}/${page_name}.h2m")
set(page "${folder}/${page_name}")
file(WRITE "${include_file}" "${include_text}")
run_or_fail(ignored "${HELP2MAN}" --no-info --section=1 --version-string=${VERSION}
  "--name=analysis and synthesis of planar transmission lines"
  --include=${include_file} --output=${page} "${PROGRAM}")
# Debian installs man pages compressed at the highest level, without a time
# stamp in the gzip header so the package builds the same every time.
execute_process(COMMAND "${GZIP}" -9 -n -c "${page}" OUTPUT_FILE "${OUTPUT}" RESULT_VARIABLE code)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "${GZIP} failed (${code})")
endif()
