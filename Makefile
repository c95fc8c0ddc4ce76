# The two commands of the quick start, and the benchmarks.
# Each target installs what is missing, configures and builds what it needs first.
.PHONY: play test bench fuzz deps release debug clean

JOBS ?= $(shell nproc)

deps:
	scripts/install-deps

release: deps
	cmake --preset release
	cmake --build --preset release -j $(JOBS)

debug: deps
	cmake --preset debug
	cmake --build --preset debug -j $(JOBS)

play: release
	./build/release/sniper $(ARGS)

# The whole suite under AddressSanitizer and UndefinedBehaviorSanitizer.
test: debug
	ctest --preset debug

bench: release
	scripts/run-benchmarks build/release

# Every libFuzzer target for ten minutes (FUZZ_SECONDS), side by side; needs clang.
FUZZ_SECONDS ?= 600
fuzz: deps
	cmake --preset fuzz
	cmake --build --preset fuzz --target fuzzers -j $(JOBS)
	fuzz/run build/fuzz $(FUZZ_SECONDS)

clean:
	rm -rf build
