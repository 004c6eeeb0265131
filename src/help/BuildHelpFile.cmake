# Compiles the help file from the page sources and writes the source file
# that carries it into the program.
#   cmake -DCHMCMD=… -DSTAMP=… -DSOURCE_DIR=docs/help -DWORK_DIR=… -DOUTPUT_CHM=…
#         [-DOUTPUT_CPP=…] -P BuildHelpFile.cmake
# The pages are compiled in a copy, so the sources stay as they are.
# help.hhp leaves out the binary index ("Binary Index=No"): two bytes of its
# map differ on every run and follow the memory layout (they repeat with
# address randomisation off), so they are stray memory; INDEX.HHK itself is
# in the file all the same. The two compile times are cleared by
# usw-helpstamp. The rest of chmcmd's output depends on the pages alone.
foreach(var CHMCMD STAMP SOURCE_DIR WORK_DIR OUTPUT_CHM)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "BuildHelpFile: ${var} not given")
  endif()
endforeach()

file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")
file(COPY "${SOURCE_DIR}/" DESTINATION "${WORK_DIR}" PATTERN "*.sh" EXCLUDE PATTERN "*.py" EXCLUDE)
execute_process(COMMAND "${CHMCMD}" help.hhp
                WORKING_DIRECTORY "${WORK_DIR}"
                RESULT_VARIABLE result OUTPUT_VARIABLE log ERROR_VARIABLE log)
set(compiled "${WORK_DIR}/help.chm")
# A page naming a file that is not there would show a hole in the view.
if(NOT result EQUAL 0 OR NOT EXISTS "${compiled}" OR log MATCHES "Error" OR log MATCHES "find it on disk")
  message(FATAL_ERROR "chmcmd failed (${result}):\n${log}")
endif()
execute_process(COMMAND "${STAMP}" "${compiled}" RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the help file's compile times could not be cleared")
endif()
file(COPY_FILE "${compiled}" "${OUTPUT_CHM}")

if(DEFINED OUTPUT_CPP)
  file(MD5 "${OUTPUT_CHM}" md5)
  file(SIZE "${OUTPUT_CHM}" size)
  string(REPLACE "\\" "\\\\" incbin_path "${OUTPUT_CHM}")
  string(REPLACE "\"" "\\\"" incbin_path "${incbin_path}")
  string(REPLACE "\\" "\\\\" incbin_path "${incbin_path}")
  string(REPLACE "\"" "\\\"" incbin_path "${incbin_path}")
  file(WRITE "${OUTPUT_CPP}.new" "// Generated from docs/help by BuildHelpFile.cmake; do not edit.
#include \"BuiltinHelpFile.h\"

asm(\".section .rodata\\n\"
    \".balign 16\\n\"
    \"usw_help_file_bytes:\\n\"
    \".incbin \\\"${incbin_path}\\\"\\n\"
    \".previous\\n\");
extern \"C\" const char usw_help_file_bytes[];

namespace help {

QByteArrayView builtinHelpFile() { return {usw_help_file_bytes, ${size}}; }

QLatin1StringView builtinHelpFileMd5() { return QLatin1StringView(\"${md5}\"); }

} // namespace help
")
  file(COPY_FILE "${OUTPUT_CPP}.new" "${OUTPUT_CPP}")
  file(REMOVE "${OUTPUT_CPP}.new")
endif()
