# Runs one headless scenario and compares its output with the expected file.
string(REGEX REPLACE "\\.orb$" ".out" expected_file "${SCRIPT}")
execute_process(
  COMMAND ${EXE} --headless --seed 1 --script ${SCRIPT}
  OUTPUT_VARIABLE actual
  ERROR_VARIABLE errors
  RESULT_VARIABLE status)
file(READ ${expected_file} expected)
if(NOT actual STREQUAL expected)
  file(WRITE ${ACTUAL} "${actual}")
  message(FATAL_ERROR "output differs from ${expected_file} (actual output in ${ACTUAL})\n${errors}")
endif()
set(expected_status 0)
if(EXISTS "${SCRIPT}.status")
  file(READ "${SCRIPT}.status" expected_status)
  string(STRIP "${expected_status}" expected_status)
endif()
if(NOT status STREQUAL expected_status)
  message(FATAL_ERROR "exit status ${status}, expected ${expected_status}\n${errors}")
endif()
