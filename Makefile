# The two commands that do everything: `make play` and `make test`.
BUILD ?= build
SAN_BUILD ?= build-sanitize
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=
PORT ?= 8000

.PHONY: play test check sanitize build web serve bench format format-check clean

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

bench: build
	@for b in $(BUILD)/bench/bench_*; do [ -x "$$b" ] && "$$b"; done

format:
	clang-format -i $$(git ls-files '*.cpp' '*.h')

format-check:
	clang-format --dry-run --Werror $$(git ls-files '*.cpp' '*.h')

clean:
	rm -rf $(BUILD) $(SAN_BUILD)
