# Links every asset of the program folder beside the test programs, so that
# they find assets the way the game does: next to their own executable.
file(GLOB recursos LIST_DIRECTORIES false
  ${ORIGEN}/*.ttf ${ORIGEN}/*.png ${ORIGEN}/*.mp3 ${ORIGEN}/*.wav ${ORIGEN}/*.txt)
foreach(r ${recursos})
  get_filename_component(n ${r} NAME)
  if(NOT EXISTS ${DESTINO}/${n})
    file(CREATE_LINK ${r} ${DESTINO}/${n} SYMBOLIC)
  endif()
endforeach()
