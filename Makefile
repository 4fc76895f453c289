# Builds the three targets with CMake and runs every test through ctest.
#   make run    build the x64 engine and start it
#   make test   install what is missing, build all targets, run all tests

JOBS ?= $(shell nproc)
CMAKE_GEN := $(shell command -v ninja >/dev/null 2>&1 && echo "-G Ninja")

.PHONY: run test deps x64 popcnt x32 asan tsan all clean format format-check book-data

all: x64 popcnt x32

run: x64
	./build/x64/zel

# The 64-bit release engines are optimised with a profile of their own
# training searches (see cmake/ProfileGuided.cmake); the 32-bit engine, whose
# training would run under the emulator, and the sanitizer builds are not.
build/x64/CMakeCache.txt:
	cmake -S . -B build/x64 $(CMAKE_GEN) -DZEL_TARGET=x64 -DCMAKE_BUILD_TYPE=Release -DZEL_PGO=ON \
	  "-DZEL_EXTRA_ENGINES=x32=$(CURDIR)/build/x32/zel=qemu-i386"
x64: build/x64/CMakeCache.txt
	cmake --build build/x64 -j $(JOBS)

build/popcnt/CMakeCache.txt:
	cmake -S . -B build/popcnt $(CMAKE_GEN) -DZEL_TARGET=popcnt -DCMAKE_BUILD_TYPE=Release -DZEL_PGO=ON \
	  -DZEL_UNIT_TESTS=OFF
popcnt: build/popcnt/CMakeCache.txt
	cmake --build build/popcnt -j $(JOBS)

build/x32/CMakeCache.txt:
	cmake -S . -B build/x32 $(CMAKE_GEN) -DZEL_TARGET=x32 -DCMAKE_BUILD_TYPE=Release -DZEL_TESTS=OFF
x32: build/x32/CMakeCache.txt
	cmake --build build/x32 -j $(JOBS) --target zel

build/asan/CMakeCache.txt:
	cmake -S . -B build/asan $(CMAKE_GEN) -DZEL_TARGET=x64 -DCMAKE_BUILD_TYPE=Debug \
	  -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g" -DZEL_SANITIZE=address
asan: build/asan/CMakeCache.txt
	cmake --build build/asan -j $(JOBS)

build/tsan/CMakeCache.txt:
	cmake -S . -B build/tsan $(CMAKE_GEN) -DZEL_TARGET=x64 -DCMAKE_BUILD_TYPE=Debug \
	  -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g" -DZEL_SANITIZE=thread \
	  -DZEL_UNIT_TESTS=OFF
tsan: build/tsan/CMakeCache.txt
	cmake --build build/tsan -j $(JOBS)

# Debian packages the builds and tests need: the 32-bit compiler libraries
# and the emulator that runs the 32-bit engine on a 64-bit kernel.
deps:
	@./cmake/install-deps.sh

test: deps all asan tsan
	cd build/x64 && ctest --output-on-failure -j $(JOBS)
	cd build/popcnt && ctest --output-on-failure -j $(JOBS)
	cd build/asan && ctest --output-on-failure -j $(JOBS)
	cd build/tsan && ctest --output-on-failure -j $(JOBS)

# One pinned clang-format, so that every machine formats the same way; the
# generated data files switch it off with a "clang-format off" marker.
CLANG_FORMAT ?= clang-format-14
SOURCES = $$(git ls-files '*.cpp' '*.h')

format: deps
	$(CLANG_FORMAT) -i $(SOURCES)

# Fails when any source file differs from what "make format" would leave.
format-check: deps
	$(CLANG_FORMAT) --dry-run --Werror $(SOURCES)

clean:
	rm -rf build

# Regenerates the built-in opening book's data file from the book text.
book-data: build/x64/CMakeCache.txt
	cmake --build build/x64 -j $(JOBS) --target book-data
