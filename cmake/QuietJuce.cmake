# JUCE's own code is not ours to mend, and GCC 12 finds -Wdangling-pointer in its
# ListenerList (a false alarm: each iterator unlinks itself again as it goes out of scope).
# Our sources keep every warning on; JUCE is quietened where it enters the build:
# - our translation units see JUCE's headers as system headers;
# - JUCE's module units (the module .cpp files that JUCE's CMake adds to every target that
#   links a module, its plug-in wrappers among them) build without that one warning.
# Both work by path prefix, so the build's own module tree (patched copies and links to the
# installed modules) counts as JUCE too.
#
# Include after cmake/PatchedJuceModules.cmake; call rumbelo_quiet_juce() once every target exists.

include (CheckCXXCompilerFlag)

set (RUMBELO_JUCE_PREFIXES ${JUCE_MODULES_DIR} ${RUMBELO_JUCE_MODULES})

# One regular expression for "lies under one of JUCE's folders", for $<FILTER>.
set (juce_prefix_patterns)
foreach (prefix IN LISTS RUMBELO_JUCE_PREFIXES)
    string (REGEX REPLACE "([][+.*?()^$|\\\\])" "\\\\\\1" escaped "${prefix}")
    list (APPEND juce_prefix_patterns "^${escaped}(/|$)")
endforeach()
list (JOIN juce_prefix_patterns "|" RUMBELO_JUCE_PATH_REGEX)

# For targets that reach JUCE's headers through the instrument's include folders instead of
# linking the modules (which would compile the modules a second time): the same folders, with
# JUCE's marked as system folders.
function (rumbelo_use_instrument_headers target)
    set (folders "$<TARGET_PROPERTY:RumbelosHaven,INCLUDE_DIRECTORIES>")
    target_include_directories (${target} PRIVATE "${folders}")
    target_include_directories (${target} SYSTEM PRIVATE
        "$<FILTER:${folders},INCLUDE,${RUMBELO_JUCE_PATH_REGEX}>")
endfunction()

function (rumbelo_collect_folders folder result)
    get_property (children DIRECTORY ${folder} PROPERTY SUBDIRECTORIES)
    set (folders ${folder})

    foreach (child IN LISTS children)
        rumbelo_collect_folders (${child} nested)
        list (APPEND folders ${nested})
    endforeach()

    set (${result} ${folders} PARENT_SCOPE)
endfunction()

function (rumbelo_quiet_juce)
    # Targets linking a module: its include folders become system folders for them.
    get_property (targets DIRECTORY ${CMAKE_SOURCE_DIR} PROPERTY BUILDSYSTEM_TARGETS)

    foreach (target IN LISTS targets)
        get_target_property (type ${target} TYPE)

        if (type STREQUAL "INTERFACE_LIBRARY" AND target MATCHES "^juce_")
            get_target_property (folders ${target} INTERFACE_INCLUDE_DIRECTORIES)

            if (folders)
                set_property (TARGET ${target} APPEND PROPERTY INTERFACE_SYSTEM_INCLUDE_DIRECTORIES ${folders})
            endif()
        endif()
    endforeach()

    # A module unit is a source file at the top of a module's folder.
    set (patterns)
    foreach (prefix IN LISTS RUMBELO_JUCE_PREFIXES)
        list (APPEND patterns ${prefix}/*/*.cpp ${prefix}/*/*.c ${prefix}/*/*.mm)
    endforeach()
    file (GLOB module_units ${patterns})

    check_cxx_compiler_flag (-Wdangling-pointer RUMBELO_HAS_DANGLING_POINTER_WARNING)
    set (options)

    if (RUMBELO_HAS_DANGLING_POINTER_WARNING)
        list (APPEND options -Wno-dangling-pointer)
    endif()

    # With MinGW, juce_graphics announces by #warning that it draws text without DirectWrite;
    # known, and -Wpedantic would add that #warning itself is an extension.
    if (MINGW)
        list (APPEND options -Wno-cpp -Wno-pedantic)
    endif()

    # Source properties belong to the folder of the target that compiles the source.
    if (options AND module_units)
        rumbelo_collect_folders (${CMAKE_SOURCE_DIR} folders)
        set_property (SOURCE ${module_units} DIRECTORY ${folders}
                      APPEND PROPERTY COMPILE_OPTIONS ${options})
    endif()
endfunction()
