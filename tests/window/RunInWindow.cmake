# Starts the real game in a window on a virtual X display, with OpenAL Soft writing what the
# sound device would play to a WAV file, and checks that the window showed a frame and that the
# main menu was heard.
#   -DKALVANOR=<executable> -DXVFB_RUN=<xvfb-run> -DWORK=<scratch directory>
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/data)
set(wav ${WORK}/device.wav)
set(shot ${WORK}/window.png)
file(WRITE ${WORK}/alsoft.conf "[general]\ndrivers = wave\n\n[wave]\nfile = ${wav}\n")
set(ENV{ALSOFT_CONF} ${WORK}/alsoft.conf)
unset(ENV{SDL_AUDIODRIVER})
# Under the sanitizers: the display, D-Bus and the sound backends OpenAL Soft loads and unloads
# keep allocations to the end of the process that no symbol can name. The same game code runs
# leak-checked in every headless scenario.
if(DEFINED ENV{ASAN_OPTIONS})
    set(ENV{ASAN_OPTIONS} "$ENV{ASAN_OPTIONS}:detect_leaks=0")
endif()
unset(ENV{SDL_VIDEODRIVER})

execute_process(
    COMMAND ${XVFB_RUN} -a -s "-screen 0 1600x900x24"
        ${KALVANOR} --frames 150 --screenshot ${shot} --data-dir ${WORK}/data
    WORKING_DIRECTORY ${WORK}
    RESULT_VARIABLE status
    OUTPUT_VARIABLE out
    ERROR_VARIABLE err
    TIMEOUT 120)
message("${out}${err}")
if(NOT status EQUAL 0)
    message(FATAL_ERROR "the game in the window ended with status ${status}")
endif()
if(NOT EXISTS ${shot})
    message(FATAL_ERROR "the window wrote no screenshot")
endif()
if(err MATCHES "No sound device")
    message(FATAL_ERROR "the game did not open the sound device")
endif()
if(NOT EXISTS ${wav})
    message(FATAL_ERROR "the sound device wrote nothing")
endif()

# Silence is all zero bytes in the device's samples; skip the header and look for sound.
file(SIZE ${wav} size)
if(size LESS 100000)
    message(FATAL_ERROR "the sound device wrote only ${size} bytes")
endif()
file(READ ${wav} samples OFFSET 4096 LIMIT 400000 HEX)
string(REGEX MATCHALL "[1-9a-f][0-9a-f]|0[1-9a-f]" loud "${samples}")
list(LENGTH loud loudBytes)
if(loudBytes LESS 40000)
    message(FATAL_ERROR "the game was silent in the window (${loudBytes} non-zero sample bytes)")
endif()
