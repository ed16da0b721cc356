# One function per kind of artefact a deliverable is made of: a program laid out as a bundle
# with its resources, a plug-in, a user guide. A deliverable's CMakeLists.txt is a few calls.

# Makes the resources at build time: user guides and the browser's images.
add_executable(orvella_resource_maker ${CMAKE_CURRENT_LIST_DIR}/ResourceMaker.cpp)
target_link_libraries(orvella_resource_maker PRIVATE Qt6::Gui)

# orvella_add_user_guide(<target> SOURCE <guide.html> NAME <resource name> TITLE <title>)
# The guide as <build>/resources/<NAME>.pdf, made from its HTML source; a bundle takes it
# with RESOURCE_TARGETS <target>.
function(orvella_add_user_guide target)
  cmake_parse_arguments(G "" "SOURCE;NAME;TITLE" "" ${ARGN})
  set(pdf ${CMAKE_BINARY_DIR}/resources/${G_NAME}.pdf)
  add_custom_command(OUTPUT ${pdf}
    COMMAND $<TARGET_FILE:orvella_resource_maker> guide ${G_SOURCE} ${pdf} ${G_TITLE}
    DEPENDS orvella_resource_maker ${G_SOURCE}
    COMMENT "Making the user guide ${G_NAME}.pdf")
  add_custom_target(${target} DEPENDS ${pdf})
  set_target_properties(${target} PROPERTIES ORVELLA_RESOURCE_FILES "${pdf}")
endfunction()

# orvella_gather_resources(<target> <out variable> <files> <resource targets>)
# The files and those the resource targets make, in <out variable>; <target> is built after
# the resource targets.
function(orvella_gather_resources target out files resource_targets)
  set(resources ${files})
  foreach(resource_target IN LISTS resource_targets)
    add_dependencies(${target} ${resource_target})
    get_target_property(made ${resource_target} ORVELLA_RESOURCE_FILES)
    list(APPEND resources ${made})
  endforeach()
  set(${out} ${resources} PARENT_SCOPE)
endfunction()

# orvella_add_program(<target> NAME <bundle name> IDENTIFIER <bundle id> VERSION <version>
#                     SOURCES <file>... LIBS <target>... [RESOURCES <file>...]
#                     [RESOURCE_TARGETS <target>...] [SCRIPTS <target>...])
# An executable laid out as <build>/bundles/<NAME>.app (see orvella_add_bundle), with the
# resource files and the files that the resource targets (user guides, images) make, and the
# compiled scripts (orvella_add_compiled_script) in Contents/Resources/Scripts.
function(orvella_add_program target)
  cmake_parse_arguments(P "" "NAME;IDENTIFIER;VERSION"
    "SOURCES;LIBS;RESOURCES;RESOURCE_TARGETS;SCRIPTS" ${ARGN})
  add_executable(${target} ${P_SOURCES})
  target_link_libraries(${target} PRIVATE ${P_LIBS})
  orvella_gather_resources(${target} resources "${P_RESOURCES}" "${P_RESOURCE_TARGETS}")
  orvella_add_bundle(${target} NAME "${P_NAME}" IDENTIFIER ${P_IDENTIFIER} VERSION ${P_VERSION}
    RESOURCES ${resources})
  set(scripts "${CMAKE_BINARY_DIR}/bundles/${P_NAME}.app/Contents/Resources/Scripts")
  foreach(script IN LISTS P_SCRIPTS)
    add_dependencies(${target} ${script})
    add_custom_command(TARGET ${target} POST_BUILD
      COMMAND ${CMAKE_COMMAND} -E make_directory "${scripts}"
      COMMAND ${CMAKE_COMMAND} -E copy_if_different "$<TARGET_FILE:${script}>" "${scripts}")
  endforeach()
endfunction()

# orvella_add_compiled_script(<target> NAME <script name> SOURCES <file>... LIBS <target>...)
# A compiled script as the script facility loads it (platform/osa/CompiledScript.h): a shared
# object exporting OSAScriptExecuteEvent only, <build>/scripts/<target>/<NAME>.scpt; a program
# takes it into its bundle with SCRIPTS <target>.
#
# A script is loaded anew for every call, by a program that has loaded the script facility and
# Qt already. So it binds to the program's shared libraries instead of naming them as its own:
# each load would otherwise walk their whole dependency tree again, most of a call's cost. The
# script is compiled with its libraries' usage requirements; of the libraries, only the static
# ones are linked into it. A symbol the program does not have fails the script's load.
function(orvella_add_compiled_script target)
  cmake_parse_arguments(S "" "NAME" "SOURCES;LIBS" ${ARGN})
  orvella_add_plugin(${target} NAME ${S_NAME} ENTRY OSAScriptExecuteEvent
    FOLDER "${CMAKE_BINARY_DIR}/scripts/${target}" SUFFIX .scpt
    SOURCES ${S_SOURCES} BINDS_TO_HOST)
  set_target_properties(${target} PROPERTIES AUTOMOC OFF)
  foreach(lib IN LISTS S_LIBS)
    # Evaluated over the library's own dependencies too.
    target_include_directories(${target} SYSTEM PRIVATE
      "$<TARGET_PROPERTY:${lib},INTERFACE_INCLUDE_DIRECTORIES>")
    target_compile_definitions(${target} PRIVATE
      "$<TARGET_PROPERTY:${lib},INTERFACE_COMPILE_DEFINITIONS>")
    get_target_property(type ${lib} TYPE)
    if(type STREQUAL "STATIC_LIBRARY")
      target_link_libraries(${target} PRIVATE "$<TARGET_FILE:${lib}>")
      add_dependencies(${target} ${lib})
    endif()
  endforeach()
endfunction()

# orvella_add_plugin(<target> NAME <file name> SOURCES <file>... LIBS <target>...
#                    [ENTRY <symbol>] [HOST_BUNDLE <host bundle name> | FOLDER <folder>]
#                    [SUFFIX <suffix>] [BINDS_TO_HOST]
#                    [RESOURCE_BUNDLE <identifier> RESOURCES <file>...
#                     [RESOURCE_TARGETS <target>...]])
# A shared object that exports its entry only (XTActivateCallback unless ENTRY names
# another); everything else it holds, the static libraries it links included, stays local.
# Every symbol it uses is defined at link time, unless BINDS_TO_HOST leaves some to the
# program that loads it.
# With HOST_BUNDLE it is built into that host's <build>/bundles/<host>.app/Contents/XTensions,
# where the host loads it; with FOLDER into that folder; otherwise into <build>/plugins. Its
# file name ends in SUFFIX (".so" unless given). With RESOURCE_BUNDLE its resource
# bundle <NAME>.bundle lies beside it: Contents/Info.plist with the identifier and the
# resource files in Contents/Resources, with the files the resource targets (images) make.
function(orvella_add_plugin target)
  cmake_parse_arguments(P "BINDS_TO_HOST" "NAME;ENTRY;HOST_BUNDLE;FOLDER;SUFFIX;RESOURCE_BUNDLE"
    "SOURCES;LIBS;RESOURCES;RESOURCE_TARGETS" ${ARGN})
  if(NOT P_ENTRY)
    set(P_ENTRY XTActivateCallback)
  endif()
  if(NOT P_SUFFIX)
    set(P_SUFFIX .so)
  endif()
  if(P_HOST_BUNDLE)
    set(folder "${CMAKE_BINARY_DIR}/bundles/${P_HOST_BUNDLE}.app/Contents/XTensions")
  elseif(P_FOLDER)
    set(folder "${P_FOLDER}")
  else()
    set(folder "${CMAKE_BINARY_DIR}/plugins")
  endif()
  add_library(${target} MODULE ${P_SOURCES})
  target_link_libraries(${target} PRIVATE ${P_LIBS})
  set(exports "${CMAKE_CURRENT_BINARY_DIR}/${target}.exports")
  # Written only when it changes: a rewrite at every configure would link the plug-in again.
  file(CONFIGURE OUTPUT ${exports} CONTENT "{\n  global: ${P_ENTRY};\n  local: *;\n};\n")
  set_target_properties(${target} PROPERTIES PREFIX "" SUFFIX "${P_SUFFIX}"
    OUTPUT_NAME "${P_NAME}" LIBRARY_OUTPUT_DIRECTORY "${folder}" LINK_DEPENDS ${exports})
  target_link_options(${target} PRIVATE "LINKER:--version-script=${exports}")
  if(NOT P_BINDS_TO_HOST)
    target_link_options(${target} PRIVATE "LINKER:--no-undefined")
  endif()
  set_property(TARGET ${target} PROPERTY ORVELLA_PLUGIN_PATH "${folder}/${P_NAME}${P_SUFFIX}")
  if(P_RESOURCE_BUNDLE)
    set(contents "${folder}/${P_NAME}.bundle/Contents")
    set(ORVELLA_BUNDLE_IDENTIFIER "${P_RESOURCE_BUNDLE}")
    set(ORVELLA_BUNDLE_NAME "${P_NAME}")
    configure_file(${PROJECT_SOURCE_DIR}/cmake/ResourceBundle.plist.in "${contents}/Info.plist"
      @ONLY)
    orvella_gather_resources(${target} resources "${P_RESOURCES}" "${P_RESOURCE_TARGETS}")
    foreach(resource IN LISTS resources)
      get_filename_component(resource_path "${resource}" ABSOLUTE)
      get_filename_component(resource_name "${resource}" NAME)
      add_custom_command(TARGET ${target} POST_BUILD
        COMMAND ${CMAKE_COMMAND} -E make_directory "${contents}/Resources"
        COMMAND ${CMAKE_COMMAND} -E copy_if_different "${resource_path}"
          "${contents}/Resources/${resource_name}")
    endforeach()
  endif()
endfunction()
