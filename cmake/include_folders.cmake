# The sources include each other by their folder from the top of the tree ("pc/machine.h"). A
# library states the folders (or single headers) it owns with zarn2_include_folders(): they are
# linked into an include folder of that library's own, which is all its users see. A header of a
# library that is not linked in is then not found, so the layers (pc, then mcga, the game and the
# renderer, then the shared base of the front-ends, then each front-end's folder, then the table of
# front-ends) are kept by the build.
function(zarn2_include_folders target)
  set(root ${CMAKE_BINARY_DIR}/include/${target})
  # Made anew at each configure, so a folder once linked whole can become links of its parts (the
  # links are removed, never what they point to).
  file(REMOVE_RECURSE ${root})
  foreach(folder ${ARGN})
    get_filename_component(parent ${root}/${folder} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${folder} ${root}/${folder} SYMBOLIC)
  endforeach()
  get_target_property(type ${target} TYPE)
  if(type STREQUAL INTERFACE_LIBRARY)
    target_include_directories(${target} INTERFACE ${root})
  else()
    target_include_directories(${target} PUBLIC ${root})
  endif()
endfunction()
