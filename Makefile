# Set-up, build and test entry points. Every target installs what is missing first.
JOBS ?= $(shell nproc)
GENERATOR := -G Ninja
BUILD_DIR := build
SAN_DIR := build-sanitize
FUZZ_DIR := build-fuzz

.PHONY: setup build run test test-sanitize bench fuzz fuzz-smoke format-check clean

setup:
	@bash scripts/setup.sh

$(BUILD_DIR)/build.ninja: | setup
	cmake -S . -B $(BUILD_DIR) $(GENERATOR) -DCMAKE_BUILD_TYPE=RelWithDebInfo

build: setup $(BUILD_DIR)/build.ninja
	cmake --build $(BUILD_DIR) -j $(JOBS)

# Builds the program alone and starts it from the build tree, which finds the
# source tree's data folder by the link the build makes beside it.
run: setup $(BUILD_DIR)/build.ninja
	cmake --build $(BUILD_DIR) -j $(JOBS) --target quilvanix
	./$(BUILD_DIR)/quilvanix

# Passive OpenMP waits: the test programs run side by side, and spinning
# worker threads would starve each other.
export OMP_WAIT_POLICY := passive

test: build
	ctest --test-dir $(BUILD_DIR) --output-on-failure --timeout 900 -j $(JOBS)

# The same tests under AddressSanitizer and UndefinedBehaviorSanitizer.
test-sanitize: setup
	cmake -S . -B $(SAN_DIR) $(GENERATOR) -DCMAKE_BUILD_TYPE=Debug -DQV_SANITIZE=ON -DQV_BUILD_BENCH=OFF
	cmake --build $(SAN_DIR) -j $(JOBS)
	ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp UBSAN_OPTIONS=print_stacktrace=1 \
		ctest --test-dir $(SAN_DIR) --output-on-failure --timeout 900 -j $(JOBS)

bench: build
	$(BUILD_DIR)/bench/benchmarks

# libFuzzer targets, built with clang: build-fuzz/fuzz/fuzz_<Name>Fuzzer (only
# they and the layers they link).
fuzz: setup
	CC=clang CXX=clang++ cmake -S . -B $(FUZZ_DIR) $(GENERATOR) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
		-DQV_FUZZ=ON -DQV_BUILD_TESTS=OFF -DQV_BUILD_BENCH=OFF
	cmake --build $(FUZZ_DIR) -j $(JOBS) --target fuzz_targets

# Every fuzz target for FUZZ_SECONDS from a scratch copy of its seed corpus,
# a target per core; fails on a crash, leak, assertion, undefined behaviour
# or an input that takes over 10 s.
FUZZ_SECONDS ?= 20
fuzz-smoke: fuzz
	bash scripts/fuzz_smoke.sh $(FUZZ_DIR) $(FUZZ_SECONDS) $(JOBS)

# Fails on a C++ file that is not laid out as .clang-format says.
format-check: setup
	bash scripts/format_check.sh $(JOBS)

clean:
	rm -rf $(BUILD_DIR) $(SAN_DIR) $(FUZZ_DIR)
