# Run by ctest at its start (see QvxSuiteTests.cmake): lists the suites of
# QVX_SUITE_PROGRAM, when the program is newer than the last list, and adds
# one test per suite.

if(NOT EXISTS "${QVX_SUITE_PROGRAM}")
  get_filename_component(missing "${QVX_SUITE_PROGRAM}" NAME)
  add_test("${missing}_NOT_BUILT" "${missing}_NOT_BUILT")
  return()
endif()

if(NOT EXISTS "${QVX_SUITE_LIST_FILE}" OR "${QVX_SUITE_PROGRAM}" IS_NEWER_THAN "${QVX_SUITE_LIST_FILE}")
  execute_process(
    COMMAND "${QVX_SUITE_PROGRAM}" --gtest_list_tests
    WORKING_DIRECTORY "${QVX_SUITE_WORKDIR}"
    OUTPUT_VARIABLE listing
    ERROR_VARIABLE listing_errors
    RESULT_VARIABLE listed
    TIMEOUT 60)
  if(NOT listed EQUAL 0)
    message(FATAL_ERROR "${QVX_SUITE_PROGRAM} --gtest_list_tests failed (${listed}):\n${listing}\n${listing_errors}")
  endif()

  # Suite lines start in the first column ("Suite." or "Prefix/Suite/0.  #
  # TypeParam = ..."); their tests follow indented. A suite whose tests are
  # all disabled would run nothing, so it gets no entry.
  string(REPLACE ";" "\\;" listing "${listing}")
  string(REPLACE "\n" ";" lines "${listing}")
  set(suites "")
  set(suite "")
  set(enabled OFF)
  foreach(line IN LISTS lines)
    if(line MATCHES "^([^ #][^ ]*)\\.( .*)?$")
      if(suite AND enabled)
        list(APPEND suites "${suite}")
      endif()
      set(suite "${CMAKE_MATCH_1}")
      set(enabled OFF)
      if(suite MATCHES "(^|/)DISABLED_")
        set(suite "")
      endif()
    elseif(line MATCHES "^  ([^ ]+)")
      if(NOT CMAKE_MATCH_1 MATCHES "^DISABLED_")
        set(enabled ON)
      endif()
    endif()
  endforeach()
  if(suite AND enabled)
    list(APPEND suites "${suite}")
  endif()

  set(script "")
  foreach(suite IN LISTS suites)
    string(APPEND script
      "add_test([==[${QVX_SUITE_NAME}:${suite}]==] [==[${QVX_SUITE_PROGRAM}]==] [==[--gtest_filter=${suite}.*]==])\n"
      "set_tests_properties([==[${QVX_SUITE_NAME}:${suite}]==] PROPERTIES WORKING_DIRECTORY [==[${QVX_SUITE_WORKDIR}]==])\n")
  endforeach()
  file(WRITE "${QVX_SUITE_LIST_FILE}" "${script}")
endif()

include("${QVX_SUITE_LIST_FILE}")
