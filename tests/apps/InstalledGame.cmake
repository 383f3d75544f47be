# Installs the built game into a fresh prefix and runs the installed executable headless from
# a folder that is neither the build nor the source tree: it must find its own assets.
#   cmake -DBUILD_DIR=... -DWORK_DIR=... -P InstalledGame.cmake
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR}/elsewhere)
set(prefix ${WORK_DIR}/prefix)

execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix}
                RESULT_VARIABLE installed OUTPUT_VARIABLE log ERROR_VARIABLE log)
if(NOT installed EQUAL 0)
  message(FATAL_ERROR "cmake --install failed:\n${log}")
endif()
foreach(expected bin/fortress share/fortress/assets/levels.json share/fortress/assets/sprites/icon.svg)
  if(NOT EXISTS ${prefix}/${expected})
    message(FATAL_ERROR "not installed: ${expected}")
  endif()
endforeach()

# Nothing may point the game at the source tree's assets.
unset(ENV{FORTRESS_ASSETS})
execute_process(COMMAND ${prefix}/bin/fortress --headless --level 1 --frames 30 --data-dir ${WORK_DIR}/save
                WORKING_DIRECTORY ${WORK_DIR}/elsewhere
                RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "the installed game exited with ${code}:\n${out}${err}")
endif()
if(NOT out MATCHES "^level 1: unfinished, [^\n]*, 0 errors, 0 warnings\n$")
  message(FATAL_ERROR "unexpected summary of the installed game:\n${out}${err}")
endif()
if(NOT out MATCHES "fortress 1000/1000")
  message(FATAL_ERROR "the installed game did not build the level scene:\n${out}")
endif()
file(REMOVE_RECURSE ${WORK_DIR})
