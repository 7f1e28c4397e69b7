# Box2D: Debian's own source of the installed version, when scripts/setup has
# unpacked it into third_party/box2d, built here with its profile timers off
# (they read the clock several times per island and step, which costs a
# floor of small islands a fifth of its frame; nothing reads the profile).
# Without that source, Debian's shared library: the same solver, timers on.
# scripts/bench turns it off for a reference build on the shared library.
option(BELTWORKS_BOX2D_FROM_SOURCE "Build Box2D from third_party/box2d when it is there" ON)
set(BOX2D_SOURCE_DIR ${PROJECT_SOURCE_DIR}/third_party/box2d)
if(BELTWORKS_BOX2D_FROM_SOURCE AND EXISTS ${BOX2D_SOURCE_DIR}/src/common/b2_timer.cpp)
  file(GLOB_RECURSE box2d_sources ${BOX2D_SOURCE_DIR}/src/*.cpp)
  list(FILTER box2d_sources EXCLUDE REGEX "/b2_timer\\.cpp$")
  add_library(beltbox2d STATIC ${box2d_sources} ${CMAKE_CURRENT_LIST_DIR}/box2d/NoProfileTimer.cpp)
  target_include_directories(beltbox2d SYSTEM PUBLIC ${BOX2D_SOURCE_DIR}/include)
  target_include_directories(beltbox2d PRIVATE ${BOX2D_SOURCE_DIR}/src)
  # Debian's build flags for the library, whatever this tree's build type.
  target_compile_options(beltbox2d PRIVATE -O2 -w)
  set_target_properties(beltbox2d PROPERTIES POSITION_INDEPENDENT_CODE ON)
  add_library(box2d::box2d ALIAS beltbox2d)
  message(STATUS "Box2D: Debian's source in third_party/box2d, profile timers off")
else()
  find_package(box2d REQUIRED)
  message(STATUS "Box2D: Debian's shared library (run scripts/setup for the build without profile timers)")
endif()
