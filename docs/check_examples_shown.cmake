# Fails unless DOCUMENT holds the whole text of every file in EXAMPLES.
file(READ ${DOCUMENT} document)
foreach(example IN LISTS EXAMPLES)
  file(READ ${example} text)
  string(FIND "${document}" "${text}" found)
  if(found EQUAL -1)
    message(FATAL_ERROR "${DOCUMENT} does not show ${example} as it is")
  endif()
endforeach()
