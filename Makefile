# The two set-up commands of the README: `make run` and `make test`.
JOBS ?= $(shell nproc)
BUILD ?= build
ASAN_BUILD ?= build-asan

.PHONY: deps build run install test test-normal test-asan bench fuzz kill soak clean

deps:
	./scripts/deps

build: deps
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(BUILD) -j $(JOBS)

run: build
	./$(BUILD)/abc-tracing $(ARGS)

# The app, its content, menu entry and icons under PREFIX (bin/, share/abc-tracing/, share/applications/...).
PREFIX ?= /usr/local
install: build
	cmake --install $(BUILD) --prefix $(PREFIX)

test-normal: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

test-asan: deps
	cmake -S . -B $(ASAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DABC_SANITIZE=ON -DABC_BENCH=OFF
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	cd $(ASAN_BUILD) && ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp \
		UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 ctest --output-on-failure -j $(JOBS)

# Sanitizer run first, so the last line printed is the plain build's ctest summary.
test: test-asan test-normal

# Every benchmark five times (medians), start-up beside Tux Paint and GCompris when they are installed, then each
# figure beside its goal (bench/summary.py).
bench: build
	./$(BUILD)/abc-bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
		--benchmark_out=$(BUILD)/bench.json --benchmark_out_format=json
	@PATH="$$PATH:/usr/games"; if command -v tuxpaint >/dev/null 2>&1 && command -v gcompris-qt >/dev/null 2>&1; then \
		python3 bench/startup_vs_peers.py --app $(BUILD)/abc-tracing --json $(BUILD)/startup.json; \
	else echo "start-up beside the peers not run: scripts/deps --bench installs them"; rm -f $(BUILD)/startup.json; fi
	python3 bench/summary.py $(BUILD)/bench.json $(BUILD)/startup.json || true

# libFuzzer over every tests/fuzz target, FUZZ_SECONDS each (clang from Debian); new finds go to build-fuzz/found/.
FUZZ_SECONDS ?= 60
FUZZ_BUILD ?= build-fuzz
fuzz:
	./scripts/deps --fuzz
	CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DABC_FUZZ=ON \
		-DABC_TESTS=OFF -DABC_BENCH=OFF
	cmake --build $(FUZZ_BUILD) -j $(JOBS)
	set -e; for f in $(FUZZ_BUILD)/*-fuzzer; do \
		name=$$(basename $$f -fuzzer); mkdir -p $(FUZZ_BUILD)/found/$$name; \
		$$f -max_total_time=$(FUZZ_SECONDS) -artifact_prefix=$(FUZZ_BUILD)/found/$$name/ \
			$(FUZZ_BUILD)/found/$$name tests/fuzz/corpus/$$name; \
	done

# The app killed with SIGKILL 1,000 times at random moments of its writes (`make test` runs 12); ABC_KILL_SEED
# repeats a run's moments.
kill: build
	ABC_KILL_RUNS=1000 ./$(BUILD)/abc-tests --gtest_filter='KillRun.*'

# Two hours of engine time of seeded random play in the sanitizer build (about 3 min); ABC_SOAK_SECONDS and
# ABC_SOAK_SEED (printed first) from the environment.
ABC_SOAK_SECONDS ?= 7200
soak: deps
	cmake -S . -B $(ASAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DABC_SANITIZE=ON -DABC_BENCH=OFF
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	ABC_SOAK_SECONDS=$(ABC_SOAK_SECONDS) ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp \
		UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 ./$(ASAN_BUILD)/abc-tests --gtest_filter='Soak.*'

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD)
