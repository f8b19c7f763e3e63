# One CTest entry per test suite of a test program. A test program's start
# (sanitizer runtime, Qt, a program of several hundred megabytes) costs more
# processor time than most of its tests, so the tests of a suite share one
# process: `--gtest_filter=<Suite>.*`, named `<program>:<Suite>` (two programs
# may have suites of the same name). The suites are listed from the program
# when ctest starts, as gtest_discover_tests(... DISCOVERY_MODE PRE_TEST) does,
# so a new test needs no configure. A failure names its test in the output
# that ctest shows for the suite.

set(QVX_SUITE_TESTS_SCRIPT "${CMAKE_CURRENT_LIST_DIR}/QvxSuiteTestsList.cmake")

# qvx_add_suite_tests(<target>)
function(qvx_add_suite_tests target)
  set(list_file "${CMAKE_CURRENT_BINARY_DIR}/${target}_suites.cmake")
  set(include_file "${CMAKE_CURRENT_BINARY_DIR}/${target}_suites_include.cmake")
  file(GENERATE OUTPUT "${include_file}" CONTENT
"set(QVX_SUITE_NAME \"${target}\")
set(QVX_SUITE_PROGRAM \"$<TARGET_FILE:${target}>\")
set(QVX_SUITE_LIST_FILE \"${list_file}\")
set(QVX_SUITE_WORKDIR \"${CMAKE_CURRENT_BINARY_DIR}\")
include(\"${QVX_SUITE_TESTS_SCRIPT}\")
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${include_file}")
endfunction()
