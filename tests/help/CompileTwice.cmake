# Compiles the help file twice, a second apart, in two folders, and compares
# both with each other and with the file of the build.
foreach(run 1 2)
  execute_process(COMMAND ${CMAKE_COMMAND} -DCHMCMD=${CHMCMD} -DSTAMP=${STAMP} -DSOURCE_DIR=${SOURCE_DIR}
                          -DWORK_DIR=${WORK_DIR}/work${run} -DOUTPUT_CHM=${WORK_DIR}/help${run}.chm
                          -P ${BUILD_SCRIPT}
                  RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "compile ${run} failed")
  endif()
  file(MD5 ${WORK_DIR}/help${run}.chm md5_${run})
  execute_process(COMMAND ${CMAKE_COMMAND} -E sleep 1.1)
endforeach()
file(MD5 ${BUILT_CHM} md5_built)
message(STATUS "help file MD5: ${md5_1} ${md5_2}, in the build ${md5_built}")
if(NOT md5_1 STREQUAL md5_2)
  message(FATAL_ERROR "two compiles of the same pages differ")
endif()
if(NOT md5_1 STREQUAL md5_built)
  message(FATAL_ERROR "the help file of the build is not the one the pages give")
endif()
