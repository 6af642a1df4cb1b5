# Cross-builds for 64-bit Windows with Debian's MinGW-w64 compiler, the variant with POSIX
# threads: JUCE and GoogleTest use std::thread and std::mutex, which the win32-thread
# variant lacks. Debian's JUCE (the modules and its CMake support) serves this build too.
#
#     cmake -S . -B build-windows -DCMAKE_TOOLCHAIN_FILE=cmake/MinGW-w64-x86_64.cmake

set (CMAKE_SYSTEM_NAME Windows)
set (CMAKE_SYSTEM_PROCESSOR AMD64)

set (RUMBELO_MINGW_TRIPLE x86_64-w64-mingw32)
set (CMAKE_C_COMPILER ${RUMBELO_MINGW_TRIPLE}-gcc-posix)
set (CMAKE_CXX_COMPILER ${RUMBELO_MINGW_TRIPLE}-g++-posix)
set (CMAKE_RC_COMPILER ${RUMBELO_MINGW_TRIPLE}-windres)

# Libraries and headers come from the MinGW sysroot and from the build's own prefixes
# (CMAKE_PREFIX_PATH), never from the Linux system; programs are the build machine's.
set (CMAKE_FIND_ROOT_PATH /usr/${RUMBELO_MINGW_TRIPLE})
set (CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set (CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set (CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set (CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# JUCE's CMake support lives outside the sysroot and describes sources, not Linux binaries;
# its one host tool, juceaide, runs on the build machine.
set (JUCE_DIR /usr/lib/x86_64-linux-gnu/cmake/JUCE-7.0.5 CACHE PATH "Debian's JUCE CMake support")

# The deliverables carry the C and C++ runtimes and winpthreads inside them, so that they
# need no DLL beyond Windows' own.
set (CMAKE_EXE_LINKER_FLAGS_INIT "-static")
set (CMAKE_SHARED_LINKER_FLAGS_INIT "-static")
set (CMAKE_MODULE_LINKER_FLAGS_INIT "-static")
