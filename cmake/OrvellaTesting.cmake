# orvella_add_test(<name> LABELS <label>... SOURCES <file>... [LIBS <target>...])
# One GoogleTest executable per call; each test case becomes its own CTest test carrying
# the labels. The shared test main gives every process its own HOME and XDG folders and
# runs Qt offscreen.
include(GoogleTest)

function(orvella_add_test name)
  cmake_parse_arguments(T "" "" "LABELS;SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE OrvellaTestSupport ${T_LIBS})
  gtest_discover_tests(${name}
    PROPERTIES LABELS "${T_LABELS}" ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
    DISCOVERY_TIMEOUT 60)
endfunction()
