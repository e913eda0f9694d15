# The language catalogues: po/CODE.po for every code of ZARN2_LANGUAGES is checked and compiled by
# msgfmt, and the MO files are put into one C++ source as bytes (one binary, nothing to find at
# run time). A translator adds po/CODE.po and its code here.
set(ZARN2_LANGUAGES en)

find_program(MSGFMT msgfmt)
if(NOT MSGFMT)
  message(FATAL_ERROR "msgfmt not found: install the Debian package 'gettext'")
endif()
set(CATALOGUE_DIR ${CMAKE_BINARY_DIR}/generated/catalogues)
set(CATALOGUES_CPP ${CMAKE_BINARY_DIR}/generated/catalogues.cpp)
set(MO_FILES)
foreach(code ${ZARN2_LANGUAGES})
  add_custom_command(
    OUTPUT ${CATALOGUE_DIR}/${code}.mo
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CATALOGUE_DIR}
    COMMAND ${MSGFMT} --check -o ${CATALOGUE_DIR}/${code}.mo ${CMAKE_CURRENT_LIST_DIR}/../po/${code}.po
    DEPENDS ${CMAKE_CURRENT_LIST_DIR}/../po/${code}.po
    COMMENT "Checking and compiling the catalogue po/${code}.po")
  list(APPEND MO_FILES ${CATALOGUE_DIR}/${code}.mo)
endforeach()
add_custom_command(
  OUTPUT ${CATALOGUES_CPP}
  COMMAND ${CMAKE_COMMAND} -DOUT=${CATALOGUES_CPP} -DDIR=${CATALOGUE_DIR}
          "-DCODES=${ZARN2_LANGUAGES}" -P ${CMAKE_CURRENT_LIST_DIR}/embed_catalogues.cmake
  DEPENDS ${MO_FILES} ${CMAKE_CURRENT_LIST_DIR}/embed_catalogues.cmake
  COMMENT "Compiling the catalogues into the program")
set(LANG_SOURCES ${CMAKE_CURRENT_LIST_DIR}/catalogue.cpp ${CMAKE_CURRENT_LIST_DIR}/locale.cpp
                 ${CATALOGUES_CPP})
