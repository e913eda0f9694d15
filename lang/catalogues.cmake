# The language catalogues: every po/CODE.po is a language, checked and compiled by msgfmt, and the
# MO files are put into one C++ source as bytes (one binary, nothing to find at run time). A
# translator adds po/CODE.po and nothing else; a line it does not translate yet is printed in
# Czech, and the build says how much of each catalogue is translated.
find_program(MSGFMT msgfmt)
if(NOT MSGFMT)
  message(FATAL_ERROR "msgfmt not found: install the Debian package 'gettext'")
endif()
# A folder outside the tree may add languages to a build of its own (make pseudo's generated one),
# so that nothing made for a test is left among the catalogues of po/.
set(ZARN2_MORE_CATALOGUES "" CACHE PATH "A folder whose CODE.po files are languages too")
file(GLOB PO_FILES CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/../po/*.po)
if(ZARN2_MORE_CATALOGUES)
  file(GLOB MORE_PO_FILES CONFIGURE_DEPENDS ${ZARN2_MORE_CATALOGUES}/*.po)
  list(APPEND PO_FILES ${MORE_PO_FILES})
endif()
# ZARN2_CATALOGUES: the file of each language, in the order of ZARN2_LANGUAGES.
set(ZARN2_LANGUAGES)
set(ZARN2_CATALOGUES)
foreach(po ${PO_FILES})
  get_filename_component(code ${po} NAME_WE)
  if(NOT code MATCHES "^[A-Za-z0-9_]+$")
    message(FATAL_ERROR "${po}: a catalogue's name is its language's code (letters, digits, _)")
  endif()
  if(code IN_LIST ZARN2_LANGUAGES)
    message(FATAL_ERROR "${po}: a second catalogue of ${code}")
  endif()
  list(APPEND ZARN2_LANGUAGES ${code})
  list(APPEND ZARN2_CATALOGUES ${po})
endforeach()
set(CATALOGUE_DIR ${CMAKE_BINARY_DIR}/generated/catalogues)
set(CATALOGUES_CPP ${CMAKE_BINARY_DIR}/generated/catalogues.cpp)
set(MO_FILES)
foreach(po ${ZARN2_CATALOGUES})
  get_filename_component(code ${po} NAME_WE)
  add_custom_command(
    OUTPUT ${CATALOGUE_DIR}/${code}.mo
    COMMAND ${CMAKE_COMMAND} -DMSGFMT=${MSGFMT} -DPO=${po}
            -DMO=${CATALOGUE_DIR}/${code}.mo -P ${CMAKE_CURRENT_LIST_DIR}/compile_catalogue.cmake
    DEPENDS ${po} ${CMAKE_CURRENT_LIST_DIR}/compile_catalogue.cmake
    COMMENT "Checking and compiling the catalogue ${code}.po"
    VERBATIM)
  list(APPEND MO_FILES ${CATALOGUE_DIR}/${code}.mo)
endforeach()
add_custom_command(
  OUTPUT ${CATALOGUES_CPP}
  COMMAND ${CMAKE_COMMAND} -DOUT=${CATALOGUES_CPP} -DDIR=${CATALOGUE_DIR}
          "-DCODES=${ZARN2_LANGUAGES}" -P ${CMAKE_CURRENT_LIST_DIR}/embed_catalogues.cmake
  DEPENDS ${MO_FILES} ${CMAKE_CURRENT_LIST_DIR}/embed_catalogues.cmake
  COMMENT "Compiling the catalogues into the program"
  VERBATIM)
set(LANG_SOURCES ${CMAKE_CURRENT_LIST_DIR}/catalogue.cpp ${CMAKE_CURRENT_LIST_DIR}/decoration.cpp
                 ${CMAKE_CURRENT_LIST_DIR}/locale.cpp
                 ${CATALOGUES_CPP})
