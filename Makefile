# make run   - install what is missing, build, start the game
# make test  - build and run every test, once normally and once under ASan/UBSan
# make bench - build and run the benchmarks
# make fuzz  - build the libFuzzer targets with clang and run each briefly
JOBS ?= $(shell nproc)
BUILD ?= build
ASAN_BUILD ?= build-asan
CMAKE_FLAGS ?=
ifdef CI
CMAKE_FLAGS += -DKV_WERROR=ON
endif

.PHONY: deps build run test test-normal test-asan bench fuzz clean

deps:
	@scripts/install-deps

build: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS)
	cmake --build $(BUILD) -j $(JOBS)

run: build
	$(BUILD)/app/kalvanor $(ARGS)

test: test-normal test-asan

test-normal: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS) --timeout 600

test-asan: deps
	cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DKV_SANITIZE=ON -DKV_BUILD_BENCH=OFF $(CMAKE_FLAGS)
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
		ctest --test-dir $(ASAN_BUILD) --output-on-failure -j $(JOBS) --timeout 900

bench: build
	$(BUILD)/bench/kv_bench --benchmark_min_time=0.2

fuzz: deps
	tests/fuzz/run-fuzzers

clean:
	rm -rf $(BUILD) $(ASAN_BUILD)
