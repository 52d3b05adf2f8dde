# A source tree whose folders are layered one way (the core, the windows):
# each folder names the folders it uses, which must be declared above it,
# and every build checks its includes against what it may use.

# Sets `allowed` to what module NAME may include: the modules after it and
# what those may include in turn. LIST_VAR names the list of the modules
# declared so far, which NAME joins; PREFIX keys each module's own list
# (PREFIX_<module>_ALLOWED). Called from a module function, it sets both in
# the scope that called the function.
macro(tarvolen_layer_module kind list_var prefix name)
  set(allowed "")
  foreach(dependency IN ITEMS ${ARGN})
    if(NOT dependency IN_LIST ${list_var})
      message(FATAL_ERROR "${kind} module ${name} uses ${dependency}, which is not declared above it")
    endif()
    list(APPEND allowed ${dependency} ${${prefix}_${dependency}_ALLOWED})
  endforeach()
  list(REMOVE_DUPLICATES allowed)
  set(${prefix}_${name}_ALLOWED ${allowed} PARENT_SCOPE)
  set(${list_var} ${${list_var}} ${name} PARENT_SCOPE)
endmacro()

# Checks the includes of the FILES of module NAME (a folder of ROOT) before
# TARGET builds: an include of another folder of ROOT that is not ALLOWED
# stops the build.
function(tarvolen_check_includes kind root name target)
  cmake_parse_arguments(PARSE_ARGV 4 check "" "" "ALLOWED;FILES")
  string(TOLOWER ${kind} tree)
  file(MAKE_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/includes)
  set(stamp ${CMAKE_CURRENT_BINARY_DIR}/includes/${name}.checked)
  add_custom_command(OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -DMODULE=${name} -DFOLDER=${root}/${name}
      -DROOT=${root} -DKIND=${kind} "-DALLOWED=${check_ALLOWED}"
      -P ${CMAKE_SOURCE_DIR}/cmake/CheckModuleIncludes.cmake
    COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
    DEPENDS ${check_FILES} ${CMAKE_SOURCE_DIR}/cmake/CheckModuleIncludes.cmake
    COMMENT "Checking the includes of ${tree} module ${name}"
    VERBATIM)
  add_custom_target(tarvolen_${tree}_${name}_includes DEPENDS ${stamp})
  add_dependencies(${target} tarvolen_${tree}_${name}_includes)
endfunction()
