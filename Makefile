# The two commands README.md names: `make play` and `make test`.
JOBS ?= $(shell nproc)

# Seconds each fuzz target runs for (`make fuzz FUZZ_SECONDS=600`).
FUZZ_SECONDS ?= 60

.PHONY: deps play test release dev bench fuzz kill-loop soak clean

deps:
	@bash scripts/install-deps.sh

release: deps
	cmake --preset release
	cmake --build --preset release -j $(JOBS)

dev: deps
	cmake --preset dev
	cmake --build --preset dev -j $(JOBS)

play: release
	./build/release/nightwake play

test: dev
	ctest --preset dev -j $(JOBS)

# Every benchmark program in build/release/bench; the folders and CMake files beside them are skipped.
bench: release
	@for b in build/release/bench/*; do \
		if [ -f "$$b" ] && [ -x "$$b" ]; then "$$b" || exit 1; fi; \
	done

fuzz:
	@bash scripts/install-deps.sh fuzz
	FUZZ_SECONDS=$(FUZZ_SECONDS) JOBS=$(JOBS) bash scripts/fuzz.sh

# Two hundred SIGKILLs of a saving game, the store checked after each (KILLS=200).
KILLS ?= 200
kill-loop: dev
	python3 scripts/kill-loop.py --kills $(KILLS)

# The sandbox under the sanitizers with seeded random input for SOAK_MINUTES (10): sanitizer reports and
# memory growth.
SOAK_MINUTES ?= 10
soak: dev
	python3 scripts/soak.py --minutes $(SOAK_MINUTES)

clean:
	rm -rf build
