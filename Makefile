# make run   installs what is missing, builds, and starts the game
# make test  installs what is missing, builds everything and runs every test,
#            then again with AddressSanitizer and UndefinedBehaviorSanitizer,
#            and the tests where threads meet with ThreadSanitizer
# make tormenta  the two random-input storms on the real game, ten times longer, fresh seeds
# make capturas  the README's two pictures, taken anew from the real game
# make ritmo     the game's frame intervals and input-to-picture delays under a
#                virtual X server, beside a plain loop's that sleeps to absolute deadlines

BUILD     := build
BUILD_SAN := build-san
BUILD_TSAN := build-tsan
JOBS      := $(shell nproc)
CMAKE_GEN := -G Ninja
HEADLESS  := SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy

.PHONY: all run test tormenta ritmo preparar compilar compilar-san probar probar-san probar-tsan clean

all: compilar

preparar:
	@bash tools/preparar.sh

$(BUILD)/build.ninja: | preparar
	cmake -S . -B $(BUILD) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=RelWithDebInfo

$(BUILD_SAN)/build.ninja: | preparar
	cmake -S . -B $(BUILD_SAN) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Debug -DBRUMELIO_SANITIZE=ON -DBRUMELIO_BENCH=OFF \
	  -DBRUMELIO_RECURSOS_DE=$(CURDIR)/$(BUILD)/juego

$(BUILD_TSAN)/build.ninja: | preparar
	cmake -S . -B $(BUILD_TSAN) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBRUMELIO_TSAN=ON -DBRUMELIO_BENCH=OFF \
	  -DBRUMELIO_RECURSOS_DE=$(CURDIR)/$(BUILD)/juego

compilar: preparar $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS)

# The sanitizer builds copy the music and the logo the optimised build made.
compilar-san: compilar $(BUILD_SAN)/build.ninja
	cmake --build $(BUILD_SAN) -j $(JOBS)

run: compilar
	cd $(BUILD)/juego && ./brumelio

probar: compilar
	cd $(BUILD) && $(HEADLESS) ctest --output-on-failure -j $(JOBS)

probar-san: compilar-san
	cd $(BUILD_SAN) && $(HEADLESS) \
	  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
	  LSAN_OPTIONS=suppressions=$(CURDIR)/tools/lsan.supp:print_suppressions=0 \
	  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  ctest --output-on-failure -j $(JOBS)

# Only the tests where threads meet, and only their programs: the whistle
# thread alone and beside the game's loop (the play tests of the carrot, the
# hunt and the whistle, a shorter whole game, the shutdown that stops it, the
# record's end that stops it), the scripted clocks it sleeps on, the scaler's
# thread team and the shared random generator. The media libraries are not
# built with the checker: what they do inside checks nothing (their copies of
# whole pictures would make play three times slower), and every meeting of
# the game's own threads is still seen.
#
# The selection is one alternative a line, each a test suite or tests by
# name. `ctest -R` runs nothing, and says nothing, for a name that matches
# no test: so each alternative must select a test on its own, and the pass
# fails naming the one that selects none (a test renamed, or moved out of
# the programs built here).
PRUEBAS_TSAN := pruebas_audio pruebas_base pruebas_comun pruebas_draw pruebas_game pruebas_record pruebas_record_solo
ALTERNATIVAS_TSAN := \
  SilbidoNota\. SilbidoMelodia\. SilbidoHilo\. SilbidoFallo\. \
  RelojGuiado\. RelojFalso\. RelojAcompasado\. Azar\. Escala\. ConSilbido\. RecordSolo\. \
  Jugada\.[A-Za-z0-9_]*Zanahoria Jugada\.[A-Za-z0-9_]*Caza Jugada\.[A-Za-z0-9_]*Silbido \
  Terminar\.CierraTodoYSaleConSuCodigo$$ \
  PartidaEntera\.DelTituloAlNivelCincoYSeisYVueltaAlTitulo$$
vacio :=
espacio := $(vacio) $(vacio)
REGEX_TSAN := ^($(subst $(espacio),|,$(strip $(ALTERNATIVAS_TSAN))))

probar-tsan: compilar $(BUILD_TSAN)/build.ninja
	cmake --build $(BUILD_TSAN) -j $(JOBS) $(addprefix --target ,$(PRUEBAS_TSAN))
	@cd $(BUILD_TSAN) && for a in $(foreach a,$(ALTERNATIVAS_TSAN),'$(a)'); do \
	  ctest -N -R "^($$a)" | grep -q '^Total Tests: [1-9]' || \
	    { echo "probar-tsan: no test matches '$$a' (renamed, or not in PRUEBAS_TSAN?)" >&2; exit 1; }; \
	done
	cd $(BUILD_TSAN) && $(HEADLESS) \
	  TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1:ignore_noninstrumented_modules=1 \
	  ctest --output-on-failure --no-tests=error -j $(JOBS) -R '$(REGEX_TSAN)'

test: probar probar-san probar-tsan

# The two input storms on the real game, under X and with a controller, side
# by side, each ten times as long as in `make test` and from a fresh seed it
# prints (BRUMELIO_TORMENTA_SEMILLA=N make tormenta runs both from seed N,
# which replays the storm with a controller; the one under X draws after
# what the screen shows, and the game under X draws its own).
tormenta: compilar
	cd $(BUILD) && BRUMELIO_TORMENTA_VECES=10 BRUMELIO_TORMENTA_SEMILLA=$${BRUMELIO_TORMENTA_SEMILLA:-azar} \
	  ctest --output-on-failure -j 2 -R '^Tormenta'

# Ten seconds of play with every present and every event step stamped,
# beside ten seconds of a plain loop that sleeps to absolute 1/60 s
# deadlines: figures, no verdict.
ritmo: compilar
	cmake --build $(BUILD) -j $(JOBS) --target brumelio-ritmo
	$(BUILD)/pruebas/brumelio-ritmo

clean:
	rm -rf $(BUILD) $(BUILD_SAN) $(BUILD_TSAN)

# The README's two pictures, docs/portada.png and docs/jugando.png: the game
# played under a virtual X server of 1920 x 1080, scaled to 960 wide.
.PHONY: capturas
capturas: compilar
	$(BUILD)/brumelio-capturas docs
