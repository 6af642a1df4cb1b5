# Separate build folders check everything under a sanitizer: "address" is AddressSanitizer with
# UBSan, "thread" is ThreadSanitizer. Every target of ours gets it, the VST3 bundle too, since
# the hosting tests load that bundle into a test program built the same way, and a sanitizer
# runtime serves only one process image.
#
# Include before the first target. Tests get the runtime's options and the suppressions in
# tests/sanitizers/ through rumbelo_sanitizer_environment, so a plain ctest run applies them.

set (RUMBELO_SANITIZER "" CACHE STRING "Sanitizer for every target: empty, address (with UBSan) or thread")
set_property (CACHE RUMBELO_SANITIZER PROPERTY STRINGS "" address thread)

set (rumbelo_suppressions ${CMAKE_CURRENT_LIST_DIR}/../tests/sanitizers)
cmake_path (NORMAL_PATH rumbelo_suppressions)

if (RUMBELO_SANITIZER STREQUAL "address")
    set (rumbelo_sanitizer_flags -fsanitize=address,undefined)
    # UBSan honours its suppressions only in checks that may recover; halt_on_error still ends
    # the program at the first report that no suppression names.
    set (RUMBELO_SANITIZER_ENVIRONMENT
        "UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1:suppressions=${rumbelo_suppressions}/ubsan.supp"
        "LSAN_OPTIONS=suppressions=${rumbelo_suppressions}/lsan.supp")
elseif (RUMBELO_SANITIZER STREQUAL "thread")
    set (rumbelo_sanitizer_flags -fsanitize=thread)
    set (RUMBELO_SANITIZER_ENVIRONMENT
        "TSAN_OPTIONS=suppressions=${rumbelo_suppressions}/tsan.supp")
elseif (NOT RUMBELO_SANITIZER STREQUAL "")
    message (FATAL_ERROR "RUMBELO_SANITIZER is \"${RUMBELO_SANITIZER}\"; it must be empty, address or thread")
endif()

if (rumbelo_sanitizer_flags)
    add_compile_options (${rumbelo_sanitizer_flags} -fno-omit-frame-pointer)
    add_link_options (${rumbelo_sanitizer_flags})

    # These builds exist to run the tests, as RelWithDebInfo. GCC's time on JUCE's large units
    # grows steeply with optimisation once the checks are in them: with ASan and UBSan, -O2
    # takes five times as long as -Og, which still runs the tests briskly and keeps every
    # frame of a report.
    set (CMAKE_C_FLAGS_RELWITHDEBINFO "-Og -g -DNDEBUG")
    set (CMAKE_CXX_FLAGS_RELWITHDEBINFO "-Og -g -DNDEBUG")
endif()

function (rumbelo_sanitizer_environment)
    if (RUMBELO_SANITIZER_ENVIRONMENT)
        set_tests_properties (${ARGN} PROPERTIES ENVIRONMENT "${RUMBELO_SANITIZER_ENVIRONMENT}")
    endif()
endfunction()
