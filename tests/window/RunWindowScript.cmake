# Plays a script in the real game window on a virtual display of a given size.
#   -DKALVANOR=<executable> -DXVFB_RUN=<xvfb-run> -DSCRIPT=<file> -DSCREEN=<WxH> -DWORK=<dir>
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/data)
set(ENV{SDL_AUDIODRIVER} dummy)
if(DEFINED ENV{ASAN_OPTIONS})
    set(ENV{ASAN_OPTIONS} "$ENV{ASAN_OPTIONS}:detect_leaks=0")
endif()
unset(ENV{SDL_VIDEODRIVER})
execute_process(
    COMMAND ${XVFB_RUN} -a -s "-screen 0 ${SCREEN}x24"
        ${KALVANOR} --window --script ${SCRIPT} --data-dir ${WORK}/data
    WORKING_DIRECTORY ${WORK}
    RESULT_VARIABLE status
    OUTPUT_VARIABLE out
    ERROR_VARIABLE err
    TIMEOUT 120)
message("${out}${err}")
if(NOT status EQUAL 0)
    message(FATAL_ERROR "the script in the ${SCREEN} window failed (status ${status})")
endif()
