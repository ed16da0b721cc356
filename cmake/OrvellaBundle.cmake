# orvella_add_bundle(<target> NAME <bundle name> IDENTIFIER <id> VERSION <short version>
#                    [RESOURCES <file>...])
# Lays an executable target out as <build>/bundles/<NAME>.app/Contents/{MacOS,Resources,
# Info.plist}, so identifiers, versions and resources are read the way the system reads them.
function(orvella_add_bundle target)
  cmake_parse_arguments(B "" "NAME;IDENTIFIER;VERSION" "RESOURCES" ${ARGN})
  set(contents "${CMAKE_BINARY_DIR}/bundles/${B_NAME}.app/Contents")
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${contents}/MacOS")
  set(ORVELLA_BUNDLE_NAME "${B_NAME}")
  set(ORVELLA_BUNDLE_IDENTIFIER "${B_IDENTIFIER}")
  set(ORVELLA_BUNDLE_VERSION "${B_VERSION}")
  set(ORVELLA_BUNDLE_EXECUTABLE "$<TARGET_FILE_NAME:${target}>")
  configure_file(${PROJECT_SOURCE_DIR}/cmake/Info.plist.in "${contents}/Info.plist.tmpl" @ONLY)
  file(GENERATE OUTPUT "${contents}/Info.plist" INPUT "${contents}/Info.plist.tmpl")
  foreach(resource IN LISTS B_RESOURCES)
    get_filename_component(resource_name "${resource}" NAME)
    add_custom_command(TARGET ${target} POST_BUILD
      COMMAND ${CMAKE_COMMAND} -E make_directory "${contents}/Resources"
      COMMAND ${CMAKE_COMMAND} -E copy_if_different "${resource}" "${contents}/Resources/${resource_name}")
  endforeach()
  set_property(TARGET ${target} PROPERTY ORVELLA_BUNDLE_PATH "${CMAKE_BINARY_DIR}/bundles/${B_NAME}.app")
endfunction()
