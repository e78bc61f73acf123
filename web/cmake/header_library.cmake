# A header-only library for the web build: its headers are linked into the web prefix by scripts/web,
# from the Debian package the native build uses.
function(threebars_header_library target)
  if(NOT TARGET ${target})
    add_library(${target} INTERFACE IMPORTED)
    set_target_properties(${target} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${THREEBARS_WEB_PREFIX}/include"
                          INTERFACE_COMPILE_DEFINITIONS "${ARGN}")
  endif()
endfunction()
