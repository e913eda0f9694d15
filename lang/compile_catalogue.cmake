# cmake -DMSGFMT=msgfmt -DPO=po/de.po -DMO=de.mo -P compile_catalogue.cmake
# Checks and compiles one catalogue, and says how much of it is translated: the rest is printed in
# Czech.
get_filename_component(dir ${MO} DIRECTORY)
file(MAKE_DIRECTORY ${dir})
execute_process(COMMAND ${MSGFMT} --check --statistics -o ${MO} ${PO}
                RESULT_VARIABLE failed ERROR_VARIABLE said)
if(failed)
  message(FATAL_ERROR "${said}")
endif()
# "512 translated messages, 3 fuzzy translations, 105 untranslated messages."
string(REGEX MATCH "^([0-9]+) translated" translated "${said}")
set(translated ${CMAKE_MATCH_1})
set(total ${translated})
foreach(other fuzzy untranslated)
  if(said MATCHES "([0-9]+) ${other}")
    math(EXPR total "${total} + ${CMAKE_MATCH_1}")
  endif()
endforeach()
get_filename_component(code ${PO} NAME_WE)
math(EXPR percent "100 * ${translated} / ${total}")
if(translated EQUAL total)
  message(STATUS "po/${code}.po: all ${total} lines translated")
else()
  math(EXPR rest "${total} - ${translated}")
  message(STATUS "po/${code}.po: ${translated} of ${total} lines translated (${percent} %); "
                 "the other ${rest} are printed in Czech")
endif()
