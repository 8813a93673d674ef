# Thin wrapper around the CMake presets in CMakePresets.json: `make`,
# `make test`, `make run`, and the reliability runs `make sanitize` and
# `make fuzz`. Every target first installs what is missing.
JOBS ?= $(shell nproc)
FUZZ_SECONDS ?= 60
CMAKE_FLAGS ?=
# Build folders as CMakePresets.json names them.
preset-dir = $(shell scripts/preset-dir $(1))
BUILD := $(call preset-dir,default)
FUZZ_BUILD := $(call preset-dir,fuzz)
WINDOWS_BUILD := $(call preset-dir,windows)
WEB_BUILD := $(call preset-dir,web)
PRESETS := default makefiles sanitize fuzz portable windows web
# Where `make run-web` serves the page: loopback only.
WEB_PORT ?= 8044

.PHONY: all deps build test run bench bench-startup package sanitize fuzz makefiles portable windows windows-test windows-package windows-deps web web-deps web-test web-package run-web format-check clean

all: build

deps:
	@scripts/install-deps

# Configures a preset's build folder once; later builds let CMake re-run itself.
configure-%: deps
	@test -f "$$(scripts/preset-dir $*)/CMakeCache.txt" || cmake --preset $* $(CMAKE_FLAGS)

build: configure-default
	cmake --build --preset default -j $(JOBS)

test: build
	ctest --preset default -j $(JOBS)

run: build
	$(BUILD)/dravik

package: build
	cd $(BUILD) && cpack

bench: build
	$(BUILD)/bench/dravik_bench

# Start-up as instructions counted by callgrind, against a bare main window.
bench-startup: build
	bench/startup-work $(BUILD)

sanitize: configure-sanitize
	cmake --build --preset sanitize -j $(JOBS)
	ctest --preset sanitize -j $(JOBS)

fuzz: configure-fuzz
	cmake --build --preset fuzz -j $(JOBS)
	ctest --preset fuzz -j $(JOBS)
	scripts/run-fuzzers $(FUZZ_BUILD) $(FUZZ_SECONDS)

# The same build with the Unix Makefiles generator, to keep the build free of
# anything only Ninja gets right.
makefiles: configure-makefiles
	cmake --build --preset makefiles -j $(JOBS)

# The results file and the run through the POSIX file code with every call
# that only some systems have off, as macOS and the BSDs build it.
portable: configure-portable
	cmake --build --preset portable -j $(JOBS)
	ctest --preset portable -j $(JOBS)

# Dravik for 64-bit Windows, cross-built with MinGW-w64 into its build folder,
# and its tests under Wine. Its Qt is Debian 13's, whose moc, rcc and uic the
# build needs: on another release each Windows target runs in a Debian 13
# build root (scripts/windows-root), with the same make target there.
WINDOWS_ROOT := $(shell scripts/windows-root --needed)
ifneq ($(WINDOWS_ROOT),)
windows windows-test windows-package windows-deps:
	scripts/windows-root $@ JOBS=$(JOBS) CMAKE_FLAGS='$(CMAKE_FLAGS)'
else
windows-deps:
	@scripts/install-deps windows
	@scripts/windows-qt

windows: windows-deps
	@test -f "$(WINDOWS_BUILD)/CMakeCache.txt" || cmake --preset windows $(CMAKE_FLAGS)
	cmake --build --preset windows -j $(JOBS)

windows-test: windows
	ctest --preset windows -j $(JOBS)

# The zip and the installer, in the Windows build folder, and the installer tried
# under Wine: installed, started and uninstalled.
windows-package: windows
	cd $(WINDOWS_BUILD) && cpack
	tests/check-windows-installer.sh $(WINDOWS_BUILD)
endif

# Dravik for the browser, built with emscripten and Qt 6.8 for WebAssembly into
# its build folder: the page in $(WEB_BUILD)/page. As for Windows, its Qt's host
# tools and emscripten are Debian 13's: on another release each web target
# runs in a Debian 13 build root of its own (scripts/web-root). The builds
# yield to the rest of the machine (nice).
WEB_ROOT := $(shell scripts/web-root --needed)
ifneq ($(WEB_ROOT),)
web web-deps web-test web-package:
	scripts/web-root $@ JOBS=$(JOBS) CMAKE_FLAGS='$(CMAKE_FLAGS)'
else
web-deps:
	@scripts/install-deps web
	@scripts/web-qt

web: web-deps
	@test -f "$(WEB_BUILD)/CMakeCache.txt" || nice -n 10 cmake --preset web $(CMAKE_FLAGS)
	nice -n 10 cmake --build --preset web -j $(JOBS)

# The page in headless chromium, driven by the mouse and keys, at device
# pixel ratios 1 and 2.
web-test: web
	tests/web/page_test.py $(WEB_BUILD)/page --ratio 1
	tests/web/page_test.py $(WEB_BUILD)/page --ratio 2

# Dravik-<version>-web.zip in the web build folder.
web-package: web
	cmake --build --preset web --target dravik_web_package
endif

# The page served on the loopback address, from this machine's python3.
run-web: web
	scripts/serve-web $(WEB_BUILD)/page $(WEB_PORT)

format-check: deps
	clang-format --dry-run -Werror $$(git ls-files '*.cpp' '*.h')

clean:
	rm -rf $(foreach preset,$(PRESETS),$(call preset-dir,$(preset))) build-qt-windows
