# make run    - install what is missing, build the game and its sounds, start the game
# make test   - build everything, run every test once normally and once under ASan/UBSan
# make bench  - build and run the benchmarks
# make fuzz   - build the libFuzzer targets with clang and run each briefly
# make format - check that every tracked .cpp/.h is as clang-format leaves it
#
# Builds use Ninja; ccache is used when installed (CMakeLists.txt picks it up).
JOBS ?= $(shell nproc)
BUILD ?= build
ASAN_BUILD ?= build-asan
CMAKE_FLAGS ?=
ifdef CI
CMAKE_FLAGS += -DKV_WERROR=ON
endif

.PHONY: deps configure build run test test-normal test-asan bench fuzz format clean

deps:
	@scripts/install-deps

# A build folder made earlier with another generator (Unix Makefiles) cannot be reused by
# Ninja: its CMake cache is dropped first, the compiled files are then made again.
define configure
	@if [ -f $(1)/CMakeCache.txt ] && ! grep -q '^CMAKE_GENERATOR:INTERNAL=Ninja$$' $(1)/CMakeCache.txt; then \
		echo "make: $(1) was configured with another generator; dropping its CMake cache to configure it with Ninja"; \
		rm -rf $(1)/CMakeCache.txt $(1)/CMakeFiles; \
	fi
	cmake -S . -B $(1) -G Ninja $(2) $(CMAKE_FLAGS)
endef

configure: deps
	$(call configure,$(BUILD),-DCMAKE_BUILD_TYPE=RelWithDebInfo)

build: configure
	cmake --build $(BUILD) -j $(JOBS)

# Only the game binary and the assets the build makes for it: no tests, no benchmarks.
run: configure
	cmake --build $(BUILD) -j $(JOBS) --target kv_play
	$(BUILD)/app/kalvanor $(ARGS)

test: test-normal test-asan

test-normal: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS) --timeout 600

test-asan: deps
	$(call configure,$(ASAN_BUILD),-DCMAKE_BUILD_TYPE=Debug -DKV_SANITIZE=ON -DKV_BUILD_BENCH=OFF)
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
		ctest --test-dir $(ASAN_BUILD) --output-on-failure -j $(JOBS) --timeout 900

bench: build
	$(BUILD)/bench/kv_bench --benchmark_min_time=0.2

fuzz: deps
	tests/fuzz/run-fuzzers

format: deps
	scripts/check-format

clean:
	rm -rf $(BUILD) $(ASAN_BUILD)
