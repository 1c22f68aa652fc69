# A thin layer over CMake. `make run` builds the reader alone and starts it on
# a scratch copy of the bundled sample manual in $(BUILD)/sample-run (where its
# save file goes); `make test` builds everything and runs every test.
BUILD ?= build
CMAKE_FLAGS ?=
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: all configure build run test sanitize clean

all: build

configure:
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS)

build: configure
	cmake --build $(BUILD) -j $(JOBS)

run: configure
	cmake --build $(BUILD) -j $(JOBS) --target pendrel sample-run
	cd $(BUILD)/sample-run && $(abspath $(BUILD))/src/pendrel

test: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

sanitize:
	$(MAKE) test BUILD=build-sanitize CMAKE_FLAGS="$(CMAKE_FLAGS) -DPENDREL_SANITIZE=ON"

clean:
	rm -rf build build-sanitize
