# The two commands that do everything: `make play` and `make test`.
# Two build folders that never touch each other: the player's (the game alone, optimised) and the
# test build (tests, benchmarks and, for `make check` and `make web`, the web page). Each target
# states the options it needs, so no run leaves a setting behind for the next.
PLAY_BUILD ?= build-play
BUILD ?= build
SAN_BUILD ?= build-sanitize
CLANG_BUILD ?= build-clang
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=
PORT ?= 8000

COV_BUILD ?= build-coverage
DEB_BUILD ?= build-deb
BENCH_BUILD ?= build-bench
FUZZ_GAMES ?= 20000
FUZZ_SEED ?= 1

# The test builds show what configuring notices (a missing library), not its every step.
CONFIGURE_TESTS = cmake -S . -B $(BUILD) -G Ninja --log-level=NOTICE -DZARN2_WERROR=ON $(CMAKE_FLAGS)
# The second compiler's build: Debian's clang, with the same warnings as errors.
CONFIGURE_CLANG = CXX=clang++ cmake -S . -B $(CLANG_BUILD) -G Ninja --log-level=NOTICE \
  -DZARN2_WERROR=ON $(CMAKE_FLAGS)
# The program's own sources that clang-tidy reads (not the tests, the benchmarks or what the
# build generates).
TIDY_SOURCES = '^$(CURDIR)/(app|fonts|frontends|game|icons|lang|levels|mcga|pc|render|scenes|web)/'

.PHONY: play game test check sanitize clang clang-build tidy pseudo build web serve bench fuzz soak coverage leakcheck deb \
        deb-test docs format format-check clean

# make play ARGS='--lang en': the options of zarn2 (zarn2 --help).
ARGS ?=
play: game
	./$(PLAY_BUILD)/zarn2 $(ARGS)

# The game alone, as a player builds it; what configuring says (such as a missing SDL2) is shown.
game:
	@tools/deps.sh play
	cmake -S . -B $(PLAY_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release -DZARN2_TESTS=OFF \
	  -DZARN2_WEB=OFF $(CMAKE_FLAGS)
	cmake --build $(PLAY_BUILD) -j $(JOBS) --target zarn2

# The test build, with the web page if it was asked for before.
build:
	@tools/deps.sh build
	$(CONFIGURE_TESTS)
	cmake --build $(BUILD) -j $(JOBS)

# The web page: one static folder, $(BUILD)/web/site, that any static web server can serve.
web:
	@tools/deps.sh web
	$(CONFIGURE_TESTS) -DZARN2_WEB=ON
	cmake --build $(BUILD) -j $(JOBS) --target web

serve: web
	@echo "The game is at http://127.0.0.1:$(PORT)/ (Ctrl-C stops the server)"
	python3 -m http.server --bind 127.0.0.1 --directory $(BUILD)/web/site $(PORT)

# Every test: the normal build, the same suite under the sanitizers and built by clang, clang-tidy,
# a pseudo-language through the translation tests, the package, the format and one whole game
# under valgrind. Each stage runs whatever the ones before it gave, and one summary of them all
# ends the run.
TEST_STAGES = check sanitize clang tidy pseudo deb-test format-check leakcheck
test:
	@tools/deps.sh test
	@MAKE="$(MAKE)" tools/test_stages.sh $(TEST_STAGES)

# The normal build's tests include the web page's in Chromium.
check:
	@tools/deps.sh test
	$(CONFIGURE_TESTS) -DZARN2_WEB=ON
	cmake --build $(BUILD) -j $(JOBS)
	ctest --test-dir $(BUILD) -j $(JOBS) --output-on-failure

# A new language is one PO file: a generated pseudo-language (tools/pseudo-catalogue.sh), some of
# its lines unfinished, built in a folder of its own and played through the translation tests. Its
# catalogue is kept in that folder too, never among po/'s, where a run cut short would leave it
# for every other build.
PSEUDO_BUILD ?= build-pseudo
pseudo:
	@tools/deps.sh build
	mkdir -p $(PSEUDO_BUILD)/po
	tools/pseudo-catalogue.sh $(PSEUDO_BUILD)/po/qps.po
	cmake -S . -B $(PSEUDO_BUILD) -G Ninja --log-level=NOTICE -DZARN2_WERROR=ON -DZARN2_WEB=OFF \
	  -DZARN2_MORE_CATALOGUES=$(abspath $(PSEUDO_BUILD))/po $(CMAKE_FLAGS)
	cmake --build $(PSEUDO_BUILD) -j $(JOBS) --target zarn2_tests
	ctest --test-dir $(PSEUDO_BUILD) -j $(JOBS) --output-on-failure \
	  -R 'Translations|LanguageTiming|CatalogueRules'

sanitize:
	@tools/deps.sh build
	cmake -S . -B $(SAN_BUILD) -G Ninja --log-level=NOTICE -DZARN2_WERROR=ON -DZARN2_SANITIZE=ON \
	  -DCMAKE_BUILD_TYPE=Debug
	cmake --build $(SAN_BUILD) -j $(JOBS)
	ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
	  ctest --test-dir $(SAN_BUILD) -j $(JOBS) --output-on-failure

# The clang build, one tree for the clang tests and clang-tidy alike. In `make test` the second
# of them configures it again, as every target states its options: a third of a second, and the
# build is then up to date.
clang-build:
	@tools/deps.sh clang
	$(CONFIGURE_CLANG)
	cmake --build $(CLANG_BUILD) -j $(JOBS)

# The same suite built by clang (without the web page, which Emscripten's clang builds anyway).
clang: clang-build
	ctest --test-dir $(CLANG_BUILD) -j $(JOBS) --output-on-failure

# clang-tidy's bug-prone and performance checks (.clang-tidy says which) at zero findings, on the
# clang build's compile commands (built first: some headers and sources are generated).
tidy: clang-build
	run-clang-tidy -p $(CLANG_BUILD) -j $(JOBS) -quiet $(TIDY_SOURCES) >$(CLANG_BUILD)/tidy.log 2>&1 || \
	  { grep -E -A3 '(warning|error):' $(CLANG_BUILD)/tidy.log; \
	    echo "clang-tidy found the above (all of it: $(CLANG_BUILD)/tidy.log)" >&2; exit 1; }
	@echo "clang-tidy: no findings in $$(grep -c '^clang-tidy' $(CLANG_BUILD)/tidy.log) files"

# One table: each benchmark prints its rows under a heading of its own. They time the build that
# players run (optimised as `make play` builds it, and as there GCC's -O3 warnings are no errors),
# in a folder of their own.
bench:
	@tools/deps.sh build
	cmake -S . -B $(BENCH_BUILD) -G Ninja --log-level=NOTICE -DZARN2_WERROR=OFF \
	  -DCMAKE_BUILD_TYPE=Release -DZARN2_WEB=OFF $(CMAKE_FLAGS)
	cmake --build $(BENCH_BUILD) -j $(JOBS) --target benchmarks
	@echo "ZARN 2 benchmarks (Release build) on $$(nproc) cores of $$(uname -m); figures, never pass or fail"
	@for b in $(BENCH_BUILD)/bench/bench_*; do [ -x "$$b" ] && "$$b" && echo; done
	@# The page idle beside a blank page, in headless Chromium, once the page has been built.
	@if [ -f $(BUILD)/web/site/zarn2.wasm ]; then node web/test/idle_bench.mjs --site $(BUILD)/web/site; \
	  else echo "The page's idle figure: build the page first (make web)"; fi

# A long fuzz run (the test suite runs a short one): FUZZ_GAMES games from FUZZ_SEED.
fuzz:
	@tools/deps.sh build
	$(CONFIGURE_TESTS)
	cmake --build $(BUILD) -j $(JOBS) --target zarn2_fuzz_tool
	./$(BUILD)/tests/fuzz/zarn2_fuzz --games $(FUZZ_GAMES) --seed $(FUZZ_SEED)

# An hour of emulated time on each animated screen (the test suite runs five minutes of each).
soak:
	@tools/deps.sh build
	$(CONFIGURE_TESTS)
	cmake --build $(BUILD) -j $(JOBS) --target zarn2_tests
	ZARN2_SOAK_MINUTES=60 ./$(BUILD)/tests/zarn2_tests --gtest_filter='Soak.*' --gtest_brief=1

# Line coverage of the game (with its graphics unit) from the whole test suite plus a fuzz run.
coverage:
	@tools/deps.sh test
	cmake -S . -B $(COV_BUILD) -G Ninja --log-level=NOTICE -DZARN2_WERROR=ON -DZARN2_COVERAGE=ON \
	  -DCMAKE_BUILD_TYPE=Debug
	cmake --build $(COV_BUILD) -j $(JOBS)
	find $(COV_BUILD) -name '*.gcda' -delete
	# What the coverage run time says goes to a file, not into the stderr that tests compare.
	GCOV_ERROR_FILE=$(COV_BUILD)/gcov-errors.txt \
	  ctest --test-dir $(COV_BUILD) -j $(JOBS) --output-on-failure >/dev/null
	./$(COV_BUILD)/tests/fuzz/zarn2_fuzz --games 500 >/dev/null
	gcovr -r . --object-directory $(COV_BUILD) --filter 'game/' --filter 'mcga/' \
	  --filter 'levels/' --filter 'scenes/' --print-summary -o $(COV_BUILD)/coverage.txt
	@echo "per file: $(COV_BUILD)/coverage.txt"

# One whole game under valgrind, in the test that plays it: any leak or memory error fails.
leakcheck:
	@tools/deps.sh test
	$(CONFIGURE_TESTS)
	cmake --build $(BUILD) -j $(JOBS) --target zarn2_tests
	valgrind --quiet --leak-check=full --show-leak-kinds=definite,indirect,possible \
	  --errors-for-leak-kinds=definite,indirect,possible --error-exitcode=1 \
	  ./$(BUILD)/tests/zarn2_tests --gtest_filter='Walkthrough.TheWholeGame*' --gtest_brief=1

# The Debian package, built by the Debian tools from a copy of this tree (dpkg-buildpackage puts
# what it makes beside the source) and checked by lintian: the source package $(DEB_BUILD)/zarn2_*.dsc
# and the packages zarn2, zarn2-window and zarn2-web.
deb:
	@tools/deps.sh deb
	rm -rf $(DEB_BUILD)
	mkdir -p $(DEB_BUILD)/src
	tools/source_files.sh >$(DEB_BUILD)/files
	tar -c --null --verbatim-files-from -T $(DEB_BUILD)/files --ignore-failed-read -f - | \
	  tar -x -C $(DEB_BUILD)/src
	cd $(DEB_BUILD)/src && DEB_BUILD_OPTIONS="parallel=$(JOBS) nocheck terse" \
	  dpkg-buildpackage --build=full --no-sign
	lintian --pedantic -I -E --fail-on error,warning,info,pedantic $(DEB_BUILD)/zarn2_*.changes

# The packages installed into an empty root: the program alone in the terminal, then its window's
# files, menu entry, manual and page, the whole game played from its installed path by the
# autopkgtest's command, and a clean removal.
deb-test: deb
	@tools/deps.sh test
	$(CONFIGURE_TESTS)
	cmake --build $(BUILD) -j $(JOBS) --target zarn2_package_test
	tests/package/deb_test.sh $(DEB_BUILD) $(BUILD)/tests/zarn2_package_test

# The player's manual's tables of front-ends, options and exit statuses, written anew from the
# code's, and the web page's manifests and language links from the catalogues (a test says when
# any is out of date).
docs:
	@tools/deps.sh build
	$(CONFIGURE_TESTS)
	cmake --build $(BUILD) -j $(JOBS) --target doc_tables
	./$(BUILD)/doc_tables manual docs/manual.md
	./$(BUILD)/doc_tables page web

format:
	@tools/deps.sh format
	tools/format.sh fix

format-check:
	@tools/deps.sh format
	tools/format.sh check

clean:
	rm -rf $(PLAY_BUILD) $(BUILD) $(SAN_BUILD) $(CLANG_BUILD) $(COV_BUILD) $(DEB_BUILD) $(BENCH_BUILD)
