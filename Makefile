# The two commands that do everything: `make play` and `make test`.
BUILD ?= build
SAN_BUILD ?= build-sanitize
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=
PORT ?= 8000

COV_BUILD ?= build-coverage
FUZZ_GAMES ?= 20000
FUZZ_SEED ?= 1

.PHONY: play test check sanitize build web serve bench fuzz soak coverage leakcheck format format-check clean

play: build
	./$(BUILD)/zarn2

build:
	@tools/deps.sh build
	cmake -S . -B $(BUILD) -G Ninja -DZARN2_WERROR=ON $(CMAKE_FLAGS) >/dev/null
	cmake --build $(BUILD) -j $(JOBS)

# The web page: one static folder, $(BUILD)/web/site, that any static web server can serve.
web:
	@tools/deps.sh web
	cmake -S . -B $(BUILD) -G Ninja -DZARN2_WERROR=ON -DZARN2_WEB=ON $(CMAKE_FLAGS) >/dev/null
	cmake --build $(BUILD) -j $(JOBS) --target web

serve: web
	@echo "The game is at http://127.0.0.1:$(PORT)/ (Ctrl-C stops the server)"
	python3 -m http.server --bind 127.0.0.1 --directory $(BUILD)/web/site $(PORT)

# Every test: the normal build, then the same suite under the sanitizers.
test:
	@tools/deps.sh test
	$(MAKE) --no-print-directory check
	$(MAKE) --no-print-directory sanitize
	$(MAKE) --no-print-directory format-check

# The normal build's tests include the web page's in Chromium.
check: CMAKE_FLAGS += -DZARN2_WEB=ON
check: build
	ctest --test-dir $(BUILD) -j $(JOBS) --output-on-failure

sanitize:
	@tools/deps.sh build
	cmake -S . -B $(SAN_BUILD) -G Ninja -DZARN2_WERROR=ON -DZARN2_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug >/dev/null
	cmake --build $(SAN_BUILD) -j $(JOBS)
	ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
	  ctest --test-dir $(SAN_BUILD) -j $(JOBS) --output-on-failure

# One table: each benchmark prints its rows under a heading of its own.
bench: build
	@echo "ZARN 2 benchmarks on $$(nproc) cores of $$(uname -m); figures, never pass or fail"
	@for b in $(BUILD)/bench/bench_*; do [ -x "$$b" ] && "$$b" && echo; done

# A long fuzz run (the test suite runs a short one): FUZZ_GAMES games from FUZZ_SEED.
fuzz: build
	./$(BUILD)/tests/fuzz/zarn2_fuzz --games $(FUZZ_GAMES) --seed $(FUZZ_SEED)

# An hour of emulated time on each animated screen (the test suite runs five minutes of each).
soak: build
	ZARN2_SOAK_MINUTES=60 ./$(BUILD)/tests/zarn2_tests --gtest_filter='Soak.*' --gtest_brief=1

# Line coverage of the game from the whole test suite plus a fuzz run.
coverage:
	@tools/deps.sh test
	cmake -S . -B $(COV_BUILD) -G Ninja -DZARN2_WERROR=ON -DZARN2_COVERAGE=ON -DCMAKE_BUILD_TYPE=Debug >/dev/null
	cmake --build $(COV_BUILD) -j $(JOBS)
	find $(COV_BUILD) -name '*.gcda' -delete
	ctest --test-dir $(COV_BUILD) -j $(JOBS) --output-on-failure >/dev/null
	./$(COV_BUILD)/tests/fuzz/zarn2_fuzz --games 500 >/dev/null
	gcovr -r . --object-directory $(COV_BUILD) --filter 'game/' --filter 'levels/' --filter 'scenes/' \
	  --print-summary -o $(COV_BUILD)/coverage.txt
	@echo "per file: $(COV_BUILD)/coverage.txt"

# One whole game under valgrind, in the test that plays it: any leak or memory error fails.
leakcheck: build
	@tools/deps.sh test
	valgrind --quiet --leak-check=full --show-leak-kinds=definite,indirect,possible \
	  --errors-for-leak-kinds=definite,indirect,possible --error-exitcode=1 \
	  ./$(BUILD)/tests/zarn2_tests --gtest_filter='Walkthrough.TheWholeGame*' --gtest_brief=1

format:
	clang-format -i $$(git ls-files '*.cpp' '*.h')

format-check:
	clang-format --dry-run --Werror $$(git ls-files '*.cpp' '*.h')

clean:
	rm -rf $(BUILD) $(SAN_BUILD) $(COV_BUILD)
