# The browser build: the same project compiled by Debian's emscripten
# (scripts/web configures it with emcmake). Its libraries come from Debian's
# sources, built by scripts/web-libs into prefixes outside the checkout and
# handed in as CMAKE_FIND_ROOT_PATH; the header-only ones are the host's.
set(BELTWORKS_TESTS OFF CACHE BOOL "" FORCE)
set(BELTWORKS_BENCH OFF CACHE BOOL "" FORCE)

# The table packages and sounds are the native build's (its packing tool is a
# host program); scripts/web builds them first.
set(BELTWORKS_HOST_ASSETS_DIR "" CACHE PATH "assets/ of a native build: the tables packed, the sounds")
if(NOT IS_DIRECTORY "${BELTWORKS_HOST_ASSETS_DIR}")
  message(FATAL_ERROR "BELTWORKS_HOST_ASSETS_DIR must name a native build's assets/ (scripts/web sets it)")
endif()

# Exceptions are caught (the game reports bad input by them) and routines hand
# over by tail call.
add_compile_options(-fexceptions -mtail-call)
# <coroutine> for libc++ 13, whose std::experimental home clang 14 calls deprecated at every co_await.
include_directories(SYSTEM ${PROJECT_SOURCE_DIR}/web/compat)
add_compile_options(-Wno-deprecated-experimental-coroutine)
add_link_options(-fexceptions -mtail-call)

find_package(SDL2 REQUIRED CONFIG)
find_package(SDL2_ttf REQUIRED CONFIG)
find_package(SDL2_mixer REQUIRED CONFIG)
find_package(ZLIB REQUIRED)
find_package(SQLite3 REQUIRED)
# Static archives export only their "-static" targets: the project names the plain ones.
foreach(pair "SDL2::SDL2=SDL2::SDL2-static" "SDL2_ttf::SDL2_ttf=SDL2_ttf::SDL2_ttf-static"
             "SDL2_mixer::SDL2_mixer=SDL2_mixer::SDL2_mixer-static")
  string(REPLACE "=" ";" names ${pair})
  list(GET names 0 plain)
  list(GET names 1 static)
  if(NOT TARGET ${plain})
    add_library(${plain} INTERFACE IMPORTED)
    set_target_properties(${plain} PROPERTIES INTERFACE_LINK_LIBRARIES ${static})
  endif()
endforeach()

# Boost.Multiprecision and nlohmann-json are headers only: the host's, seen
# through a folder of their own so no other host header leaks in.
set(host_headers ${PROJECT_BINARY_DIR}/host-headers)
file(MAKE_DIRECTORY ${host_headers})
foreach(dir boost nlohmann)
  if(NOT EXISTS ${host_headers}/${dir})
    file(CREATE_LINK /usr/include/${dir} ${host_headers}/${dir} SYMBOLIC)
  endif()
endforeach()
add_library(Boost::boost INTERFACE IMPORTED)
set_target_properties(Boost::boost PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${host_headers})
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
set_target_properties(nlohmann_json::nlohmann_json PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${host_headers})
add_library(Threads::Threads INTERFACE IMPORTED) # no threads: their work runs between frames

# Sources that only the desktop build compiles (libcurl, OpenSSL, worker
# threads); each has a counterpart under a web/ folder.
set(BELTWORKS_EXCLUDED_SOURCES "/platform/(HttpClient|PinnedTls|HttpTransfer)\\.cpp$|/engine/device/(UrlOpener|SharedLibrary)\\.cpp$")
