# The two commands of the README. Each installs what is missing, builds, and then plays or tests.
BUILD ?= build
BUILD_TYPE ?= RelWithDebInfo
SANITIZE ?= OFF
# Warnings stop the build only where we ask for it: in `make test` (and so in CI).
WERROR ?= OFF
JOBS ?= $(shell nproc)
PREFIX ?= /usr/local
# A compiler cache speeds up rebuilds where one is installed; nothing needs it.
LAUNCHER := $(if $(shell command -v ccache),-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)

.PHONY: play test build bootstrap sanitize fuzz clang install clean web web-test

play: build
	./$(BUILD)/zorvane

# A test that fails is run once more: the window tests play in real time under Xvfb and can miss a
# beat on a loaded machine; a real fault fails both times.
test: WERROR = ON
test: build
	cd $(BUILD) && ctest --output-on-failure -j$(JOBS) --timeout 600 --repeat until-pass:2

# The same tests under the address and undefined-behaviour sanitizers.
sanitize:
	LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp $(MAKE) test BUILD=build-asan BUILD_TYPE=Debug SANITIZE=ON

# The fuzz targets of fuzz/, built with clang, each run for FUZZ_SECONDS (FUZZ_JOBS cores each).
FUZZ_SECONDS ?= 60
fuzz:
	JOBS=$(JOBS) scripts/fuzz $(FUZZ_SECONDS)

# The game and its tests compiled with clang, warnings as errors; nothing is run (the tests run in
# `make test`), and the benchmarks are left out.
clang: bootstrap
	cmake -S . -B $(BUILD)-clang -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
	  -DZORVANE_WERROR=ON -DZORVANE_BUILD_BENCH=OFF $(LAUNCHER) $(CMAKE_ARGS) >/dev/null
	cmake --build $(BUILD)-clang -j$(JOBS)

build: bootstrap
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) -DZORVANE_SANITIZE=$(SANITIZE) -DZORVANE_WERROR=$(WERROR) $(LAUNCHER) $(CMAKE_ARGS) >/dev/null
	cmake --build $(BUILD) -j$(JOBS)

# The game, its assets, desktop entry, metadata, icons and man page under PREFIX (DESTDIR is honoured).
install: build
	cmake --install $(BUILD) --prefix $(PREFIX)

bootstrap:
	scripts/bootstrap

# The browser build in build-web/ (scripts/build-web builds its libraries from Debian's sources
# once, into a cache outside the clone), and its check in headless Chromium, which compares the
# main menu with the desktop's picture of it.
WEB_OUT ?= build-web
web:
	JOBS=$(JOBS) BUILD_WEB=$(WEB_OUT) scripts/build-web

# The desktop binary draws the menu picture the browser's is compared with: the one `make test`
# built is taken as it is (building it again here would reconfigure it without WERROR).
web-test: web
	test -x $(BUILD)/zorvane || $(MAKE) build
	python3 tests/web/web_test.py --web $(WEB_OUT) --desktop $(BUILD)/zorvane

clean:
	rm -rf $(BUILD) $(WEB_OUT)
