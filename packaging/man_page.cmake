# Writes the gzipped man page of a program at build time: help2man turns
# `PROGRAM --help` and `PROGRAM --version` into the page, and the help of
# every subcommand the main help lists (if it lists any) becomes a section
# of its own, so the page follows the program's options without being
# edited. NAME is the page's one-line description, EXTRA the help2man
# include file with the sections the help does not give.
#
# cmake -DPROGRAM=... -DHELP2MAN=... -DGZIP=... -DNAME=... -DEXTRA=<.h2m>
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

get_filename_component(page_name "${OUTPUT}" NAME_WLE)
get_filename_component(program_name "${page_name}" NAME_WLE)

# A [COMMANDS] section with the help of each subcommand, or nothing.
function(commands_section help output_variable)
  subcommands_of("${help}" commands)
  set(text)
  if(commands)
    set(text "[COMMANDS]\n")
  endif()
  foreach(command IN LISTS commands)
    run_or_fail(command_help "${PROGRAM}" ${command} --help)
    as_roff("${command_help}" command_help)
    string(APPEND text ".SS \"${program_name} ${command}\"\n.nf\n${command_help}.fi\n")
  endforeach()
  set(${output_variable} "${text}" PARENT_SCOPE)
endfunction()

run_or_fail(main_help "${PROGRAM}" --help)
commands_section("${main_help}" include_text)
file(READ "${EXTRA}" extra)
string(APPEND include_text "\n${extra}")

get_filename_component(folder "${OUTPUT}" DIRECTORY)
set(include_file "${folder}/${page_name}.h2m")
set(page "${folder}/${page_name}")
file(WRITE "${include_file}" "${include_text}")
run_or_fail(ignored "${HELP2MAN}" --no-info --section=1 "--name=${NAME}"
  --include=${include_file} --output=${page} "${PROGRAM}")
# Debian installs man pages compressed at the highest level, without a time
# stamp in the gzip header so the package builds the same every time.
execute_process(COMMAND "${GZIP}" -9 -n -c "${page}" OUTPUT_FILE "${OUTPUT}" RESULT_VARIABLE code)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "${GZIP} failed (${code})")
endif()
