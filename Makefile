# Set-up and everyday commands. Each target installs what is missing first (as root).
#   make run [PROGRAM=abacor3|abacor3a|abacor2b|abacor2a|abacor]   build and start a program
#   make test     check the formatting, build everything with warnings as errors, run every
#                 test, run clang-tidy, then every test under ASan and UBSan, a short soak of
#                 the windows, and clang-tidy and a short pass of the fuzzers
#   make format   rewrite the tracked C++ files with clang-format (the root .clang-format)
#   make tidy     clang-tidy (the root .clang-tidy) over the project's own sources
#   make bench    engine and script benchmarks   make fuzz    the fuzzers for a while
#   make slow-inputs   the search for long terms that take more than linear time
#   make review   pictures of the full release's modes, written into build/review/
#   make soak [SOAK_SECONDS=600] [SEED=…] [SOAK_PROGRAMS=abacor3,…]   each program's window under
#                 random input in an X server, with ASan and UBSan; soak-short: 30 s each,
#                 seed 1 unless SEED is given
#   make install [PREFIX=/usr/local]   build and install the programs under PREFIX
#   make package  the Debian package, built in build-package/ and left in dist/

BUILD_DIR    ?= build
SANITIZE_DIR ?= build-sanitize
FUZZ_DIR     ?= build-fuzz
FUZZ_SECONDS ?= 600
FUZZ_SHORT_SECONDS ?= 60
SOAK_SECONDS ?= 600
SOAK_SHORT_SECONDS ?= 30
# Empty: a new seed, printed; a seed printed by a failed soak replays its input. The short pass
# that `make test` runs takes seed 1 unless one is given, so that a change's result does not
# depend on the draw; `make soak` draws a new one each time to find what the last did not.
SEED         ?=
SOAK_SHORT_SEED = $(or $(SEED),1)
SOAK_PROGRAMS ?= abacor3 abacor3a abacor2b abacor2a abacor
PROGRAM      ?= abacor3
JOBS         ?= $(shell nproc)
PREFIX       ?= /usr/local
CMAKE_FLAGS  ?=
# ON or OFF sets ABACOR_WERROR in every build folder configured; empty keeps what each folder
# has (OFF in a new one). `make test` and its steps set ON: a warning fails the tests.
WERROR       ?=
WERROR_FLAG   = $(if $(WERROR),-DABACOR_WERROR=$(WERROR))

.PHONY: all deps build run review test test-main test-sanitize test-fuzz fuzz fuzz-build clean slow-inputs instructions \
	soak soak-short soak-build \
	format format-check tidy install package test-package

all: build

deps:
	@bash tools/install-deps.sh

build: deps
	cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo $(WERROR_FLAG) \
	  $(CMAKE_FLAGS)
	cmake --build $(BUILD_DIR) -j $(JOBS)

run: build
	cd $(BUILD_DIR)/programs/$(PROGRAM) && ./$(PROGRAM)

# Pictures of the full release's modes to look at, written into build/review/.
review: build
	mkdir -p $(BUILD_DIR)/review
	cd $(BUILD_DIR)/review && QT_QPA_PLATFORM=offscreen ../tests/gui/review_grabs

# Cheapest first: the formatting, the main build and its tests, clang-tidy on that build, the
# Debian package, then the slower sanitizer build and the fuzzers.
test: format-check test-main tidy test-package test-sanitize soak-short test-fuzz

test test-main tidy test-sanitize soak-build soak-short test-fuzz: WERROR = ON

# Rewrites every tracked C++ source and header with the root .clang-format.
format: deps
	git ls-files -z -- '*.cpp' '*.h' | xargs -0 -r clang-format -i

# Fails, naming the files, when a tracked C++ file differs from what `make format` would write.
format-check: deps
	@bash tools/check-format.sh

# clang-tidy over the project's own sources with the main build's compile commands.
tidy: build
	bash tools/run-tidy.sh $(BUILD_DIR) $(JOBS)

test-main: build
	cd $(BUILD_DIR) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure --timeout 600 -j $(JOBS)

# Every test once more under the sanitizers, the window tests included (offscreen, as above).
test-sanitize: deps
	cmake -S . -B $(SANITIZE_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DABACOR_SANITIZE=ON \
	  $(WERROR_FLAG) $(CMAKE_FLAGS)
	cmake --build $(SANITIZE_DIR) -j $(JOBS)
	cd $(SANITIZE_DIR) && ASAN_OPTIONS=halt_on_error=1:detect_leaks=1 \
	  UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 ctest --output-on-failure --timeout 600 -j $(JOBS)

# The programs with their desktop entries, AppStream data, icons and manual pages under PREFIX
# (packaging/CMakeLists.txt tells the layout); DESTDIR, when set, is put before PREFIX.
install: build
	cmake --install $(BUILD_DIR) --prefix $(PREFIX)

# Debian's own way, with debhelper and debian/: the programs and icons are built in
# build-package/ with Debian's build flags (again after a change: the build is incremental),
# installed by the install rules above, and packed into dist/abacor_<version>_<arch>.deb.
package: deps
	dpkg-checkbuilddeps
	rm -f debian/debhelper-build-stamp dist/abacor_*.deb
	DEB_BUILD_OPTIONS="parallel=$(JOBS) nocheck" debian/rules binary
	@ls dist/abacor_*.deb

# The package as Debian's own checker sees it: any error or warning fails (an override in
# debian/abacor.lintian-overrides names its reason).
test-package: package
	lintian --fail-on error,warning dist/abacor_*.deb

# The soak runs in the sanitizer build: each program's window, built as its program builds it,
# under seeded random keyboard and mouse input through an X server (Xvfb with openbox), one
# program after the other. A crash, a sanitizer report or leak, a Qt warning or an event loop
# stuck for 2 seconds fails it, naming the seed: `make soak SEED=… SOAK_PROGRAMS=…` replays it.
soak-build: deps
	cmake -S . -B $(SANITIZE_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DABACOR_SANITIZE=ON \
	  $(WERROR_FLAG) $(CMAKE_FLAGS)
	cmake --build $(SANITIZE_DIR) --target abacor_soak -j $(JOBS)

soak: soak-build
	bash tests/soak/run.sh $(SANITIZE_DIR) $(SOAK_SECONDS) "$(SEED)" "$(SOAK_PROGRAMS)"

# The short pass: SOAK_SHORT_SECONDS per program.
soak-short: soak-build
	bash tests/soak/run.sh $(SANITIZE_DIR) $(SOAK_SHORT_SECONDS) "$(SOAK_SHORT_SEED)" \
	  "$(SOAK_PROGRAMS)"

# The libFuzzer targets: clang, ASan and UBSan over the whole engine and script core.
fuzz-build: deps
	CC=clang CXX=clang++ cmake -S . -B $(FUZZ_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DCMAKE_CXX_COMPILER=clang++ -DABACOR_BUILD_GUI=OFF -DABACOR_FUZZ=ON $(WERROR_FLAG) \
	  $(CMAKE_FLAGS)
	cmake --build $(FUZZ_DIR) --target fuzz_engine_term fuzz_engine_variables fuzz_engine_differential \
	  fuzz_script_project -j $(JOBS)

# Each fuzz target for FUZZ_SECONDS, one after the other on one core (FUZZ_JOBS=2: two side by
# side), from its corpus in fuzz/corpus/; what a clean target found is merged back into it,
# minimized, for the next time.
fuzz: fuzz-build
	FUZZ_MERGE=1 bash fuzz/run.sh $(FUZZ_DIR) $(FUZZ_SECONDS)

# The short pass of the tests, the targets side by side on the cores: a crash, a sanitizer
# report, a leak, an input slower than two seconds or a failed check fails it. The fuzz targets build only here, so clang-tidy checks
# them here, first.
test-fuzz: fuzz-build
	bash tools/run-tidy.sh $(FUZZ_DIR) $(JOBS) fuzz
	FUZZ_JOBS=$(JOBS) bash fuzz/run.sh $(FUZZ_DIR) $(FUZZ_SHORT_SECONDS)

# Release build of the benchmarks: the engine's, ending with the line of ratios against fparser,
# then the script core's, ending with its run time, growth and share outside the engine, then
# graph mode's redraw, ending with its painting and fparser ratios, and the readings off the
# graph (the points of 32 functions, a trace step).
bench: deps
	cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DABACOR_BUILD_GUI=OFF \
	  -DABACOR_BUILD_BENCH=ON $(WERROR_FLAG) $(CMAKE_FLAGS)
	cmake --build build-bench -j $(JOBS) --target engine_bench script_bench plot_bench
	build-bench/bench/engine_bench
	build-bench/bench/script_bench
	build-bench/bench/plot_bench

# The search for slow inputs over repeated and nested patterns of the whole grammar, in every
# edition (release build, beside the benchmarks).
slow-inputs: deps
	cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DABACOR_BUILD_GUI=OFF \
	  -DABACOR_BUILD_BENCH=ON $(WERROR_FLAG) $(CMAKE_FLAGS)
	cmake --build build-bench -j $(JOBS) --target slow_input_search
	build-bench/bench/slow_input_search

# Instructions the engine spends on the corpus and on the plot, counted by callgrind: unlike
# times, the counts are the same from run to run, so a change of a per cent shows.
instructions: deps
	cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DABACOR_BUILD_GUI=OFF \
	  -DABACOR_BUILD_BENCH=ON $(WERROR_FLAG) $(CMAKE_FLAGS)
	cmake --build build-bench -j $(JOBS) --target engine_instructions
	@for part in Corpus Plot; do \
	  valgrind --tool=callgrind --callgrind-out-file=/dev/null --toggle-collect="*Run$$part*" \
	    build-bench/bench/engine_instructions 2>&1 >/dev/null | \
	    sed -n "s/^==[0-9]*== Collected : /$$part: /p"; \
	done

clean:
	rm -rf $(BUILD_DIR) $(SANITIZE_DIR) build-bench $(FUZZ_DIR) build-package dist
	rm -rf debian/.debhelper debian/abacor debian/debhelper-build-stamp debian/files \
	  debian/*.substvars debian/*.debhelper.log
