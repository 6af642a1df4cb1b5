# JUCE 7.0.5's VST3 client trusts the 64-bit length of its private-data section at the end
# of a saved state; a damaged length makes it read outside the block. The VST3 target is
# therefore built from a build-local copy of juce_audio_plugin_client with the patches in
# patches/ applied; the rest of JUCE stays as installed.
#
# Include after find_package (JUCE) and before juce_add_plugin.

find_program (RUMBELO_PATCH_PROGRAM patch REQUIRED)

function (rumbelo_patch_plugin_client)
    set (name juce_audio_plugin_client)
    set (source ${JUCE_MODULES_DIR}/${name})
    set (staging ${CMAKE_BINARY_DIR}/juce_patched_staging/${name})
    set (copy ${CMAKE_BINARY_DIR}/juce_patched/${name})
    file (GLOB patches ${CMAKE_SOURCE_DIR}/patches/${name}-*.patch)

    # Patch a fresh copy on every configure, so each patch meets pristine sources (one that
    # no longer applies stops the configure); then update only the files whose content
    # changed, so that configuring again rebuilds nothing.
    file (REMOVE_RECURSE ${staging})
    file (COPY ${source} DESTINATION ${staging}/..)

    foreach (patch_file IN LISTS patches)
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

    # The client's headers reach its module header by the module path, which would mix the
    # installed headers with the copy's in one translation unit; the copy reaches its own.
    set (headers_file ${staging}/utility/juce_IncludeModuleHeaders.h)
    file (READ ${headers_file} headers)
    string (REPLACE "#include <${name}/${name}.h>" "#include \"../${name}.h\"" self_contained "${headers}")

    if (self_contained STREQUAL headers)
        message (FATAL_ERROR "${headers_file} no longer includes <${name}/${name}.h>")
    endif()

    file (WRITE ${headers_file} "${self_contained}")

    file (GLOB_RECURSE files RELATIVE ${staging} ${staging}/*)

    foreach (file_name IN LISTS files)
        get_filename_component (folder ${copy}/${file_name} DIRECTORY)
        file (MAKE_DIRECTORY ${folder})
        file (COPY_FILE ${staging}/${file_name} ${copy}/${file_name} ONLY_IF_DIFFERENT)
    endforeach()

    # JUCE's wrapper target compiles the client's sources from the installed module; point it
    # at the same files in the copy. They include their own parts by relative path, so the
    # whole client then comes from the copy.
    get_target_property (sources juce_audio_plugin_client_VST3 INTERFACE_SOURCES)
    list (TRANSFORM sources REPLACE "^${source}/" "${copy}/")
    set_target_properties (juce_audio_plugin_client_VST3 PROPERTIES INTERFACE_SOURCES "${sources}")
endfunction()

rumbelo_patch_plugin_client()
