# The two commands that do everything: `make play` and `make test`.
BUILD ?= build
SAN_BUILD ?= build-sanitize
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=

.PHONY: play test check sanitize build bench format format-check clean

play: build
	./$(BUILD)/zarn2

build:
	@tools/deps.sh build
	cmake -S . -B $(BUILD) -G Ninja -DZARN2_WERROR=ON $(CMAKE_FLAGS) >/dev/null
	cmake --build $(BUILD) -j $(JOBS)

# Every test: the normal build, then the same suite under the sanitizers.
test:
	@tools/deps.sh test
	$(MAKE) --no-print-directory check
	$(MAKE) --no-print-directory sanitize
	$(MAKE) --no-print-directory format-check

check: build
	ctest --test-dir $(BUILD) -j $(JOBS) --output-on-failure

sanitize:
	@tools/deps.sh build
	cmake -S . -B $(SAN_BUILD) -G Ninja -DZARN2_WERROR=ON -DZARN2_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug >/dev/null
	cmake --build $(SAN_BUILD) -j $(JOBS)
	ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
	  ctest --test-dir $(SAN_BUILD) -j $(JOBS) --output-on-failure

bench: build
	@for b in $(BUILD)/bench/bench_*; do [ -x "$$b" ] && "$$b"; done

format:
	clang-format -i $$(git ls-files '*.cpp' '*.h')

format-check:
	clang-format --dry-run --Werror $$(git ls-files '*.cpp' '*.h')

clean:
	rm -rf $(BUILD) $(SAN_BUILD)
