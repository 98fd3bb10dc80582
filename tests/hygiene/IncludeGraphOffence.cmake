# Runs scripts/check-include-graph on a small tree of its own, once as it should be and once for
# each planted offence, and expects it to pass the first and to name the offending file in each
# of the others.
#   -DCHECK=<scripts/check-include-graph> -DWORK=<scratch directory>

function(write_tree root)
    file(REMOVE_RECURSE ${root})
    foreach(dir engine/base platform app)
        file(MAKE_DIRECTORY ${root}/${dir})
    endforeach()
    file(WRITE ${root}/engine/base/Math.h "#pragma once\n")
    file(WRITE ${root}/game/core/life/RentalGameState.h
        "#pragma once\n#include \"engine/base/Math.h\"\n")
    file(WRITE ${root}/game/core/session/LifeGameSession.h
        "#pragma once\n#include \"game/core/life/RentalGameState.h\"\n")
    file(WRITE ${root}/game/core/hud/PlayerVitalsHUD.h
        "#pragma once\n#include \"game/core/session/LifeGameSession.h\"\n")
    file(WRITE ${root}/game/room/RentalHomeUI.h
        "#pragma once\n#include \"game/core/hud/PlayerVitalsHUD.h\"\n")
    file(WRITE ${root}/game/scenes/GamePlay.cpp
        "#include \"game/core/hud/PlayerVitalsHUD.h\"\n#include \"game/room/RentalHomeUI.h\"\n")
endfunction()

function(run_check root expect_ok expected)
    execute_process(COMMAND bash ${CHECK} ${root} RESULT_VARIABLE status
        OUTPUT_VARIABLE out ERROR_VARIABLE err)
    if(expect_ok AND NOT status EQUAL 0)
        message(FATAL_ERROR "the clean tree failed the check:\n${out}${err}")
    endif()
    if(NOT expect_ok)
        if(status EQUAL 0)
            message(FATAL_ERROR "the check passed a tree where ${expected}")
        endif()
        string(FIND "${err}" "${expected}" at)
        if(at EQUAL -1)
            message(FATAL_ERROR "the check did not name '${expected}':\n${err}")
        endif()
    endif()
endfunction()

write_tree(${WORK}/clean)
run_check(${WORK}/clean TRUE "")

# Each offence: the file planted and what it includes, and what the check must say.
set(offences
    "game/core/session/LifeGameSession.cpp|game/core/hud/PlayerVitalsHUD.h|game/core/session/LifeGameSession.cpp: includes game/core/hud/PlayerVitalsHUD.h"
    "game/core/life/Clock.h|game/core/session/LifeGameSession.h|game/core/life/Clock.h: includes game/core/session/LifeGameSession.h"
    "game/core/menus/PlayerInfoUI.cpp|game/scenes/GamePlay.cpp|game/core/menus/PlayerInfoUI.cpp: includes game/scenes/GamePlay.cpp"
    "game/shops/WartegUI.cpp|game/scenes/GamePlay.cpp|game/shops/WartegUI.cpp: includes game/scenes/GamePlay.cpp"
    "game/core/ui/PhoneScreen.cpp|game/core/session/LifeGameSession.h|game/core/ui/PhoneScreen.cpp: includes game/core/session/LifeGameSession.h")
set(n 0)
foreach(offence IN LISTS offences)
    string(REPLACE "|" ";" parts "${offence}")
    list(GET parts 0 planted)
    list(GET parts 1 target)
    list(GET parts 2 expected)
    math(EXPR n "${n} + 1")
    set(root ${WORK}/offence${n})
    write_tree(${root})
    file(WRITE ${root}/${planted} "#include \"${target}\"\n")
    run_check(${root} FALSE "${expected}")
endforeach()
