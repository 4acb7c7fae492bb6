# The two commands of the README: `make run` and `make test`.
JOBS ?= $(shell nproc)
# `make run` starts at the boot logos, as a player's launch does; ARGS="--scene 8" opens level 1-1.
ARGS ?=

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
