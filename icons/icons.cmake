# The game's icon at the hicolor theme's sizes, as SVG and as the window's icon, drawn by icongen
# with the video BIOS's glyphs in the game's colours.
set(ICON_SIZES 16 24 32 48 64 128 256)
set(ICON_DIR ${PROJECT_BINARY_DIR}/generated/icons)
set(WINDOW_ICON_CPP ${PROJECT_BINARY_DIR}/generated/window_icon.cpp)
set(ICON_SVG ${ICON_DIR}/scalable.svg)
set(ICON_PNGS)
foreach(size ${ICON_SIZES})
  list(APPEND ICON_PNGS ${ICON_DIR}/${size}x${size}.png)
endforeach()
add_executable(icongen icons/icongen.cpp)
target_link_libraries(icongen PRIVATE zarn2_headless)
# It writes the window's icon as the window's header declares it.
zarn2_include_folders(icongen frontends/window/window_icon.h)
add_custom_command(
  OUTPUT ${ICON_PNGS} ${ICON_SVG} ${WINDOW_ICON_CPP}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${ICON_DIR}
  COMMAND icongen ${ICON_DIR} ${WINDOW_ICON_CPP} ${ICON_SIZES} svg
  DEPENDS icongen
  COMMENT "Drawing the icons")
add_custom_target(icons ALL DEPENDS ${ICON_PNGS} ${ICON_SVG})
