# Builds the workbench's plain C++ core for WebAssembly with Debian's own packages: clang's
# wasm32-wasi target, wasi-libc, libc++/libc++abi for wasm32 and lld.
#   cmake -S . -B build-web -DCMAKE_TOOLCHAIN_FILE=cmake/wasm32-wasi.cmake
# The top-level CMakeLists then builds only the folders without Qt, and web/ links the module.
set(CMAKE_SYSTEM_NAME Generic)
set(CMAKE_SYSTEM_PROCESSOR wasm32)
set(ZANTO_WASM ON)

set(triple wasm32-wasi)
find_program(ZANTO_WASM_CLANG NAMES clang clang-14 REQUIRED)
find_program(ZANTO_WASM_CLANGXX NAMES clang++ clang++-14 REQUIRED)
set(CMAKE_C_COMPILER ${ZANTO_WASM_CLANG})
set(CMAKE_CXX_COMPILER ${ZANTO_WASM_CLANGXX})
set(CMAKE_C_COMPILER_TARGET ${triple})
set(CMAKE_CXX_COMPILER_TARGET ${triple})

# Debian's clang also searches /usr/include and /usr/local/include for this target, where the
# host's headers would be found; only libc++, clang's own headers and wasi-libc are wanted, in
# that order.
set(ZANTO_WASI_INCLUDE /usr/include/wasm32-wasi)
if(NOT EXISTS ${ZANTO_WASI_INCLUDE}/stdlib.h OR NOT EXISTS ${ZANTO_WASI_INCLUDE}/c++/v1/string)
    message(FATAL_ERROR "wasi-libc and libc++-14-dev-wasm32 are needed (scripts/setup installs them)")
endif()
# The link line repeats them, where they mean nothing.
set(flags "-nostdlibinc -isystem ${ZANTO_WASI_INCLUDE}/c++/v1 -idirafter ${ZANTO_WASI_INCLUDE} -Wno-unused-command-line-argument")
# The core throws no exception; the wasm32 libc++ is built without them.
set(CMAKE_CXX_FLAGS_INIT "${flags} -fno-exceptions")
set(CMAKE_C_FLAGS_INIT "${flags}")
# A library module for the page to call into (no main), linked by lld.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-mexec-model=reactor -Wl,--strip-all")

# Compilers are tried on a static library: a test executable would need a main.
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
