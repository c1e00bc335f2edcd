# Compiles the string tables and images of resources/<library>/ into a target.
# String tables: every *.txt file, lines "<id> <text>" in UTF-8 ("#" starts a comment line;
# an id may stand in several files when they give it the same text;
# "\n", "\t" and "\\" in a text are a line break, a tab and a backslash).
# Images: resources/<library>/images/<id>_<name>.<ext>, embedded as bytes.
function(kalvena_resources target library)
  set(dir ${CMAKE_SOURCE_DIR}/resources/${library})
  file(GLOB texts CONFIGURE_DEPENDS ${dir}/*.txt)
  file(GLOB images CONFIGURE_DEPENDS ${dir}/images/*)
  list(SORT texts)
  list(SORT images)
  set(out ${CMAKE_CURRENT_BINARY_DIR}/resources_${library}.cpp)
  set(kind library)
  if(ARGV2 STREQUAL "PROGRAM")
    set(kind program)
  endif()
  add_custom_command(
    OUTPUT ${out}
    COMMAND rcgen ${library} ${kind} ${out} --texts ${texts} --images ${images}
    DEPENDS rcgen ${texts} ${images}
    COMMENT "Compiling the resources of ${library}"
    VERBATIM)
  target_sources(${target} PRIVATE ${out})
endfunction()

# The form compiler's step reruns only when a file it saw before changes: a source added
# since the last configure (with a new form) would miss its header. When the list of a
# target's sources changes, its step's stamp goes, so the next build runs it again.
function(kalvena_forms_refresh target)
  string(MD5 liste "${ARGN}")
  set(merker "${CMAKE_CURRENT_BINARY_DIR}/${target}_autogen_sources.md5")
  set(alt "")
  if(EXISTS "${merker}")
    file(READ "${merker}" alt)
  endif()
  if(NOT alt STREQUAL liste)
    file(REMOVE "${CMAKE_CURRENT_BINARY_DIR}/${target}_autogen/timestamp")
    file(WRITE "${merker}" "${liste}")
  endif()
endfunction()

# A library of ours: the sources of the given folders (not recursing into ui/).
function(kalvena_library target kind)
  cmake_parse_arguments(ARG "" "" "DIRS" ${ARGN})
  set(sources)
  set(forms)
  foreach(d ${ARG_DIRS})
    file(GLOB s CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${d}/*.cpp)
    file(GLOB f CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${d}/*.ui)
    list(APPEND sources ${s})
    list(APPEND forms ${f})
  endforeach()
  # The forms are sources too, so that a changed form is compiled in the same build.
  add_library(${target} ${kind} ${sources} ${forms})
  kalvena_forms_refresh(${target} ${sources} ${forms})
  target_link_libraries(${target} PUBLIC kalvena_options)
endfunction()
