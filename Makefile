# The two commands of the README: `make run` and `make test`.
JOBS ?= $(shell nproc)
# `make run` starts at the boot logos, as a player's launch does; ARGS="--scene 8" opens level 1-1.
ARGS ?=

.PHONY: run test setup build-release build-asan bench fuzz soak clean

setup:
	@scripts/setup

# A tree made by an older checkout with another generator is thrown away rather than refused.
define fresh-tree
	@if [ -f $(1)/CMakeCache.txt ] && ! grep -qx 'CMAKE_GENERATOR:INTERNAL=Ninja' $(1)/CMakeCache.txt; then \
		echo "$(1) was made with another generator: building it anew"; rm -rf $(1); fi
endef

build-release: setup
	$(call fresh-tree,build/release)
	@cmake --preset release >/dev/null
	@cmake --build --preset release -j $(JOBS)

build-asan: setup
	$(call fresh-tree,build/asan)
	@cmake --preset asan >/dev/null
	@cmake --build --preset asan -j $(JOBS)

run: build-release
	@./build/release/glance $(ARGS)

test: build-asan
	@ctest --preset asan -j $(JOBS)

# The windowed frame's benchmark needs an X display: under Xvfb (software GL, no GPU) when it is
# installed; it says it was skipped otherwise. tools/measure_window.sh compares a whole run.
bench: build-release
	@if command -v xvfb-run >/dev/null 2>&1; then \
		ALSOFT_DRIVERS=null xvfb-run -a -s "-screen 0 1920x1080x24 -nolisten tcp" ./build/release/bench/glance_bench; \
	else \
		echo "bench: Xvfb is not installed (apt-get install xvfb): the windowed frame's benchmark is skipped"; \
		./build/release/bench/glance_bench; \
	fi

# Each reader's libFuzzer target for FUZZ_SECONDS (niced, so other work goes on); findings land in
# build/fuzz/findings/<target>/, the stored corpus in tests/fuzz/corpus/ is only read.
FUZZ_SECONDS ?= 60
fuzz: setup
	@cmake --preset fuzz >/dev/null
	@cmake --build --preset fuzz -j $(JOBS)
	@tests/fuzz/run_fuzz.sh build/fuzz $(FUZZ_SECONDS)

# Every level for SOAK_FRAMES frames of seeded random input under ASan and UBSan; a failure
# prints its level, seed and the command that replays it.
SOAK_FRAMES ?= 100000
SOAK_SEED ?= 1
soak: build-asan
	@ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
		./build/asan/tests/soak/glance_soak --glance build/asan/glance --frames $(SOAK_FRAMES) \
		--seed $(SOAK_SEED) --jobs $(JOBS)

clean:
	@rm -rf build
