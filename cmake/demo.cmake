# Converts the shipped example folder in a scratch tree laid out as the
# program expects: the working folder two levels down, so that ..\ and
# ..\..\tempg\ exist beside it.
#   cmake -DGAVLO=... -DSRC=examples -DOUT=build/demo -P demo.cmake
file(REMOVE_RECURSE ${OUT})
set(work ${OUT}/top/mid/work)
file(MAKE_DIRECTORY ${work} ${OUT}/top/tempg)
file(GLOB inputs ${SRC}/work/*)
file(COPY ${inputs} DESTINATION ${work})
execute_process(COMMAND ${GAVLO}
  WORKING_DIRECTORY ${work}
  INPUT_FILE ${SRC}/answers.txt
  OUTPUT_FILE ${OUT}/console.txt
  ERROR_FILE ${OUT}/errors.txt
  RESULT_VARIABLE status)
file(GLOB rag ${OUT}/top/mid/*.tb0)
file(GLOB tag ${OUT}/top/tempg/*.tb0)
message(STATUS "gavlo finished with exit status ${status}")
message(STATUS "console output:        ${OUT}/console.txt")
message(STATUS "working folder & logs: ${work} (Gavlo_info.txt, math_output.txt, sta_precip_sum.txt)")
message(STATUS "precipitation tables:  ${OUT}/top/mid/")
foreach(f ${rag})
  message(STATUS "    ${f}")
endforeach()
message(STATUS "temperature tables:    ${OUT}/top/tempg/")
foreach(f ${tag})
  message(STATUS "    ${f}")
endforeach()
if(NOT status EQUAL 0)
  file(READ ${OUT}/errors.txt errors)
  message(FATAL_ERROR "the example run failed:\n${errors}")
endif()
