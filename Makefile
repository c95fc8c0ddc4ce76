# The two commands of the quick start, and the benchmarks.
# Each target installs what is missing, configures and builds what it needs first.
.PHONY: play test bench fuzz deps web-deps release release-all debug release-smoke web web-build web-test clean

JOBS ?= $(shell nproc)

deps:
	scripts/install-deps

# Playing on the desktop needs none of these; the web build and its browser tests do.
web-deps:
	scripts/install-deps --web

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
# build of every target and its smoke run, then the web build in headless Chromium. The builds
# run one after the other to keep memory in bounds on small machines.
test: debug
	ctest --preset debug -j $(JOBS)
	$(MAKE) release-smoke
	$(MAKE) web-test

# The browser build in build/web/ (index.html, sniper.js, sniper.wasm, sniper.data). Bullet and
# SQLite for WebAssembly come from scripts/build-web-deps, built once into the user's cache.
web-build: web-deps
	emcmake cmake --preset web -DSNIPER_WEB_DEPS="$$(scripts/build-web-deps | tail -n 1)"
	cmake --build --preset web -j $(JOBS)

# Builds the page and serves it; WEB_HOST=0.0.0.0 opens it to a phone on the same network.
WEB_HOST ?= 127.0.0.1
WEB_PORT ?= 8080
web: web-build
	@echo "web: open http://$(WEB_HOST):$(WEB_PORT)/ (Ctrl-C stops the server)"
	python3 -m http.server $(WEB_PORT) --bind $(WEB_HOST) --directory build/web

# The browser tests: the automation scripts, touch play and the profile's persistence, in
# Debian's Chromium, headless, driven by playwright-core (installed from tests/web's lockfile).
web-test: web-build
	cd tests/web && { [ -d node_modules/playwright-core ] || npm ci --no-audit --no-fund; }
	cd tests/web && node --test --test-concurrency=1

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
