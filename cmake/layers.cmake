# Build targets that keep to the game's layering.
#
# The sources include each other as "layer/file.h" from src/. Handing src/ itself to
# the compiler would let every layer include every other, so each layer gets its own
# include root in the build tree instead, holding links to just its own source
# folders. A layer sees its own root and, through its links, the roots of the layers
# below it.
#
# Headers of libraries a layer must not use (SDL2, cairo, curl) are shadowed by
# headers that stop the build with a message: leaving the library unlinked is not
# enough, since <SDL2/SDL.h> or <cairo/cairo.h> would still be found under
# /usr/include.

set(TRIPEAKS_LAYER_ROOT ${CMAKE_BINARY_DIR}/layers)

# tripeaks_layer(<target> DIRS <src folder>... [FORBID <library>...] [EXCLUDE <regex>])
# A static library of every .cpp under the given src/ folders (new files are picked
# up by the glob), with an include root of just those folders.
function(tripeaks_layer target)
  cmake_parse_arguments(L "" "EXCLUDE" "DIRS;FORBID" ${ARGN})
  set(root ${TRIPEAKS_LAYER_ROOT}/${target})
  file(MAKE_DIRECTORY ${root})
  set(sources)
  foreach(dir ${L_DIRS})
    if(NOT EXISTS ${root}/${dir})
      file(CREATE_LINK ${CMAKE_SOURCE_DIR}/src/${dir} ${root}/${dir} SYMBOLIC)
    endif()
    file(GLOB_RECURSE dir_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${dir}/*.cpp)
    list(APPEND sources ${dir_sources})
  endforeach()
  if(L_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "${L_EXCLUDE}")
  endif()
  if(NOT sources)
    # A layer with no code yet still carries its include root and links.
    set(sources ${CMAKE_SOURCE_DIR}/cmake/empty_layer.cpp)
  endif()
  add_library(${target} STATIC ${sources})
  target_include_directories(${target} PUBLIC ${root})
  tripeaks_warnings(${target})
  if(L_FORBID)
    tripeaks_forbid(${target} ${L_FORBID})
  endif()
endfunction()

# tripeaks_forbid(<target> <library>...)
# Shadows every header of those libraries for the target's own sources.
function(tripeaks_forbid target)
  foreach(lib ${ARGN})
    set(shadow ${TRIPEAKS_LAYER_ROOT}/forbid_${lib})
    if(NOT EXISTS ${shadow}/.done)
      set(headers)
      foreach(sysdir ${CMAKE_CXX_IMPLICIT_INCLUDE_DIRECTORIES} /usr/include /usr/local/include)
        file(GLOB found ${sysdir}/${lib}/*.h ${sysdir}/*/${lib}/*.h)
        list(APPEND headers ${found})
      endforeach()
      list(REMOVE_DUPLICATES headers)
      foreach(h ${headers})
        get_filename_component(name ${h} NAME)
        set(text "#error \"${lib} is not for this layer (the layers and what each may use: CMakeLists.txt)\"\n")
        file(WRITE ${shadow}/${lib}/${name} "${text}")
        # Also the bare spelling (<SDL.h>, <cairo.h>) for headers named after the library.
        string(TOLOWER "${name}" lname)
        string(TOLOWER "${lib}" llib)
        string(REGEX REPLACE "[0-9]+$" "" llib "${llib}")
        if(lname MATCHES "^${llib}")
          file(WRITE ${shadow}/${name} "${text}")
        endif()
      endforeach()
      file(WRITE ${shadow}/.done "")
    endif()
    target_include_directories(${target} BEFORE PRIVATE ${shadow})
  endforeach()
endfunction()
