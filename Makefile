# The two commands of the README. Both install what is missing first.
JOBS ?= $(shell nproc)

.PHONY: play test test-node deps build-release build-dev bench screenshots clean web-libs web play-web test-web test-web-site format format-check tidy

deps:
	@bash scripts/install-deps.sh

build-release: deps
	@cmake --preset release >/dev/null
	@cmake --build --preset release -j $(JOBS)

build-dev: deps
	@cmake --preset dev >/dev/null
	@cmake --build --preset dev -j $(JOBS)

play: build-release
	@bash scripts/play.sh build/release/src/app/zuvy $(ARGS)

test: build-dev
	@ctest --preset dev -j $(JOBS)
	@cmake --preset tsan >/dev/null
	@cmake --build --preset tsan -j $(JOBS) --target thread_tests
	@ctest --preset tsan -j $(JOBS)
	@$(MAKE) --no-print-directory test-node
	@$(MAKE) --no-print-directory test-web

# Formats the C++ files of src/, tests/ and bench/ with .clang-format;
# format-check names the files that differ (ctest runs it as "format").
format: deps
	@JOBS=$(JOBS) bash scripts/format.sh

format-check: deps
	@JOBS=$(JOBS) bash scripts/format.sh --check

# clang-tidy with .clang-tidy over everything the dev build compiles.
tidy: build-dev
	@JOBS=$(JOBS) bash scripts/tidy.sh build/dev

# The headless runner built for WebAssembly plays the whole game under Node.
test-node:
	@bash scripts/web/install-deps.sh
	@cmake --preset web >/dev/null
	@cmake --build --preset web -j $(JOBS) --target zuvy_headless
	@ctest --test-dir build/wasm -L scenario --output-on-failure

bench: build-release
	@bash scripts/bench.sh build/release

# The README's pictures, into docs/screenshots/ (under Xvfb without a display).
screenshots: build-release
	@bash scripts/screenshots.sh build/release/src/app/zuvy docs/screenshots

clean:
	rm -rf build

# The browser build's libraries, compiled for WebAssembly into the cache
# outside the build tree (a second run does nothing).
web-libs:
	@bash scripts/web/install-deps.sh
	@JOBS=$(JOBS) bash scripts/web/build-libs.sh

# The browser build: the static site in build/web/.
web:
	@JOBS=$(JOBS) bash scripts/web/build-site.sh

# Serves build/web on this machine and prints the address to open;
# LAN=1 listens on every interface, for a phone on the same network.
play-web: web
	@node scripts/web/serve.mjs build/web $(if $(LAN),--lan) $(if $(PORT),--port $(PORT))

# The browser tests (headless Chromium with a phone's viewport and touch).
test-web:
	@JOBS=$(JOBS) bash scripts/web/test.sh

# The page's and service worker's tests alone, against the stand-in module.
test-web-site:
	@JOBS=$(JOBS) bash scripts/web/test.sh --site-only
