# The libraries of the web build: built for WebAssembly by tools/web/deps.sh into one prefix
# (FORTRESS_WEB_DEPS), under the same target names the desktop build finds on the system.
if(NOT FORTRESS_WEB_DEPS)
  message(FATAL_ERROR "The web build needs -DFORTRESS_WEB_DEPS=PREFIX (the libraries made by tools/web/deps.sh)")
endif()
list(PREPEND CMAKE_FIND_ROOT_PATH ${FORTRESS_WEB_DEPS})
list(PREPEND CMAKE_PREFIX_PATH ${FORTRESS_WEB_DEPS})

# The static builds export <name>-static targets; the game links the plain names.
function(fortress_web_library name)
  if(NOT TARGET ${name})
    add_library(${name} INTERFACE IMPORTED)
    target_link_libraries(${name} INTERFACE ${name}-static)
  endif()
endfunction()

find_package(SDL2 REQUIRED CONFIG)
fortress_web_library(SDL2::SDL2)
# SDL_image reads PNG through its own stb_image and writes it through its own miniz; its
# package file asks for libpng all the same.
if(NOT TARGET PNG::PNG)
  add_library(PNG::PNG INTERFACE IMPORTED)
endif()
find_package(SDL2_image REQUIRED CONFIG)
fortress_web_library(SDL2_image::SDL2_image)
find_package(SDL2_ttf REQUIRED CONFIG)
fortress_web_library(SDL2_ttf::SDL2_ttf)
find_package(SDL2_mixer REQUIRED CONFIG)
fortress_web_library(SDL2_mixer::SDL2_mixer)
find_package(box2d REQUIRED CONFIG)

add_library(SQLite::SQLite3 STATIC IMPORTED)
set_target_properties(SQLite::SQLite3 PROPERTIES IMPORTED_LOCATION ${FORTRESS_WEB_DEPS}/lib/libsqlite3.a
                                                 INTERFACE_INCLUDE_DIRECTORIES ${FORTRESS_WEB_DEPS}/include)

# nlohmann-json is headers only: the system's own, through a folder that holds nothing else
# (the rest of /usr/include is the host's C library, not the page's).
set(FORTRESS_WEB_JSON_INCLUDE ${CMAKE_BINARY_DIR}/web-include)
if(NOT EXISTS ${FORTRESS_WEB_JSON_INCLUDE}/nlohmann/json.hpp)
  if(NOT EXISTS /usr/include/nlohmann/json.hpp)
    message(FATAL_ERROR "nlohmann/json.hpp not found: install nlohmann-json3-dev")
  endif()
  file(MAKE_DIRECTORY ${FORTRESS_WEB_JSON_INCLUDE})
  file(CREATE_LINK /usr/include/nlohmann ${FORTRESS_WEB_JSON_INCLUDE}/nlohmann SYMBOLIC)
endif()
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
set_target_properties(nlohmann_json::nlohmann_json PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${FORTRESS_WEB_JSON_INCLUDE})

# The page runs on one thread: the pthread names compile, no thread is ever started.
add_library(Threads::Threads INTERFACE IMPORTED)

# Every file: <coroutine> from web/include, exceptions as WebAssembly's own.
include_directories(BEFORE SYSTEM ${CMAKE_SOURCE_DIR}/web/include)
add_compile_options(-fwasm-exceptions -Wno-deprecated-experimental-coroutine)
add_link_options(-fwasm-exceptions)
