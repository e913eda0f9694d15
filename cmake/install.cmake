# cmake --install: the program and its window module, its manual, its menu entry with icons and
# AppStream data, its documents and licences, and the web page when it was built.
install(TARGETS zarn2 RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# The man page: its version from here, its languages from the catalogues ("cs | en" in the
# synopsis), its front-ends, options and exit statuses from the tables.
set(ZARN2_MAN_LANGUAGES cs ${ZARN2_LANGUAGES})
list(JOIN ZARN2_MAN_LANGUAGES " | " ZARN2_MAN_LANGUAGES)
configure_file(docs/zarn2.6 ${PROJECT_BINARY_DIR}/zarn2.6.in @ONLY)
# The same tool writes the player's manual's tables and the web page's files made from the
# catalogues (make docs).
add_library(zarn2_page_texts STATIC web/page_texts.cpp)
zarn2_include_folders(zarn2_page_texts web/page_texts.h)
target_link_libraries(zarn2_page_texts PUBLIC zarn2_lang PRIVATE zarn2_frontend_base)
add_executable(doc_tables app/doc_tables.cpp)
target_link_libraries(doc_tables PRIVATE zarn2_frontends zarn2_page_texts)
add_custom_command(
  OUTPUT ${PROJECT_BINARY_DIR}/zarn2.6
  COMMAND doc_tables man ${PROJECT_BINARY_DIR}/zarn2.6.in ${PROJECT_BINARY_DIR}/zarn2.6
  DEPENDS doc_tables ${PROJECT_BINARY_DIR}/zarn2.6.in
  COMMENT "Making the man page's tables from the front-ends, the options and the exit statuses")
add_custom_target(man-page ALL DEPENDS ${PROJECT_BINARY_DIR}/zarn2.6)
install(FILES ${PROJECT_BINARY_DIR}/zarn2.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

# The menu entry: an action for each language of the catalogues, made at build as the man page is.
configure_file(data/zarn2.desktop.in ${PROJECT_BINARY_DIR}/${ZARN2_APP_ID}.desktop.in @ONLY)
add_custom_command(
  OUTPUT ${PROJECT_BINARY_DIR}/${ZARN2_APP_ID}.desktop
  COMMAND doc_tables desktop ${PROJECT_BINARY_DIR}/${ZARN2_APP_ID}.desktop.in
          ${PROJECT_BINARY_DIR}/${ZARN2_APP_ID}.desktop
  DEPENDS doc_tables ${PROJECT_BINARY_DIR}/${ZARN2_APP_ID}.desktop.in
  COMMENT "Making the menu entry's actions from the catalogues")
add_custom_target(desktop-entry ALL DEPENDS ${PROJECT_BINARY_DIR}/${ZARN2_APP_ID}.desktop)
install(FILES ${PROJECT_BINARY_DIR}/${ZARN2_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
configure_file(data/zarn2.metainfo.xml.in ${PROJECT_BINARY_DIR}/${ZARN2_APP_ID}.metainfo.xml @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/${ZARN2_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size ${ICON_SIZES})
  install(FILES ${ICON_DIR}/${size}x${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME ${ZARN2_APP_ID}.png)
endforeach()
install(FILES ${ICON_SVG} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME ${ZARN2_APP_ID}.svg)

install(FILES README.md LICENSE docs/manual.md docs/contributing.md docs/translating.md docs/FAITHFUL.md
        DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(DIRECTORY docs/licences/ DESTINATION ${CMAKE_INSTALL_DOCDIR}/licences)

if(ZARN2_WEB)
  install(DIRECTORY ${PROJECT_BINARY_DIR}/web/site/ DESTINATION ${CMAKE_INSTALL_DATADIR}/zarn2/web)
endif()
if(TARGET zarn2_window_module)
  install(TARGETS zarn2_window_module LIBRARY DESTINATION ${WINDOW_MODULE_DIR})
endif()
