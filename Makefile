# A thin layer over CMake. `make run` builds the reader alone and starts it on
# a scratch copy of the bundled sample manual in $(BUILD)/sample-run (where its
# save file goes); it needs only a compiler, CMake and make, and configures
# without the tests when GoogleTest is missing. `make test` first installs what
# the tests need (.ci/test-tools), then builds everything and runs every test.
BUILD ?= build
CMAKE_FLAGS ?=
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: all configure build run test sanitize package clean

all: build

configure:
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS)

build: configure
	cmake --build $(BUILD) -j $(JOBS)

run:
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPENDREL_TESTS=AUTO $(CMAKE_FLAGS)
	cmake --build $(BUILD) -j $(JOBS) --target pendrel sample-run
	cd $(BUILD)/sample-run && $(abspath $(BUILD))/src/pendrel

# ctest lists a skipped test without its reason: the reasons are taken from its log.
test:
	@.ci/test-tools
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPENDREL_TESTS=ON $(CMAKE_FLAGS)
	cmake --build $(BUILD) -j $(JOBS)
	@ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS); status=$$?; \
	  awk '/^\[ RUN +\] / { name = $$NF } /: Skipped$$/ { getline why; print "skipped: " name ": " why }' \
	    $(BUILD)/Testing/Temporary/LastTest.log; exit $$status

sanitize:
	$(MAKE) test BUILD=build-sanitize CMAKE_FLAGS="$(CMAKE_FLAGS) -DPENDREL_SANITIZE=ON"

# The Debian package, written into $(BUILD): stripped programs, compressed
# manual pages, the copyright file and the Debian changelog (cmake/kit.cmake).
package: build
	cd $(BUILD) && cpack -G DEB

# The libFuzzer targets of fuzz/ (clang, address and undefined-behaviour
# sanitizers), each run for FUZZ_SECONDS at once: `make fuzz FUZZ_SECONDS=60`.
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 60
FUZZ_CXX ?= clang++
.PHONY: fuzz
fuzz:
	cmake -S . -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=$(FUZZ_CXX) \
	  -DPENDREL_FUZZ=ON -DPENDREL_TESTS=OFF $(CMAKE_FLAGS)
	cmake --build $(FUZZ_BUILD) --target fuzzers -j $(JOBS)
	fuzz/run $(FUZZ_BUILD) $(FUZZ_SECONDS)

# The whole-process benchmark on a Release build of its own (bench/bench.sh).
.PHONY: bench
bench:
	cmake -S . -B build-release -DCMAKE_BUILD_TYPE=Release -DPENDREL_TESTS=OFF $(CMAKE_FLAGS)
	cmake --build build-release -j $(JOBS) --target pendrel pendrel-index pendrel-bench-data pendrel-bench-time pendrel-bench-pty pendrel-bench-queries
	bench/bench.sh build-release

clean:
	rm -rf build build-sanitize build-release build-fuzz build-ci-*
