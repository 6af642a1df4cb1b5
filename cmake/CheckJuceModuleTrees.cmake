# After a build: no object took a patched JUCE module from the wrong tree. Every object of ours
# must have seen the patched copies in the build's module tree, and host_tests, the stand-in
# for a third-party host, the installed originals. Reads the dependency files the compiler
# writes next to each object (Makefile generators keep them).
#
# Only the patched modules tell the trees apart: GCC writes system headers into dependency
# files with their links resolved, so a linked module shows its installed path from either tree.
#
# cmake -DBUILD_DIR=<build> -DINSTALLED=<installed modules> -DTREE_NAME=<tree folder name>
#       -DPATCHED=<module,module> -DHOST_OBJECTS=<host_tests' object folder>
#       -P CheckJuceModuleTrees.cmake

# Only the dependency files of the objects the build has now: an earlier configuration may
# have left others behind. Each target names its own in DependInfo.cmake, relative to the
# top of the build folder.
function (rumbelo_current_depfiles info result)
    unset (CMAKE_DEPENDS_DEPENDENCY_FILES)
    include (${info})
    set (files)
    list (LENGTH CMAKE_DEPENDS_DEPENDENCY_FILES count)

    # Entries come in fours: source, object, compiler, dependency file.
    if (count GREATER 0)
        foreach (i RANGE 3 ${count} 4)
            if (i LESS count)
                list (GET CMAKE_DEPENDS_DEPENDENCY_FILES ${i} depfile)
                list (APPEND files ${BUILD_DIR}/${depfile})
            endif()
        endforeach()
    endif()

    set (${result} ${files} PARENT_SCOPE)
endfunction()

# The module tree's links lead into the installed JUCE, which holds no build information.
cmake_policy (SET CMP0009 NEW)
string (REPLACE "," "|" patched_pattern "${PATCHED}")
string (REPLACE "." "\\." installed_pattern "${INSTALLED}")

if (NOT patched_pattern)
    message (FATAL_ERROR "no patched modules named")
endif()

file (GLOB_RECURSE infos ${BUILD_DIR}/*/DependInfo.cmake)
set (depfiles)

foreach (info IN LISTS infos)
    rumbelo_current_depfiles (${info} files)

    foreach (depfile IN LISTS files)
        if (EXISTS ${depfile})
            list (APPEND depfiles ${depfile})
        endif()
    endforeach()
endforeach()
set (ours 0)
set (host 0)
set (mixed)

foreach (depfile IN LISTS depfiles)
    file (READ ${depfile} dependencies)
    string (FIND "${depfile}" "${HOST_OBJECTS}/" at)

    # The build's tree appears as an absolute path or, through ccache, as a relative one.
    if (at EQUAL 0)
        math (EXPR host "${host} + 1")

        if (dependencies MATCHES "(^|[ /])${TREE_NAME}/(${patched_pattern})/")
            list (APPEND mixed "${depfile}: headers from the build's module tree")
        endif()
    else()
        math (EXPR ours "${ours} + 1")

        if (dependencies MATCHES "${installed_pattern}/(${patched_pattern})/")
            list (APPEND mixed "${depfile}: headers from ${INSTALLED}")
        endif()
    endif()
endforeach()

if (ours EQUAL 0 OR host EQUAL 0)
    message (FATAL_ERROR "no dependency files in ${BUILD_DIR}: build first, with a Makefile generator")
endif()

if (mixed)
    list (JOIN mixed "\n" lines)
    message (FATAL_ERROR "JUCE taken from the wrong tree:\n${lines}")
endif()
