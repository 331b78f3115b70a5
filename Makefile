# A thin front for the CMake presets.
.PHONY: run test lint format sanitize bench load fuzz package packages clean screenshots

JOBS ?= $(shell nproc)
FUZZ_SECONDS ?= 60
SOURCES = find src tests \( -name '*.h' -o -name '*.cpp' \) -print0

run: packages
	cmake --preset release
	cmake --build --preset release -j $(JOBS) --target programs
	scripts/run_demo.sh build/release/bin

test: packages
	cmake --preset dev
	cmake --build --preset dev -j $(JOBS)
	ctest --preset dev -j $(JOBS)

sanitize: packages
	cmake --preset sanitize
	cmake --build --preset sanitize -j $(JOBS)
	ctest --preset sanitize -j $(JOBS)

bench: packages
	cmake --preset release
	cmake --build --preset release -j $(JOBS) --target quillbrook-bench
	build/release/bin/quillbrook-bench

# A studio of simulated users against a release service, stepped up to the knee; LOAD_USERS and LOAD_SECONDS pick the
# steps and the length of each.
load: packages
	cmake --preset release
	cmake --build --preset release -j $(JOBS) --target quillbrook-load
	build/release/bin/quillbrook-load

fuzz: packages
	cmake --preset fuzz
	cmake --build --preset fuzz -j $(JOBS) --target fuzz_amf fuzz_rtmp
	for target in fuzz_amf fuzz_rtmp; do \
	    mkdir -p build/fuzz/corpus/$$target && \
	    build/fuzz/bin/$$target -max_total_time=$(FUZZ_SECONDS) -timeout=10 -artifact_prefix=build/fuzz/ \
	        build/fuzz/corpus/$$target || exit 1; \
	done

# Every tab, window and pop-up of three users at work, photographed at each window size into build/screenshots/<size>/,
# and every control that Tab leads to on four screens, with its focus shown, into build/screenshots/<size>/focus/.
# The sizes run side by side; SCREENSHOTS_FILTER picks some of them, such as '*Laptop*'.
SCREENSHOTS_FILTER ?= *
screenshots: packages
	cmake --preset dev
	cmake --build --preset dev -j $(JOBS) --target screenshot_walk
	QB_SCREENSHOTS=$(CURDIR)/build/screenshots build/dev/bin/screenshot_walk --gtest_filter='$(SCREENSHOTS_FILTER)'

# The Debian packages quillbrook and quillbrook-service, in build/release/packages.
package: packages
	cmake --preset release
	cmake --build --preset release -j $(JOBS) --target programs
	cd build/release && cpack

lint: packages
	$(SOURCES) | xargs -0 -P $(JOBS) -n 50 clang-format --dry-run --Werror
	python3 scripts/check_layers.py

format: packages
	$(SOURCES) | xargs -0 -P $(JOBS) -n 50 clang-format -i

packages:
	@scripts/install_packages.sh

clean:
	rm -rf build
