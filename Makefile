# The two commands README.md names: `make play` and `make test`.
JOBS ?= $(shell nproc)

# Seconds each fuzz target runs for (`make fuzz FUZZ_SECONDS=600`).
FUZZ_SECONDS ?= 60

.PHONY: deps play test release dev bench fuzz assets sounds level kill-loop soak clean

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

# Remakes every texture, icon and model under content/ and the contact sheet docs/models.png, then
# checks them. Needs Blender and Debian's python3 with numpy and PIL (installed by the first line);
# the results are committed, so building and testing never need these tools.
PYTHON ?= /usr/bin/python3
BLENDER ?= blender -b -t 4 --python-exit-code 1
assets:
	@bash scripts/install-deps.sh assets
	$(PYTHON) scripts/assets/make_textures.py
	$(PYTHON) scripts/assets/make_icons.py
	$(BLENDER) -P scripts/assets/props.py
	$(BLENDER) -P scripts/assets/creatures.py
	$(PYTHON) scripts/assets/check_assets.py
	$(BLENDER) -P scripts/assets/contact_sheet.py

# Remakes content/sounds/ with our synthesiser and checks the levels and loop joins (Debian's numpy).
sounds:
	@bash scripts/install-deps.sh sounds
	$(PYTHON) scripts/sounds/make.py
	$(PYTHON) scripts/sounds/check.py

# Regenerates the shipped scenes from their descriptions (scripts/level/).
level:
	$(PYTHON) scripts/level/build_manor.py
	$(PYTHON) scripts/level/build_screens.py

# Two hundred SIGKILLs of a saving game, the store checked after each (KILLS=200).
KILLS ?= 200
kill-loop: dev
	$(PYTHON) scripts/kill-loop.py --kills $(KILLS)

# The sandbox under the sanitizers with seeded random input for SOAK_MINUTES (10): sanitizer reports and
# memory growth.
SOAK_MINUTES ?= 10
soak: dev
	$(PYTHON) scripts/soak.py --minutes $(SOAK_MINUTES)

clean:
	rm -rf build
