# Fails, naming each one, when a file of textio/, Utilities/ or common/ under
# ROOT includes by a path that climbs out of a folder (".."): quoted includes
# are looked up from the including file's own folder first, so such a path
# reaches any layer past the include roots that keep each layer to the ones
# it may use.
#
#   cmake -DROOT=<folder> -P relative_includes.cmake
file(GLOB_RECURSE files ${ROOT}/textio/* ${ROOT}/Utilities/* ${ROOT}/common/*)
set(climbing "")
foreach(file IN LISTS files)
  file(STRINGS ${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]([^\">]*[/\\\\])?\\.\\.[/\\\\]")
  foreach(include IN LISTS includes)
    string(APPEND climbing "\n  ${file}: ${include}")
  endforeach()
endforeach()
if(climbing)
  message(FATAL_ERROR "includes across layers by a relative path:${climbing}")
endif()
