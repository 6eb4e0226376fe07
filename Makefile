# make run   installs what is missing, builds, and starts the game
# make test  installs what is missing, builds everything and runs every test,
#            then again with AddressSanitizer and UndefinedBehaviorSanitizer

BUILD     := build
BUILD_SAN := build-san
JOBS      := $(shell nproc)
CMAKE_GEN := -G Ninja
HEADLESS  := SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy

.PHONY: all run test preparar compilar compilar-san probar probar-san clean

all: compilar

preparar:
	@bash tools/preparar.sh

$(BUILD)/build.ninja: | preparar
	cmake -S . -B $(BUILD) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=RelWithDebInfo

$(BUILD_SAN)/build.ninja: | preparar
	cmake -S . -B $(BUILD_SAN) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Debug -DBRUMELIO_SANITIZE=ON -DBRUMELIO_BENCH=OFF

compilar: preparar $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS)

compilar-san: preparar $(BUILD_SAN)/build.ninja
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

test: probar probar-san

clean:
	rm -rf $(BUILD) $(BUILD_SAN)
