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

# tripeaks_layer(<target> DIRS <src folder>... [DEPS <layer>...] [FORBID <library>...]
#                [EXCLUDE <regex>] [ONLY <regex>])
# A static library of every .cpp under the given src/ folders (new files are picked
# up by the glob; EXCLUDE drops and ONLY keeps the paths matching a regex), with an
# include root of just those folders. DEPS are the layers directly below it, declared
# before it: it links them and sees their folders and, through them, the folders of
# everything below. An include of any other folder of src/ stops the build with a
# message naming both layers (see tripeaks_guard).
function(tripeaks_layer target)
  cmake_parse_arguments(L "" "EXCLUDE;ONLY" "DIRS;DEPS;FORBID" ${ARGN})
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
  if(L_ONLY)
    list(FILTER sources INCLUDE REGEX "${L_ONLY}")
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

  # What the layer sees: its own folders and those of every layer below it.
  set(visible ${L_DIRS})
  set(below)
  foreach(dep ${L_DEPS})
    get_property(known GLOBAL PROPERTY TRIPEAKS_LAYER_SEES_${dep} SET)
    if(NOT known)
      message(FATAL_ERROR "${target}: DEPS names ${dep}, which is not a layer declared before it")
    endif()
    get_property(dep_visible GLOBAL PROPERTY TRIPEAKS_LAYER_SEES_${dep})
    get_property(dep_below GLOBAL PROPERTY TRIPEAKS_LAYER_BELOW_${dep})
    list(APPEND visible ${dep_visible})
    list(APPEND below ${dep} ${dep_below})
  endforeach()
  list(REMOVE_DUPLICATES visible)
  list(REMOVE_DUPLICATES below)
  set_property(GLOBAL PROPERTY TRIPEAKS_LAYER_SEES_${target} ${visible})
  set_property(GLOBAL PROPERTY TRIPEAKS_LAYER_BELOW_${target} ${below})
  set_property(GLOBAL PROPERTY TRIPEAKS_LAYER_DIRS_${target} ${L_DIRS})
  if(L_DEPS)
    target_link_libraries(${target} PUBLIC ${L_DEPS})
  endif()
  tripeaks_guard(${target} "${L_DIRS}" "${visible}")
endfunction()

# tripeaks_guard(<target> <own folders> <visible folders>)
# Every header of a src/ folder the target may not see gets a stand-in under the
# target's guard root, an #error naming the two layers. The real headers lie only in
# the include roots of the layers that see them, so a stand-in is found only where
# the real header would not be.
function(tripeaks_guard target own visible)
  set(guard ${TRIPEAKS_LAYER_ROOT}/guard_${target})
  string(REPLACE ";" ", " own_text "${own}")
  file(GLOB top_dirs LIST_DIRECTORIES true CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/*)
  foreach(path ${top_dirs})
    get_filename_component(dir ${path} NAME)
    if(NOT IS_DIRECTORY ${path} OR dir IN_LIST visible)
      continue()
    endif()
    file(GLOB_RECURSE headers CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR}/src ${path}/*.h)
    foreach(h ${headers})
      file(CONFIGURE OUTPUT ${guard}/${h} CONTENT
           "#error \"${h} is not below ${target} (src/${own_text}): a layer includes only its own folders and those of the layers below it (the order: cmake/layers.cmake)\"\n")
    endforeach()
  endforeach()
  target_include_directories(${target} PRIVATE ${guard})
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

# ---- the layers, lowest first ----
#
#   engine
#   audio   cards   layout
#   ui                         (audio, layout)
#   ads     services progress  (ads: layout; services, progress: audio)
#   game                       (ui, cards, progress)
#   screens                    (game, ads, services; with the dialogs' base)
#   consent                    (screens)
#   content                    (consent; draws with cairo)
#   platform                   (engine; SDL2, cairo, curl)
#   assembly                   (content: app/game_engine, the one place that builds the game's engine)
#   app                        (assembly, platform)
#
# DEPS names the layers directly below; a layer sees everything below those too.
# Only the platform and the app may use SDL2 and curl; only content, the platform
# and the app cairo.

tripeaks_layer(tripeaks_engine DIRS engine FORBID SDL2 cairo curl)
target_link_libraries(tripeaks_engine PUBLIC spdlog::spdlog fmt::fmt nlohmann_json::nlohmann_json Threads::Threads)

# The game's subsystems, one folder and one target each.
set(TRIPEAKS_NO_LIBRARIES FORBID SDL2 cairo curl)
tripeaks_layer(tripeaks_audio DIRS audio DEPS tripeaks_engine ${TRIPEAKS_NO_LIBRARIES})
tripeaks_layer(tripeaks_cards DIRS cards DEPS tripeaks_engine ${TRIPEAKS_NO_LIBRARIES})
tripeaks_layer(tripeaks_layout DIRS layout DEPS tripeaks_engine ${TRIPEAKS_NO_LIBRARIES})
tripeaks_layer(tripeaks_ui DIRS ui DEPS tripeaks_audio tripeaks_layout ${TRIPEAKS_NO_LIBRARIES})
tripeaks_layer(tripeaks_ads DIRS ads DEPS tripeaks_layout ${TRIPEAKS_NO_LIBRARIES})
tripeaks_layer(tripeaks_services DIRS services DEPS tripeaks_audio ${TRIPEAKS_NO_LIBRARIES})
tripeaks_layer(tripeaks_progress DIRS progress DEPS tripeaks_audio ${TRIPEAKS_NO_LIBRARIES})
tripeaks_layer(tripeaks_game DIRS game DEPS tripeaks_ui tripeaks_cards tripeaks_progress ${TRIPEAKS_NO_LIBRARIES})
tripeaks_layer(tripeaks_screens DIRS screens DEPS tripeaks_game tripeaks_ads tripeaks_services ${TRIPEAKS_NO_LIBRARIES})
# pugixml is a plain parser, for the consent texts.
tripeaks_layer(tripeaks_consent DIRS consent DEPS tripeaks_screens ${TRIPEAKS_NO_LIBRARIES})
target_link_libraries(tripeaks_consent PRIVATE pugixml::pugixml)

# Authored content: scenes, templates, generated art (drawn with cairo) and sounds.
tripeaks_layer(tripeaks_content DIRS content DEPS tripeaks_consent FORBID SDL2 curl)
target_link_libraries(tripeaks_content PUBLIC PkgConfig::CAIRO)

# Desktop platform: the engine's services over SDL2, cairo and curl.
tripeaks_layer(tripeaks_platform DIRS platform DEPS tripeaks_engine)
target_link_libraries(tripeaks_platform PUBLIC PkgConfig::SDL2 PkgConfig::CAIRO PkgConfig::CURL)

# The one place that builds the game's engine (resets, content, hooks), for the
# executable, the tests, the tools and the benchmarks; no window, no device.
tripeaks_layer(tripeaks_assembly DIRS app ONLY ".*/app/game_engine\\.cpp$" DEPS tripeaks_content FORBID SDL2 curl)

# The application wires a platform to the game's engine. Everything of the
# executable but main() is a library, so tests can drive it.
tripeaks_layer(tripeaks_app DIRS app EXCLUDE ".*/app/(main|game_engine)\\.cpp$" DEPS tripeaks_assembly tripeaks_platform)
target_link_libraries(tripeaks_app PUBLIC CLI11::CLI11)
target_compile_definitions(tripeaks_app PUBLIC TRIPEAKS_VERSION="${PROJECT_VERSION}")
