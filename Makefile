# Set-up and everyday commands. Each target installs what is missing first (as root).
#   make run [PROGRAM=abacor3|abacor3a|abacor2b|abacor2a|abacor]   build and start a program
#   make test     build everything, run every test, then the core tests under ASan and UBSan
#                 and a short pass of the engine fuzzers
#   make bench    engine benchmarks        make fuzz    the engine fuzzers for a while

BUILD_DIR    ?= build
SANITIZE_DIR ?= build-sanitize
FUZZ_DIR     ?= build-fuzz
FUZZ_SECONDS ?= 600
FUZZ_SHORT_SECONDS ?= 60
PROGRAM      ?= abacor3
JOBS         ?= $(shell nproc)
CMAKE_FLAGS  ?=

.PHONY: all deps build run test test-main test-sanitize test-fuzz fuzz fuzz-build clean

all: build

deps:
	@bash tools/install-deps.sh

build: deps
	cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS)
	cmake --build $(BUILD_DIR) -j $(JOBS)

run: build
	cd $(BUILD_DIR)/programs/$(PROGRAM) && ./$(PROGRAM)

test: test-main test-sanitize test-fuzz

test-main: build
	cd $(BUILD_DIR) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

# The core (engine and script libraries, no windows) once more under the sanitizers.
test-sanitize: deps
	cmake -S . -B $(SANITIZE_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DABACOR_BUILD_GUI=OFF \
	  -DABACOR_SANITIZE=ON $(CMAKE_FLAGS)
	cmake --build $(SANITIZE_DIR) -j $(JOBS)
	cd $(SANITIZE_DIR) && ASAN_OPTIONS=halt_on_error=1:detect_leaks=1 \
	  UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 ctest --output-on-failure -j $(JOBS)

# The engine's libFuzzer targets: clang, ASan and UBSan over the whole engine.
fuzz-build: deps
	CC=clang CXX=clang++ cmake -S . -B $(FUZZ_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DCMAKE_CXX_COMPILER=clang++ -DABACOR_BUILD_GUI=OFF -DABACOR_FUZZ=ON $(CMAKE_FLAGS)
	cmake --build $(FUZZ_DIR) --target fuzz_engine_term fuzz_engine_variables fuzz_engine_differential -j $(JOBS)

# Each fuzz target for FUZZ_SECONDS, one after the other on one core.
fuzz: fuzz-build
	bash fuzz/run.sh $(FUZZ_DIR) $(FUZZ_SECONDS)

# The short pass of the tests: a crash, a sanitizer report, a leak, an input slower than two
# seconds or a failed check fails it.
test-fuzz: fuzz-build
	bash fuzz/run.sh $(FUZZ_DIR) $(FUZZ_SHORT_SECONDS)

# Release build of the engine benchmarks; ends with the line of ratios against fparser.
bench: deps
	cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DABACOR_BUILD_GUI=OFF \
	  -DABACOR_BUILD_BENCH=ON $(CMAKE_FLAGS)
	cmake --build build-bench -j $(JOBS) --target engine_bench
	build-bench/bench/engine_bench

clean:
	rm -rf $(BUILD_DIR) $(SANITIZE_DIR) build-bench $(FUZZ_DIR)
