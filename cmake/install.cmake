# cmake --install: the program, its manual, its menu entry with icons and AppStream data, its
# documents and licences, and the web page when it was built. A Release build installs the
# program stripped; a Debian build leaves that to dh_strip, which keeps the debug symbols apart.
install(TARGETS zarn2 RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
if(CMAKE_BUILD_TYPE STREQUAL Release)
  install(CODE "execute_process(COMMAND ${CMAKE_STRIP} \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/zarn2\")")
endif()

configure_file(docs/zarn2.6 ${PROJECT_BINARY_DIR}/zarn2.6 @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/zarn2.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

configure_file(data/zarn2.desktop.in ${PROJECT_BINARY_DIR}/${ZARN2_APP_ID}.desktop @ONLY)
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

install(FILES README.md LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(DIRECTORY docs/licences/ DESTINATION ${CMAKE_INSTALL_DOCDIR}/licences)

if(ZARN2_WEB)
  install(DIRECTORY ${PROJECT_BINARY_DIR}/web/site/ DESTINATION ${CMAKE_INSTALL_DATADIR}/zarn2/web)
endif()
