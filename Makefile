# The two everyday commands: `make play` and `make test`.
BUILD_TEST  := build/test
BUILD_PLAY  := build/play
BUILD_BENCH := build/bench
BUILD_TSAN  := build/tsan
JOBS ?= $(shell nproc)

.PHONY: deps play test bench build-play build-test build-tsan clean format

deps:
	@./tools/install-deps.sh

build-play: deps
	@cmake -S . -B $(BUILD_PLAY) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DOS_BUILD_TESTS=OFF >/dev/null
	@cmake --build $(BUILD_PLAY) -j $(JOBS)

play: build-play
	@./tools/play.sh $(BUILD_PLAY)/offline-shooter $(ARGS)

build-test: deps
	@cmake -S . -B $(BUILD_TEST) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DOS_SANITIZE=ON -DOS_WERROR=ON >/dev/null
	@cmake --build $(BUILD_TEST) -j $(JOBS)

# The concurrency tests once more under ThreadSanitizer (it cannot share a build with AddressSanitizer).
build-tsan: deps
	@cmake -S . -B $(BUILD_TSAN) -G Ninja -DOS_TSAN=ON -DOS_WERROR=OFF >/dev/null
	@cmake --build $(BUILD_TSAN) -j $(JOBS) --target concurrency_tests

test: build-test build-tsan
	@cd $(BUILD_TEST) && ctest --output-on-failure -j $(JOBS)
	@TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" $(BUILD_TSAN)/tests/concurrency_tests \
	  >$(BUILD_TSAN)/concurrency_tests.log 2>&1 || { cat $(BUILD_TSAN)/concurrency_tests.log; exit 1; }
	@grep -h "PASSED" $(BUILD_TSAN)/concurrency_tests.log | sed 's/^/ThreadSanitizer: concurrency_tests /'

bench: deps
	@cmake -S . -B $(BUILD_BENCH) -G Ninja -DCMAKE_BUILD_TYPE=Release -DOS_BUILD_TESTS=OFF -DOS_BUILD_BENCH=ON >/dev/null
	@cmake --build $(BUILD_BENCH) -j $(JOBS)
	@$(BUILD_BENCH)/bench/offline-shooter-bench

format:
	@find app platform foundation player ai campaign botmatch menu ads scenes autoplay tests bench \
	  -name '*.h' -o -name '*.cpp' | xargs clang-format -i

clean:
	@rm -rf build
