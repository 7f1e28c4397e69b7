# The analytics collector's host and keys are read at run time: from
# config/analytics.json next to the binary (an installed build), else from
# this source tree, where the uncommitted analytics.local.json holds a real
# build's keys and the committed analytics.json empty ones. Only the folder
# is compiled in, never a value.
if(BELTWORKS_WEB)
  target_compile_definitions(beltgame PRIVATE BELTWORKS_ANALYTICS_SETTINGS_DIR="/config") # in the page's data package
else()
  target_compile_definitions(beltgame PRIVATE BELTWORKS_ANALYTICS_SETTINGS_DIR="${PROJECT_SOURCE_DIR}/config")
endif()

# The event queue lives in SQLite; request bodies are gzip-compressed.
find_package(SQLite3 REQUIRED)
target_link_libraries(beltgame PUBLIC SQLite::SQLite3 ZLIB::ZLIB)

# A test runs the shipped game against a loopback collector.
if(TARGET beltworks_tests)
  target_compile_definitions(beltworks_tests PRIVATE BELTWORKS_EXECUTABLE="$<TARGET_FILE:beltworks>")
  add_dependencies(beltworks_tests beltworks)
endif()
