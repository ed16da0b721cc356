# orvella_add_test(<name> LABELS <label>... SOURCES <file>... [LIBS <target>...]
#                  [WITHOUT_WIDGETS] [PARAMETER <parameter> <value>...])
# One GoogleTest executable per call; each test case becomes its own CTest test carrying
# the labels. The shared test main gives every process its own HOME and XDG folders and
# runs Qt offscreen, in a Qt Widgets application unless WITHOUT_WIDGETS says the tested code
# links none (the program is then checked for it). With PARAMETER every test case runs once
# for each value, given to the program as --<parameter>=<value> (testsupport::testParameter)
# and named with "/<value>" after the case.
include(GoogleTest)

# The test programs of the sanitizer passes (.ci/run): the platform's and the engine's under
# ThreadSanitizer, those and the simulated hosts' under AddressSanitizer.
add_custom_target(tsan_tests)
add_custom_target(asan_tests)

function(orvella_add_test name)
  cmake_parse_arguments(T "WITHOUT_WIDGETS" "" "LABELS;SOURCES;LIBS;PARAMETER" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  if(T_WITHOUT_WIDGETS)
    target_link_libraries(${name} PRIVATE OrvellaTestSupportGui ${T_LIBS})
    orvella_check_links_no_widgets(${name})
  else()
    target_link_libraries(${name} PRIVATE OrvellaTestSupport ${T_LIBS})
  endif()
  list(GET T_LABELS 0 first_label)
  set(sanitizer_options "")
  if(ORVELLA_SANITIZE STREQUAL "thread")
    # A longer history lets it restore the stacks of earlier accesses, Qt's frames included.
    set(sanitizer_options
      "TSAN_OPTIONS=set:suppressions=${PROJECT_SOURCE_DIR}/cmake/tsan.supp history_size=7")
  elseif(ORVELLA_SANITIZE MATCHES "address")
    set(sanitizer_options "ASAN_OPTIONS=set:halt_on_error=1:detect_stack_use_after_return=1"
      "UBSAN_OPTIONS=set:halt_on_error=1:print_stacktrace=1")
  endif()
  # One run without a parameter, or one for each of its values.
  set(runs "-")
  if(T_PARAMETER)
    list(POP_FRONT T_PARAMETER parameter)
    set(runs ${T_PARAMETER})
  endif()
  set(test_lists "")
  foreach(run IN LISTS runs)
    set(run_arguments "")
    if(run STREQUAL "-")
      set(test_list ${name}_TESTS)
    else()
      set(test_list ${name}_${run}_TESTS)
      set(run_arguments EXTRA_ARGS "--${parameter}=${run}" TEST_SUFFIX "/${run}")
    endif()
    list(APPEND test_lists ${test_list})
    gtest_discover_tests(${name} ${run_arguments} TEST_LIST ${test_list}
      PROPERTIES LABELS "${first_label}" ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
        ENVIRONMENT_MODIFICATION "${sanitizer_options}"
      DISCOVERY_TIMEOUT 60)
  endforeach()
  if("platform" IN_LIST T_LABELS OR "engine" IN_LIST T_LABELS)
    add_dependencies(tsan_tests ${name})
    add_dependencies(asan_tests ${name})
  elseif("sim" IN_LIST T_LABELS)
    add_dependencies(asan_tests ${name})
  endif()
  # Discovery passes one label through; a script run after it gives every test all of them.
  list(LENGTH T_LABELS label_count)
  if(label_count GREATER 1)
    set(labels_script "${CMAKE_CURRENT_BINARY_DIR}/${name}_labels.cmake")
    file(WRITE ${labels_script} "")
    foreach(test_list IN LISTS test_lists)
      file(APPEND ${labels_script} "if(${test_list})\n"
        "  set_tests_properties(\${${test_list}} PROPERTIES LABELS \"${T_LABELS}\")\n"
        "endif()\n")
    endforeach()
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${labels_script})
  endif()
endfunction()
