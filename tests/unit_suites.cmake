# Registers the unit tests with ctest, one test per GoogleTest suite: read by
# ctest before it runs anything, from the suites the unit-test binary lists.
# A suite runs in one process of its own, so that its tests share one engine
# and one set of endgame tables instead of building them again for each test
# (a cost that dominates under the sanitizers), and in a working directory of
# its own, so that suites running side by side never share a file.
#   ZEL_UNIT_BINARY   the unit-test binary
#   ZEL_UNIT_PREFIX   prefix of the test names, e.g. "unit."
#   ZEL_UNIT_WORKDIR  folder that holds the suites' working directories
if(NOT EXISTS "${ZEL_UNIT_BINARY}")
  # Not built yet: a test that says so instead of silently running nothing.
  add_test("${ZEL_UNIT_PREFIX}NOT_BUILT" "${ZEL_UNIT_BINARY}")
  return()
endif()
execute_process(COMMAND "${ZEL_UNIT_BINARY}" --gtest_list_tests
  OUTPUT_VARIABLE listing RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${ZEL_UNIT_BINARY} --gtest_list_tests failed: ${status}")
endif()

# "Suite." lines name the suites; the indented lines below each are its tests.
string(REPLACE "\n" ";" lines "${listing}")
set(suites "")
foreach(line IN LISTS lines)
  if(line MATCHES "^([A-Za-z_][A-Za-z0-9_]*)\\.$")
    set(suite ${CMAKE_MATCH_1})
    list(APPEND suites ${suite})
    set(enabled_${suite} FALSE)
  elseif(line MATCHES "^  ([A-Za-z0-9_]+)" AND suite)
    if(NOT CMAKE_MATCH_1 MATCHES "^DISABLED_")
      set(enabled_${suite} TRUE)
    endif()
  endif()
endforeach()

foreach(suite IN LISTS suites)
  set(name "${ZEL_UNIT_PREFIX}${suite}")
  set(workdir "${ZEL_UNIT_WORKDIR}/${suite}")
  file(MAKE_DIRECTORY "${workdir}")
  add_test("${name}" "${ZEL_UNIT_BINARY}" "--gtest_filter=${suite}.*")
  set_tests_properties("${name}" PROPERTIES WORKING_DIRECTORY "${workdir}")
  # A suite of measurements only (their names start with DISABLED_) runs nothing.
  if(NOT enabled_${suite})
    set_tests_properties("${name}" PROPERTIES DISABLED TRUE)
  endif()
endforeach()
