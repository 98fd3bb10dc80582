# Runs one scenario script headless with a fresh data directory and checks the outcome.
#   -DKALVANOR=<executable> -DSCRIPT=<file.kvs> -DWORK=<scratch directory>
# Script comments the check reads:
#   # expect-error: TEXT   the run must exit 1 and print TEXT (after "<script path>")
#   # produces: FILE       FILE (relative to the run directory) must exist and not be empty
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/data)

file(STRINGS ${SCRIPT} lines)
set(expected_error "")
set(products "")
foreach(line IN LISTS lines)
    if(line MATCHES "^# expect-error: (.*)$")
        set(expected_error "${CMAKE_MATCH_1}")
    elseif(line MATCHES "^# produces: (.*)$")
        list(APPEND products "${CMAKE_MATCH_1}")
    endif()
endforeach()

execute_process(
    COMMAND ${KALVANOR} --headless --script ${SCRIPT} --data-dir ${WORK}/data
    WORKING_DIRECTORY ${WORK}
    RESULT_VARIABLE status
    OUTPUT_VARIABLE out
    ERROR_VARIABLE err)
message("${out}${err}")

if(expected_error STREQUAL "")
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "scenario failed with status ${status}")
    endif()
else()
    if(NOT status EQUAL 1)
        message(FATAL_ERROR "expected exit status 1, got ${status}")
    endif()
    string(FIND "${err}" "${SCRIPT}${expected_error}" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "expected the error '${SCRIPT}${expected_error}'")
    endif()
endif()

foreach(product IN LISTS products)
    if(NOT EXISTS ${WORK}/${product})
        message(FATAL_ERROR "the scenario did not write ${product}")
    endif()
    file(SIZE ${WORK}/${product} size)
    if(size EQUAL 0)
        message(FATAL_ERROR "the scenario wrote an empty ${product}")
    endif()
endforeach()
