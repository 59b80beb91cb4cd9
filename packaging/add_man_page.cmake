# add_man_page(TARGET PAGE COMPONENT NAME_LINE EXTRA): the man page
# PAGE.1.gz of the program that TARGET builds, written by man_page.cmake
# from the program's --help and --version whenever the program is built,
# and installed in section 1 with the install component COMPONENT.
# NAME_LINE is the page's one-line description, EXTRA the help2man include
# file with the sections the help does not give.
find_program(HELP2MAN help2man REQUIRED)
find_program(GZIP gzip REQUIRED)

function(add_man_page target page component name_line extra)
  set(output ${CMAKE_CURRENT_BINARY_DIR}/${page}.1.gz)
  set(writer ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/man_page.cmake)
  add_custom_command(OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:${target}> -DHELP2MAN=${HELP2MAN}
            -DGZIP=${GZIP} "-DNAME=${name_line}" -DEXTRA=${extra} -DOUTPUT=${output}
            -P ${writer}
    DEPENDS ${target} ${writer} ${extra}
    COMMENT "Writing the man page of ${page}")
  add_custom_target(${page}_man_page ALL DEPENDS ${output})
  install(FILES ${output} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT ${component})
endfunction()
