# cmake -DCTEST=<ctest> -DCARPETA=<build folder> -DMAXIMO=<seconds> -P comprobar_pruebas.cmake
#
# Reads back what CTest holds of every test of a build (ctest
# --show-only=json-v1) and fails naming each test that has no time limit,
# one over MAXIMO, one not told its own limit (BRUMELIO_LIMITE_PRUEBA, which
# its inner guards are fractions of), or that would reach a real display or
# audio device: the environment must set both SDL drivers to dummy (the
# video driver to x11 for a test labelled xvfb).

cmake_minimum_required(VERSION 3.22)

execute_process(COMMAND ${CTEST} --show-only=json-v1 WORKING_DIRECTORY ${CARPETA}
                OUTPUT_VARIABLE json RESULT_VARIABLE r)
if(NOT r EQUAL 0)
  message(FATAL_ERROR "ctest --show-only=json-v1 failed in ${CARPETA}")
endif()

# The elements of a JSON array of strings, as a list.
function(lista_json salida json)
  set(l "")
  string(JSON n LENGTH "${json}")
  if(n GREATER 0)
    math(EXPR ultimo "${n} - 1")
    foreach(i RANGE ${ultimo})
      string(JSON e GET "${json}" ${i})
      list(APPEND l "${e}")
    endforeach()
  endif()
  set(${salida} "${l}" PARENT_SCOPE)
endfunction()

set(faltas "")
set(vistas 0)
string(JSON n LENGTH "${json}" tests)
math(EXPR ultimo "${n} - 1")
foreach(i RANGE ${ultimo})
  # Each read parses the whole text it is given: the test's own part once.
  string(JSON prueba GET "${json}" tests ${i})
  string(JSON nombre GET "${prueba}" name)
  math(EXPR vistas "${vistas} + 1")
  set(limite "")
  set(entorno "")
  set(etiquetas "")
  string(JSON np ERROR_VARIABLE sin_propiedades LENGTH "${prueba}" properties)
  if(sin_propiedades)
    set(np 0)
  endif()
  if(np GREATER 0)
    math(EXPR ultima "${np} - 1")
    foreach(k RANGE ${ultima})
      string(JSON propiedad GET "${prueba}" properties ${k} name)
      string(JSON valor GET "${prueba}" properties ${k} value)
      if(propiedad STREQUAL "TIMEOUT")
        set(limite "${valor}")
      elseif(propiedad STREQUAL "ENVIRONMENT")
        lista_json(entorno "${valor}")
      elseif(propiedad STREQUAL "LABELS")
        lista_json(etiquetas "${valor}")
      endif()
    endforeach()
  endif()

  if(limite STREQUAL "" OR limite LESS_EQUAL 0)
    list(APPEND faltas "${nombre}: no time limit")
  elseif(limite GREATER MAXIMO)
    list(APPEND faltas "${nombre}: a limit of ${limite} s, over ${MAXIMO} s")
  endif()
  set(video "SDL_VIDEODRIVER=dummy")
  if("xvfb" IN_LIST etiquetas)
    set(video "SDL_VIDEODRIVER=x11")
  endif()
  string(REGEX REPLACE "\\.0*$" "" segundos "${limite}")  # CTest's JSON gives 60.0
  foreach(ajuste "${video}" "SDL_AUDIODRIVER=dummy" "BRUMELIO_LIMITE_PRUEBA=${segundos}")
    if(NOT ajuste IN_LIST entorno)
      list(APPEND faltas "${nombre}: ${ajuste} not in its environment (${entorno})")
    endif()
  endforeach()
endforeach()

if(vistas EQUAL 0)
  message(FATAL_ERROR "no test found in ${CARPETA}")
endif()
if(faltas)
  list(LENGTH faltas nf)
  list(JOIN faltas "\n  " texto)
  message(FATAL_ERROR "${nf} problems among ${vistas} tests:\n  ${texto}")
endif()
message(STATUS "${vistas} tests, each with a limit of at most ${MAXIMO} s that it is told, and SDL's dummy drivers")
