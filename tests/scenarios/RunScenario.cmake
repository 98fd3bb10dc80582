# Runs one scenario script headless with a fresh data directory and checks the outcome.
#   -DKALVANOR=<executable> -DSCRIPT=<file.kvs> -DWORK=<scratch directory>
#   -DFIXTURE=<kalvanor_fixture executable>
# Script comments the check reads:
#   # expect-error: TEXT   the run must exit 1 and print TEXT (after "<script path>")
#   # produces: FILE       FILE (relative to the run directory) must exist and not be empty
#   # fixture: NAME        the data directory starts with that prepared life
#   # size: WIDTHxHEIGHT   the game runs on a screen of that many pixels (else 1600x900)
#   # restart              ends one run of the game and starts the next on the same data
#                          directory: the steps after it play after a restart
#   # same life when drawn the script plays a second time with every frame drawn as the window
#                          draws it (--draw-every-frame); both runs must leave the same life
#                          (not under the sanitizers, -DSANITIZED=ON: the normal build makes
#                          the comparison, and a sanitized game day drawn twice runs past the
#                          time a test may take)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/data)

file(STRINGS ${SCRIPT} lines)
set(expected_error "")
set(products "")
set(runs 1)
set(fixture "")
set(size_args "")
set(compare_drawn FALSE)
foreach(line IN LISTS lines)
    if(line STREQUAL "# same life when drawn")
        set(compare_drawn TRUE)
    endif()
    if(line MATCHES "^# fixture: (.*)$")
        set(fixture "${CMAKE_MATCH_1}")
    endif()
    if(line MATCHES "^# size: ([0-9]+x[0-9]+)$")
        set(size_args --size "${CMAKE_MATCH_1}")
    endif()
    if(line MATCHES "^# expect-error: (.*)$")
        set(expected_error "${CMAKE_MATCH_1}")
    elseif(line MATCHES "^# produces: (.*)$")
        list(APPEND products "${CMAKE_MATCH_1}")
    elseif(line STREQUAL "# restart")
        math(EXPR runs "${runs} + 1")
    endif()
endforeach()

function(make_fixture data)
    if(NOT fixture STREQUAL "")
        execute_process(COMMAND ${FIXTURE} ${fixture} ${data} RESULT_VARIABLE made
            ERROR_VARIABLE why)
        if(NOT made EQUAL 0)
            message(FATAL_ERROR "fixture ${fixture} could not be made: ${why}")
        endif()
    endif()
endfunction()
make_fixture(${WORK}/data)

# One script per run: the run's own steps, every other line left blank so that a failure
# reports the line number of the original script.
set(scripts "")
if(runs EQUAL 1)
    set(scripts ${SCRIPT})
else()
    # The parts are written elsewhere: an include names its file from the script's own folder.
    get_filename_component(script_dir ${SCRIPT} DIRECTORY)
    file(READ ${SCRIPT} text)
    string(REPLACE ";" "\\;" text "${text}")
    string(REPLACE "\n" ";" all "${text}")
    foreach(run RANGE 1 ${runs})
        set(current 1)
        set(body "")
        foreach(line IN LISTS all)
            if(line STREQUAL "# restart")
                math(EXPR current "${current} + 1")
                string(APPEND body "\n")
            elseif(current EQUAL run)
                string(REGEX REPLACE "^([ \t]*include[ \t]+)([^ \t\"/][^\"]*)$"
                    "\\1${script_dir}/\\2" line "${line}")
                string(APPEND body "${line}\n")
            else()
                string(APPEND body "\n")
            endif()
        endforeach()
        set(part ${WORK}/run${run}.kvs)
        file(WRITE ${part} "${body}")
        list(APPEND scripts ${part})
    endforeach()
endif()

set(status 0)
set(err "")
foreach(part IN LISTS scripts)
    execute_process(
        COMMAND ${KALVANOR} --headless ${size_args} --script ${part} --data-dir ${WORK}/data
        WORKING_DIRECTORY ${WORK}
        RESULT_VARIABLE status
        OUTPUT_VARIABLE out
        ERROR_VARIABLE err)
    string(REPLACE "${part}" "${SCRIPT}" err "${err}")
    message("${out}${err}")
    if(NOT status EQUAL 0)
        break()
    endif()
endforeach()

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

# The life a run left, without what names the run rather than what happened in it (the id a new
# life draws at random).
function(saved_life data out)
    execute_process(COMMAND ${FIXTURE} --life ${data} RESULT_VARIABLE read
        OUTPUT_VARIABLE life ERROR_VARIABLE why)
    if(NOT read EQUAL 0)
        message(FATAL_ERROR "the life in ${data} could not be read: ${why}")
    endif()
    string(REGEX REPLACE "\"runId\":\"[^\"]*\"" "\"runId\":\"\"" life "${life}")
    set(${out} "${life}" PARENT_SCOPE)
endfunction()

if(compare_drawn AND SANITIZED)
    set(compare_drawn FALSE)
endif()
if(compare_drawn)
    file(MAKE_DIRECTORY ${WORK}/drawn/data)
    make_fixture(${WORK}/drawn/data)
    foreach(part IN LISTS scripts)
        execute_process(
            COMMAND ${KALVANOR} --headless ${size_args} --draw-every-frame --script ${part}
                --data-dir ${WORK}/drawn/data
            WORKING_DIRECTORY ${WORK}/drawn
            RESULT_VARIABLE status
            ERROR_VARIABLE err)
        if(NOT status EQUAL 0)
            message(FATAL_ERROR "drawing every frame, the scenario failed: ${err}")
        endif()
    endforeach()
    saved_life(${WORK}/data lean)
    saved_life(${WORK}/drawn/data drawn)
    file(WRITE ${WORK}/life.json "${lean}")
    file(WRITE ${WORK}/drawn/life.json "${drawn}")
    if(NOT lean STREQUAL drawn)
        message(FATAL_ERROR "drawing every frame changed the life: compare ${WORK}/life.json "
            "with ${WORK}/drawn/life.json")
    endif()
endif()
