# cmake -DBUILD_DIR=<build tree> -DSOURCE=<file> -DCASES="A;B" -P CheckCompileFails.cmake
# Builds the target rl_compile_check (the file as it stands), which must compile, then
# each rl_compile_check_<case>, which must not: the compiler's refusal must point at the
# line the file marks "refused" under RL_REFUSE_<CASE> (as the error, or as the macro
# expansion the error came from), so an unrelated fault in the file
# cannot pass for the check.
cmake_minimum_required(VERSION 3.25)
foreach(var BUILD_DIR SOURCE CASES)
  if(NOT ${var})
    message(FATAL_ERROR "CheckCompileFails: pass -D${var}=")
  endif()
endforeach()

function(build target result_var output_var)
  execute_process(COMMAND ${CMAKE_COMMAND} --build ${BUILD_DIR} --target ${target}
                  RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE out)
  set(${result_var} ${result} PARENT_SCOPE)
  set(${output_var} "${out}" PARENT_SCOPE)
endfunction()

build(rl_compile_check result out)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the correct uses no longer compile:\n${out}")
endif()

# The line after "#ifdef RL_REFUSE_<CASE>" that carries the marker.
file(STRINGS ${SOURCE} lines)
set(faults)
foreach(case ${CASES})
  set(marked "")
  set(in_case FALSE)
  set(number 0)
  foreach(line IN LISTS lines)
    math(EXPR number "${number} + 1")
    if(line MATCHES "^#ifdef RL_REFUSE_${case}$")
      set(in_case TRUE)
    elseif(in_case AND line MATCHES "^#endif")
      set(in_case FALSE)
    elseif(in_case AND line MATCHES "// refused$")
      set(marked ${number})
    endif()
  endforeach()
  if(marked STREQUAL "")
    list(APPEND faults "${case}: no line marked \"// refused\" under #ifdef RL_REFUSE_${case}")
    continue()
  endif()
  string(TOLOWER ${case} lower)
  build(rl_compile_check_${lower} result out)
  get_filename_component(name ${SOURCE} NAME)
  if(result EQUAL 0)
    list(APPEND faults "${case}: compiled, but must be refused")
  elseif(NOT out MATCHES "error" OR NOT out MATCHES "${name}:${marked}:[0-9]+: (error|note)")
    list(APPEND faults "${case}: refused, but not at ${name}:${marked}:\n${out}")
  else()
    message(STATUS "${case}: refused at ${name}:${marked}")
  endif()
endforeach()

if(faults)
  list(JOIN faults "\n" text)
  message(FATAL_ERROR "${text}")
endif()
