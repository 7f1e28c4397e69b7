# Build settings live in config/build.json and reach the game as a generated
# header, so no address is ever written in code. Keys are never here: they are
# read at run time (config/analytics.cmake).
set(BELTWORKS_BUILD_ASSETS_DIR ${PROJECT_BINARY_DIR}/assets)
if(BELTWORKS_WEB)
  set(BELTWORKS_BUILD_ASSETS_DIR /assets) # where the page's data package puts them (web/CMakeLists.txt)
endif()
set(BUILD_SETTINGS_JSON ${PROJECT_SOURCE_DIR}/config/build.json)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${BUILD_SETTINGS_JSON})
file(READ ${BUILD_SETTINGS_JSON} build_settings)
string(JSON URL_EVALUATE GET "${build_settings}" URL_evaluate)
string(JSON BUILD_VERSION GET "${build_settings}" version)
string(JSON SHOW_FPS GET "${build_settings}" show_fps)
string(JSON CHEAT_PRESS_THRESHOLD GET "${build_settings}" cheat_press_threshold)
configure_file(${PROJECT_SOURCE_DIR}/config/BuildSettings.h.in
               ${PROJECT_BINARY_DIR}/generated/config/BuildSettings.h @ONLY)
get_target_property(beltgame_type beltgame TYPE)
if(beltgame_type STREQUAL "INTERFACE_LIBRARY")
  target_include_directories(beltgame INTERFACE ${PROJECT_BINARY_DIR}/generated)
else()
  target_include_directories(beltgame PUBLIC ${PROJECT_BINARY_DIR}/generated)
endif()
