# What every test gets: a time limit and SDL's dummy drivers.
#
# A fault must make a test fail, never hang it: CTest stops a test at its
# limit and names it, in minutes, far inside CI's half hour. One limit holds
# for a test in every build, so it is a few times what the test takes on two
# busy cores in the slowest build that runs it (the sanitizer builds run
# some tests twenty times slower than the optimised one). Measured so, the
# slowest of the tests that are not named with a limit of their own took
# 14 s (the level invariants, in the sanitizer build); in the optimised
# build none took more than 7 s.
set(BRUMELIO_LIMITE_PRUEBA 60)

# No test opens a real display or audio device unless it says so (a test
# under a virtual X server sets the video driver to x11 itself).
set(BRUMELIO_ENTORNO_PRUEBAS "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy")

# Each test is also told its own limit, in seconds, in this variable: the
# guards it keeps on real time are fractions of it (tests/comun/limite.hpp),
# so a hang fails with the test's own message, and its artefacts saved,
# before CTest stops it without a word.
set(BRUMELIO_VARIABLE_LIMITE BRUMELIO_LIMITE_PRUEBA)

# Sets the limit (BRUMELIO_LIMITE_PRUEBA, or SEGUNDOS) and the environment
# (BRUMELIO_ENTORNO_PRUEBAS, or ENTORNO, with the limit) of tests added with
# add_test.
function(brumelio_propiedades_de_prueba)
  cmake_parse_arguments(A "" "SEGUNDOS" "ENTORNO" ${ARGN})
  if(NOT A_SEGUNDOS)
    set(A_SEGUNDOS ${BRUMELIO_LIMITE_PRUEBA})
  endif()
  if(NOT A_ENTORNO)
    set(A_ENTORNO "${BRUMELIO_ENTORNO_PRUEBAS}")
  endif()
  list(APPEND A_ENTORNO "${BRUMELIO_VARIABLE_LIMITE}=${A_SEGUNDOS}")
  set_tests_properties(${A_UNPARSED_ARGUMENTS} PROPERTIES TIMEOUT ${A_SEGUNDOS} ENVIRONMENT "${A_ENTORNO}")
endfunction()

# The tests of the GoogleTest program `destino`, found when it is built,
# each with BRUMELIO_LIMITE_PRUEBA or, when its name starts with one named
# in LARGAS (pairs of the start of a test's name and a limit in seconds),
# that one's. The storms, named in TORMENTAS by the start of their names,
# run BRUMELIO_TORMENTA_VECES times longer when CTest is run with it set
# (`make tormenta`), and their limits with them. LABELS and COST, one value
# each, go to every test.
function(brumelio_descubrir_pruebas destino)
  cmake_parse_arguments(PARSE_ARGV 1 A "" "LABELS;COST" "LARGAS;TORMENTAS")
  set(propiedades TIMEOUT ${BRUMELIO_LIMITE_PRUEBA})
  if(A_LABELS)
    list(APPEND propiedades LABELS ${A_LABELS})
  endif()
  if(A_COST)
    list(APPEND propiedades COST ${A_COST})
  endif()
  gtest_discover_tests(${destino} WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
    PROPERTIES ${propiedades}
    DISCOVERY_TIMEOUT 60)

  # gtest_discover_tests cuts a property's value at its first ';' (of the
  # environment only the first setting would reach the tests, and the
  # properties after it would pair up wrongly), and knows no test's name
  # before the program runs. So a file CTest reads after the tests found
  # sets the environment and the longer limits, over the list of names it
  # keeps of them.
  set(lista ${destino}_TESTS)
  string(CONCAT texto "cmake_policy(PUSH)\ncmake_policy(VERSION 3.22)\n"
         "set(veces 1)\n"
         "if(\"\$ENV{BRUMELIO_TORMENTA_VECES}\" MATCHES \"^[1-9][0-9]*\$\")\n"
         "  set(veces \$ENV{BRUMELIO_TORMENTA_VECES})\n"
         "endif()\n")
  # Each test's limit: that of the last of LARGAS its name starts with, else
  # the default. CTest adds to a test's environment at every setting, so
  # each test gets its environment once, with its own limit in it.
  set(cada "  set(limite ${BRUMELIO_LIMITE_PRUEBA})\n")
  while(A_LARGAS)
    list(POP_FRONT A_LARGAS comienzo segundos)
    if(comienzo IN_LIST A_TORMENTAS)
      string(APPEND segundos " * \${veces}")
    endif()
    string(APPEND cada "  string(FIND \"\${prueba}\" [==[${comienzo}]==] en)\n"
           "  if(en EQUAL 0)\n"
           "    math(EXPR limite \"${segundos}\")\n"
           "  endif()\n")
  endwhile()
  # A program not built (the thread checker's build makes a few) stands as
  # one test that fails, which gets the same.
  string(APPEND texto "if(NOT ${lista})\n"
         "  set(${lista} ${destino}_NOT_BUILT)\n"
         "endif()\n"
         "foreach(prueba IN LISTS ${lista})\n"
         "${cada}"
         "  set_tests_properties(\"\${prueba}\" PROPERTIES TIMEOUT \${limite}\n"
         "    ENVIRONMENT \"${BRUMELIO_ENTORNO_PRUEBAS};${BRUMELIO_VARIABLE_LIMITE}=\${limite}\")\n"
         "endforeach()\n")
  string(APPEND texto "cmake_policy(POP)\n")
  set(archivo ${CMAKE_CURRENT_BINARY_DIR}/${destino}_propiedades.cmake)
  file(WRITE ${archivo} "${texto}")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${archivo})
endfunction()
