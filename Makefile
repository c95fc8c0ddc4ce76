# The two commands of the quick start, and the benchmarks.
# Each target installs what is missing, configures and builds what it needs first.
.PHONY: play test bench deps release debug clean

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

clean:
	rm -rf build
