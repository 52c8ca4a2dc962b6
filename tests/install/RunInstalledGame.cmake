# Runs the game installed in PREFIX from a folder that is neither the prefix nor the build
# tree, headless and without --assets: it must find its assets beside the executable and
# play level 1 to the end.
set(elsewhere ${PREFIX}-run)
file(REMOVE_RECURSE ${elsewhere})
file(MAKE_DIRECTORY ${elsewhere}/save)
execute_process(
  COMMAND ${PREFIX}/games/liftshot --headless --autoplay --levels 1 --log-level warning --save-dir ${elsewhere}/save
  WORKING_DIRECTORY ${elsewhere}
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
file(REMOVE_RECURSE ${elsewhere})
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the installed game exited with ${rc}\nstdout: ${out}\nstderr: ${err}")
endif()
if(NOT out MATCHES "^level 1: won in [0-9]+\\.[0-9] s, [0-9]+ shots\n$")
  message(FATAL_ERROR "expected one line \"level 1: won in T s, N shots\", got:\n${out}\nstderr: ${err}")
endif()
message(STATUS "${out}")
