# The three fonts come from their npm packages (installed by `make` from the
# committed lock file) and are copied under the exact names the game opens,
# each with its licence beside it.
set(FUENTES_NPM ${CMAKE_SOURCE_DIR}/node_modules/@expo-google-fonts)
set(FUENTES_SALIDA)
foreach(par
    "nunito/900Black/Nunito_900Black.ttf|Nunito-Black.ttf|nunito|OFL-Nunito.txt"
    "fira-mono/400Regular/FiraMono_400Regular.ttf|FiraMono-regular.ttf|fira-mono|OFL-FiraMono.txt"
    "share-tech-mono/400Regular/ShareTechMono_400Regular.ttf|ShareTechMono-regular.ttf|share-tech-mono|OFL-ShareTechMono.txt")
  string(REPLACE "|" ";" campos "${par}")
  list(GET campos 0 origen)
  list(GET campos 1 nombre)
  list(GET campos 2 paquete)
  list(GET campos 3 licencia)
  add_custom_command(
    OUTPUT ${BRUMELIO_JUEGO_DIR}/${nombre} ${BRUMELIO_JUEGO_DIR}/${licencia}
    COMMAND ${CMAKE_COMMAND} -E copy ${FUENTES_NPM}/${origen} ${BRUMELIO_JUEGO_DIR}/${nombre}
    COMMAND ${CMAKE_COMMAND} -E copy ${FUENTES_NPM}/${paquete}/LICENSE_FONT ${BRUMELIO_JUEGO_DIR}/${licencia}
    DEPENDS ${FUENTES_NPM}/${origen} ${FUENTES_NPM}/${paquete}/LICENSE_FONT
    COMMENT "Copying font ${nombre}")
  list(APPEND FUENTES_SALIDA ${BRUMELIO_JUEGO_DIR}/${nombre} ${BRUMELIO_JUEGO_DIR}/${licencia})
endforeach()
add_custom_target(fuentes DEPENDS ${FUENTES_SALIDA})
add_dependencies(recursos fuentes)

# Files committed under assets/ are installed beside the program as they are.
file(GLOB RECURSOS_FIJOS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/*)
list(FILTER RECURSOS_FIJOS EXCLUDE REGEX "README")
set(FIJOS_SALIDA)
foreach(f ${RECURSOS_FIJOS})
  get_filename_component(n ${f} NAME)
  add_custom_command(OUTPUT ${BRUMELIO_JUEGO_DIR}/${n}
    COMMAND ${CMAKE_COMMAND} -E copy ${f} ${BRUMELIO_JUEGO_DIR}/${n}
    DEPENDS ${f})
  list(APPEND FIJOS_SALIDA ${BRUMELIO_JUEGO_DIR}/${n})
endforeach()
add_custom_target(recursos_fijos DEPENDS ${FIJOS_SALIDA})
add_dependencies(recursos recursos_fijos)
