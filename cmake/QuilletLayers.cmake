# Layers: each one is a target with a rank, and may link only layers of a lower rank. The
# order, from the bottom:
#   0 base           value types every layer shares (header-only)
#   1 protocol       the numbers, message structures and API declarations of the controls
#   1 host interface what a host provides (header-only)
#   2 gdi, profile   drawing and text; profile files
#   3 core           windows, messages, dialogs
#   4 controls       the standard controls
#   4 hosts          headless and X11, implementing the host interface on core and gdi
#   5 framework      the application framework; the desktop host chosen for the program
#   6 program        the program's classes
#   7 quillet        the executable
# A layer may also be kept from the layers above it: the X11 host is linked by the host
# choice alone (ONLY_FOR), never by the framework or the program, and the headless host by
# tests alone (TESTS_ONLY). EXPORTS names the only headers of a layer that other layers may
# include (the controls offer their registration; callers use the protocol headers).
#
# quillet_layer(<target> RANK <n> FOLDERS <folder under src>... [ONLY_FOR <target>...] [TESTS_ONLY]
#               [EXPORTS <header under src>...])
function(quillet_layer target)
  cmake_parse_arguments(ARG "TESTS_ONLY" "RANK" "FOLDERS;ONLY_FOR;EXPORTS" ${ARGN})
  if(NOT DEFINED ARG_RANK)
    message(FATAL_ERROR "quillet_layer(${target}): RANK is required")
  endif()
  set_property(GLOBAL APPEND PROPERTY QUILLET_LAYERS ${target})
  set_property(TARGET ${target} PROPERTY QUILLET_LAYER_RANK ${ARG_RANK})
  set_property(TARGET ${target} PROPERTY QUILLET_LAYER_ONLY_FOR "${ARG_ONLY_FOR}")
  set_property(TARGET ${target} PROPERTY QUILLET_LAYER_TESTS_ONLY ${ARG_TESTS_ONLY})
  foreach(folder ${ARG_FOLDERS})
    set_property(GLOBAL APPEND PROPERTY QUILLET_LAYER_FOLDERS "${folder}=${target}=${ARG_RANK}")
  endforeach()
  if(ARG_TESTS_ONLY OR ARG_ONLY_FOR)
    string(JOIN "," consumers ${ARG_ONLY_FOR})
    set_property(GLOBAL APPEND PROPERTY QUILLET_LAYER_CONSUMERS "${target}=${consumers}")
  endif()
  if(ARG_EXPORTS)
    string(JOIN "," exports ${ARG_EXPORTS})
    set_property(GLOBAL APPEND PROPERTY QUILLET_LAYER_EXPORTS "${target}=${exports}")
  endif()
endfunction()

# Stops the configure when a layer links a layer that is not below it, naming both.
function(quillet_check_layers)
  get_property(layers GLOBAL PROPERTY QUILLET_LAYERS)
  foreach(layer ${layers})
    get_target_property(rank ${layer} QUILLET_LAYER_RANK)
    get_target_property(direct ${layer} LINK_LIBRARIES)
    get_target_property(interface ${layer} INTERFACE_LINK_LIBRARIES)
    foreach(dependency IN LISTS direct interface)
      string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" dependency "${dependency}")
      if(NOT TARGET "${dependency}")
        continue()
      endif()
      get_target_property(aliased ${dependency} ALIASED_TARGET)
      if(aliased)
        set(dependency ${aliased})
      endif()
      if(NOT dependency IN_LIST layers)
        continue()
      endif()
      get_target_property(dependency_rank ${dependency} QUILLET_LAYER_RANK)
      if(NOT dependency_rank LESS rank)
        message(FATAL_ERROR "Layering: ${layer} (rank ${rank}) links ${dependency} (rank ${dependency_rank}); "
                            "a layer links only layers below it")
      endif()
      get_target_property(tests_only ${dependency} QUILLET_LAYER_TESTS_ONLY)
      if(tests_only)
        message(FATAL_ERROR "Layering: ${layer} links ${dependency}, which only tests may link")
      endif()
      get_target_property(only_for ${dependency} QUILLET_LAYER_ONLY_FOR)
      if(only_for AND NOT layer IN_LIST only_for)
        message(FATAL_ERROR "Layering: ${layer} links ${dependency}, which only ${only_for} may link")
      endif()
    endforeach()
  endforeach()
endfunction()

# The layer table, as arguments for scripts/layer_includes.py.
function(quillet_layer_folder_arguments out)
  set(arguments "")
  foreach(kind folders consumers exports)
    string(TOUPPER ${kind} property)
    get_property(entries GLOBAL PROPERTY QUILLET_LAYER_${property})
    foreach(entry ${entries})
      list(APPEND arguments --${kind} "${entry}")
    endforeach()
  endforeach()
  set(${out} "${arguments}" PARENT_SCOPE)
endfunction()

# A test that fails when a source file includes a header of a layer above its own.
function(quillet_add_layer_include_test)
  find_package(Python3 COMPONENTS Interpreter)
  if(NOT Python3_Interpreter_FOUND)
    message(STATUS "Python 3 not found: the layer include test is left out")
    return()
  endif()
  quillet_layer_folder_arguments(layer_arguments)
  add_test(NAME layer_includes
           COMMAND Python3::Interpreter ${PROJECT_SOURCE_DIR}/scripts/layer_includes.py
                   --source-root ${PROJECT_SOURCE_DIR}/src ${layer_arguments})
  # The same table, printed: cmake --build build --target layer_include_counts
  add_custom_target(layer_include_counts
                    COMMAND Python3::Interpreter ${PROJECT_SOURCE_DIR}/scripts/layer_includes.py
                            --source-root ${PROJECT_SOURCE_DIR}/src ${layer_arguments} --counts
                    VERBATIM)
endfunction()
