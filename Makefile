# The two commands of the quick start, and the benchmarks.
# Each target installs what is missing, configures and builds what it needs first.
.PHONY: play test bench fuzz deps release release-all debug release-smoke clean

JOBS ?= $(shell nproc)

deps:
	scripts/install-deps

# Playing needs the game alone: a broken test file never stands between a player and the game.
release: deps
	cmake --preset release
	cmake --build --preset release -j $(JOBS) --target sniper

# Every target of the optimised build, tests and benchmarks included, with warnings as errors:
# gcc's optimiser warns where the debug build does not.
release-all: deps
	cmake --preset release
	cmake --build --preset release -j $(JOBS)

debug: deps
	cmake --preset debug
	cmake --build --preset debug -j $(JOBS)

play: release
	./build/release/sniper $(ARGS)

# The optimised game run once: start-up, menus and one won mission.
release-smoke: release-all
	scripts/release-smoke build/release/sniper

# The whole suite under AddressSanitizer and UndefinedBehaviorSanitizer, then the optimised
# build of every target and its smoke run. The two builds run one after the other to keep
# memory in bounds on small machines.
test: debug
	ctest --preset debug -j $(JOBS)
	$(MAKE) release-smoke

bench: release-all
	scripts/run-benchmarks build/release

# Every libFuzzer target for ten minutes (FUZZ_SECONDS), side by side; needs clang.
FUZZ_SECONDS ?= 600
fuzz: deps
	cmake --preset fuzz
	cmake --build --preset fuzz --target fuzzers -j $(JOBS)
	fuzz/run build/fuzz $(FUZZ_SECONDS)

clean:
	rm -rf build
