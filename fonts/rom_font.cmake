# The video BIOS's character generator, made at build time from GNU Unifont (8x16) and the
# console-setup VGA8 fonts (8x8; Uni2 has the most of code page 437, the others may fill in).
find_file(UNIFONT_HEX unifont.hex PATHS /usr/share/unifont NO_DEFAULT_PATH)
if(NOT UNIFONT_HEX)
  message(FATAL_ERROR "GNU Unifont (unifont.hex) not found: install the Debian package 'unifont'")
endif()
find_file(VGA8_UNI2 Uni2-VGA8.psf.gz PATHS /usr/share/consolefonts NO_DEFAULT_PATH)
if(NOT VGA8_UNI2)
  message(FATAL_ERROR "The VGA8 console fonts not found: install the Debian package 'console-setup-linux'")
endif()
file(GLOB VGA8_OTHERS /usr/share/consolefonts/*-VGA8.psf.gz)
list(REMOVE_ITEM VGA8_OTHERS ${VGA8_UNI2})
list(SORT VGA8_OTHERS)
# What no VGA8 font has (a few arrows and mathematical signs) comes from the X11 fixed 5x8.
find_file(FIXED_5X8 5x8.pcf.gz PATHS /usr/share/fonts/X11/misc NO_DEFAULT_PATH)
if(NOT FIXED_5X8)
  message(FATAL_ERROR "The X11 fixed 5x8 font not found: install the Debian package 'xfonts-base'")
endif()
find_package(ZLIB REQUIRED)
add_executable(fontgen fonts/fontgen.cpp fonts/font_readers.cpp render/cp437.cpp)
zarn2_include_folders(fontgen fonts render)
target_link_libraries(fontgen PRIVATE ZLIB::ZLIB)
set(ROM_FONT_CPP ${PROJECT_BINARY_DIR}/generated/rom_font.cpp)
add_custom_command(
  OUTPUT ${ROM_FONT_CPP}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/generated
  COMMAND fontgen ${UNIFONT_HEX} ${ROM_FONT_CPP} ${VGA8_UNI2} ${VGA8_OTHERS} ${FIXED_5X8}
  DEPENDS fontgen ${UNIFONT_HEX} ${VGA8_UNI2} ${VGA8_OTHERS} ${FIXED_5X8}
  COMMENT "Generating the ROM font from GNU Unifont, the VGA8 console fonts and the fixed 5x8")
