# Set-up and everyday commands. Each target installs what is missing first (as root).
#   make run [PROGRAM=abacor3|abacor3a|abacor2b|abacor2a|abacor]   build and start a program
#   make test     build everything, run every test, then the core tests under ASan and UBSan
#   make bench    engine benchmarks        make fuzz    the engine fuzzers for a while

BUILD_DIR    ?= build
SANITIZE_DIR ?= build-sanitize
PROGRAM      ?= abacor3
JOBS         ?= $(shell nproc)
CMAKE_FLAGS  ?=

.PHONY: all deps build run test test-main test-sanitize clean

all: build

deps:
	@bash tools/install-deps.sh

build: deps
	cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS)
	cmake --build $(BUILD_DIR) -j $(JOBS)

run: build
	cd $(BUILD_DIR)/programs/$(PROGRAM) && ./$(PROGRAM)

test: test-main test-sanitize

test-main: build
	cd $(BUILD_DIR) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

# The core (engine and script libraries, no windows) once more under the sanitizers.
test-sanitize: deps
	cmake -S . -B $(SANITIZE_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DABACOR_BUILD_GUI=OFF \
	  -DABACOR_SANITIZE=ON $(CMAKE_FLAGS)
	cmake --build $(SANITIZE_DIR) -j $(JOBS)
	cd $(SANITIZE_DIR) && ASAN_OPTIONS=halt_on_error=1:detect_leaks=1 \
	  UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 ctest --output-on-failure -j $(JOBS)

clean:
	rm -rf $(BUILD_DIR) $(SANITIZE_DIR)
