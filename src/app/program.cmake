# Start-up with windows, and the program itself.
add_library(vantrelo_app STATIC ${CMAKE_CURRENT_LIST_DIR}/Startup.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Startup.h)
target_link_libraries(vantrelo_app PUBLIC vantrelo_ui vantrelo_appcore)
target_compile_definitions(vantrelo_app PRIVATE
    VANTRELO_VERSION_MAJOR=${PROJECT_VERSION_MAJOR}
    VANTRELO_VERSION_MINOR=${PROJECT_VERSION_MINOR}
    VANTRELO_VERSION_PATCH=${PROJECT_VERSION_PATCH})
add_executable(vantrelo ${CMAKE_CURRENT_LIST_DIR}/main.cpp)
target_link_libraries(vantrelo PRIVATE vantrelo_app)
target_compile_definitions(vantrelo PRIVATE VANTRELO_VERSION="${PROJECT_VERSION}")

# The help page ships beside the program.
configure_file(${PROJECT_SOURCE_DIR}/resources/help/vantrelohelp.html
  ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/vantrelohelp.html COPYONLY)

# Installed, the program finds its shipped files through the path from its own folder to the
# data folder; it tells an installed copy from a build tree by the empty database there.
file(RELATIVE_PATH vantrelo_data_from_bin ${CMAKE_INSTALL_FULL_BINDIR}
  ${CMAKE_INSTALL_FULL_DATADIR}/vantrelo)
target_compile_definitions(vantrelo_appcore PRIVATE
  VANTRELO_DATA_FROM_BIN="${vantrelo_data_from_bin}")
install(TARGETS vantrelo RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${PROJECT_SOURCE_DIR}/resources/help/vantrelohelp.html
  DESTINATION ${CMAKE_INSTALL_DATADIR}/vantrelo)
