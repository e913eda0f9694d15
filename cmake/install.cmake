install(TARGETS zarn2 RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
if(TARGET zarn2_window_module)
  install(TARGETS zarn2_window_module LIBRARY DESTINATION ${WINDOW_MODULE_DIR})
endif()
