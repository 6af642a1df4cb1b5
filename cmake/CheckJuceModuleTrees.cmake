# After a build: no object took JUCE from both trees. Every object of ours must have seen JUCE
# only through the build's module tree, and host_tests, the stand-in for a third-party host,
# only the installed modules. Reads the dependency files the compiler writes next to each
# object (Makefile generators keep them).
#
# cmake -DBUILD_DIR=<build> -DINSTALLED=<installed modules> -DTREE_NAME=<tree folder name>
#       -DHOST_OBJECTS=<host_tests' object folder> -P CheckJuceModuleTrees.cmake

file (GLOB_RECURSE depfiles ${BUILD_DIR}/*.o.d)
set (ours 0)
set (host 0)
set (mixed)

foreach (depfile IN LISTS depfiles)
    file (READ ${depfile} dependencies)
    string (FIND "${depfile}" "${HOST_OBJECTS}/" at)

    # The build's tree appears as an absolute path or, through ccache, as a relative one.
    if (at EQUAL 0)
        math (EXPR host "${host} + 1")

        if (dependencies MATCHES "(^|[ /])${TREE_NAME}/")
            list (APPEND mixed "${depfile}: headers from the build's module tree")
        endif()
    else()
        math (EXPR ours "${ours} + 1")
        string (FIND "${dependencies}" "${INSTALLED}/" at)

        if (at GREATER -1)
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
