# Compiles the pictures and style sheets into one source file, and fails when
# two entries claim the same ":/" path: one of them would silently never be
# seen, and which one would be up to the resource compiler.
#   cmake -DRCC=<rcc> -DOUTPUT=<file.cpp> -DINPUTS=<a.qrc;b.qrc;...> -P CompileResources.cmake
# Stored as they are: the style sheets would otherwise be zlib-compressed and
# inflated each time they are read, before the login window's first frame
# among them (about half a million instructions for its four sheets), and
# the pictures hardly compress. The program grows by some 280 KB.
execute_process(COMMAND ${RCC} --name torvale --no-compress --output ${OUTPUT} ${INPUTS}
  RESULT_VARIABLE _result ERROR_VARIABLE _errors)
if(NOT _result EQUAL 0)
  message(FATAL_ERROR "rcc failed:\n${_errors}")
endif()
if(_errors MATCHES "duplicate alias")
  file(REMOVE ${OUTPUT})
  message(FATAL_ERROR "Two resource entries share one path:\n${_errors}")
endif()
