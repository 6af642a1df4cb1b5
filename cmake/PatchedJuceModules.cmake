# JUCE 7.0.5 has faults that the instrument meets; each is mended by a patch in patches/, named
# <module>-<what>.patch. Every target of ours sees JUCE through one module tree in the build
# folder: a module with patches is a patched copy there, every other module a link to the
# installed one. The installed module folder is then on no include path or source list of
# ours, so no translation unit can take one module's headers from both places, and every
# binary of ours is built from one JUCE throughout.
#
# A target that must see the installed JUCE as it is sets the target property
# RUMBELO_INSTALLED_JUCE; all of its JUCE then comes from the installed folder.
#
# The patches apply on the build machine, so a cross build (MinGW-w64) gets the same tree.
# Include after find_package (JUCE) and before anything reads the modules' paths.

find_program (RUMBELO_PATCH_PROGRAM patch REQUIRED)

set (RUMBELO_JUCE_MODULES ${CMAKE_BINARY_DIR}/juce_modules)

# Patches a fresh copy on every configure, so that each patch meets pristine sources and one
# that no longer applies stops the configure; then updates only the files whose content
# changed, so that configuring again rebuilds nothing.
function (rumbelo_patched_module_copy name patch_files)
    set (source ${JUCE_MODULES_DIR}/${name})
    set (staging ${CMAKE_BINARY_DIR}/juce_modules_staging/${name})
    set (copy ${RUMBELO_JUCE_MODULES}/${name})

    file (REMOVE_RECURSE ${staging})
    file (COPY ${source} DESTINATION ${staging}/..)

    foreach (patch_file IN LISTS patch_files)
        execute_process (
            COMMAND ${RUMBELO_PATCH_PROGRAM} --batch --forward -p1 -i ${patch_file}
            WORKING_DIRECTORY ${staging}
            RESULT_VARIABLE result
            OUTPUT_VARIABLE output
            ERROR_VARIABLE output)

        if (NOT result EQUAL 0)
            message (FATAL_ERROR "${patch_file} does not apply to ${source}:\n${output}")
        endif()
    endforeach()

    if (IS_SYMLINK ${copy})
        file (REMOVE ${copy})
    endif()

    file (GLOB_RECURSE files RELATIVE ${staging} ${staging}/*)
    file (GLOB_RECURSE stale RELATIVE ${copy} ${copy}/*)

    if (stale)
        list (REMOVE_ITEM stale ${files})
    endif()

    foreach (file_name IN LISTS stale)
        file (REMOVE ${copy}/${file_name})
    endforeach()

    foreach (file_name IN LISTS files)
        get_filename_component (folder ${copy}/${file_name} DIRECTORY)
        file (MAKE_DIRECTORY ${folder})
        file (COPY_FILE ${staging}/${file_name} ${copy}/${file_name} ONLY_IF_DIFFERENT)
    endforeach()
endfunction()

function (rumbelo_linked_module name)
    set (source ${JUCE_MODULES_DIR}/${name})
    set (link ${RUMBELO_JUCE_MODULES}/${name})

    if (IS_SYMLINK ${link})
        file (READ_SYMLINK ${link} target)

        if (target STREQUAL source)
            return()
        endif()
    endif()

    file (REMOVE_RECURSE ${link})
    file (CREATE_LINK ${source} ${link} SYMBOLIC)
endfunction()

function (rumbelo_build_juce_module_tree)
    file (GLOB modules LIST_DIRECTORIES true RELATIVE ${JUCE_MODULES_DIR} ${JUCE_MODULES_DIR}/juce_*)
    file (GLOB patch_files ${CMAKE_SOURCE_DIR}/patches/*.patch)
    file (MAKE_DIRECTORY ${RUMBELO_JUCE_MODULES})

    foreach (patch_file IN LISTS patch_files)
        get_filename_component (patch_name ${patch_file} NAME)
        string (REGEX REPLACE "-.*$" "" module ${patch_name})

        if (NOT module IN_LIST modules)
            message (FATAL_ERROR "${patch_file} names no JUCE module in ${JUCE_MODULES_DIR}")
        endif()
    endforeach()

    set (patched)

    foreach (module IN LISTS modules)
        file (GLOB module_patches ${CMAKE_SOURCE_DIR}/patches/${module}-*.patch)
        list (SORT module_patches)

        if (module_patches)
            rumbelo_patched_module_copy (${module} "${module_patches}")
            list (APPEND patched ${module})
        else()
            rumbelo_linked_module (${module})
        endif()
    endforeach()

    # A module that turns from a link into a copy, or back, keeps its paths, and the compiler's
    # dependency files name a linked module's files by their installed paths: nothing would
    # rebuild what took the other tree. Naming the patched modules in the compile definitions
    # of everything that sees the tree does.
    list (JOIN patched "+" layout)
    set_property (TARGET juce_core APPEND PROPERTY INTERFACE_COMPILE_DEFINITIONS
                  "$<$<NOT:$<BOOL:$<TARGET_PROPERTY:RUMBELO_INSTALLED_JUCE>>>:RUMBELO_PATCHED_JUCE_MODULES=${layout}>")
endfunction()

# JUCE's module targets name their sources and include folders by the installed path; the
# consuming target decides which tree that path means.
function (rumbelo_point_juce_targets_at_tree)
    set (tree "$<IF:$<BOOL:$<TARGET_PROPERTY:RUMBELO_INSTALLED_JUCE>>,${JUCE_MODULES_DIR},${RUMBELO_JUCE_MODULES}>")
    get_property (targets DIRECTORY ${CMAKE_SOURCE_DIR} PROPERTY BUILDSYSTEM_TARGETS)

    foreach (target IN LISTS targets)
        foreach (property INTERFACE_SOURCES INTERFACE_INCLUDE_DIRECTORIES)
            get_target_property (entries ${target} ${property})

            if (NOT entries)
                continue()
            endif()

            set (redirected)

            foreach (entry IN LISTS entries)
                if (entry STREQUAL JUCE_MODULES_DIR)
                    set (entry "${tree}")
                else()
                    string (REPLACE "${JUCE_MODULES_DIR}/" "${tree}/" entry "${entry}")
                endif()

                list (APPEND redirected "${entry}")
            endforeach()

            set_target_properties (${target} PROPERTIES ${property} "${redirected}")
        endforeach()
    endforeach()
endfunction()

rumbelo_build_juce_module_tree()
rumbelo_point_juce_targets_at_tree()
