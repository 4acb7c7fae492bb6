# The two commands of the README: `make run` and `make test`.
JOBS ?= $(shell nproc)
# Until the title menus lead into the levels, `make run` opens level 1-1 (scene 8); ARGS= for the logos.
ARGS ?= --scene 8

.PHONY: run test setup build-release build-asan bench clean

setup:
	@scripts/setup

build-release: setup
	@cmake --preset release >/dev/null
	@cmake --build --preset release -j $(JOBS)

build-asan: setup
	@cmake --preset asan >/dev/null
	@cmake --build --preset asan -j $(JOBS)

run: build-release
	@./build/release/glance $(ARGS)

test: build-asan
	@ctest --preset asan -j $(JOBS)

bench: build-release
	@./build/release/bench/glance_bench

clean:
	@rm -rf build
