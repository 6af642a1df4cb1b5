# What a Windows build adds to the deliverables: the image libraries that Debian's JUCE
# takes from the system, the version resource in the plug-in too, and the zip for users.
#
# Include after juce_add_plugin, in a build configured with cmake/MinGW-w64-x86_64.cmake.

#===================================================================================================
# libpng and libjpeg-turbo, built static by scripts/windows-libs.sh; zlib is the MinGW
# sysroot's, which juce_core already links.

set (RUMBELO_WINDOWS_LIBS ${CMAKE_BINARY_DIR}/windows-libs/prefix CACHE PATH
     "Where scripts/windows-libs.sh installed libpng and libjpeg-turbo for Windows")

set (codec_search PATHS ${RUMBELO_WINDOWS_LIBS} NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
find_library (RUMBELO_PNG_LIBRARY NAMES libpng16.a PATH_SUFFIXES lib ${codec_search})
find_library (RUMBELO_JPEG_LIBRARY NAMES libjpeg.a PATH_SUFFIXES lib ${codec_search})
find_path (RUMBELO_CODEC_INCLUDE_DIR NAMES png.h jpeglib.h jpegint.h PATH_SUFFIXES include ${codec_search})

if (NOT RUMBELO_PNG_LIBRARY OR NOT RUMBELO_JPEG_LIBRARY OR NOT RUMBELO_CODEC_INCLUDE_DIR)
    message (FATAL_ERROR "No libpng or libjpeg-turbo for Windows in ${RUMBELO_WINDOWS_LIBS}: "
                         "run scripts/windows-libs.sh ${CMAKE_BINARY_DIR}/windows-libs first")
endif()

add_library (rumbelo_image_codecs INTERFACE)
target_include_directories (rumbelo_image_codecs INTERFACE ${RUMBELO_CODEC_INCLUDE_DIR})
target_link_libraries (rumbelo_image_codecs INTERFACE ${RUMBELO_PNG_LIBRARY} ${RUMBELO_JPEG_LIBRARY} z)
target_link_libraries (RumbelosHaven PRIVATE rumbelo_image_codecs)

#===================================================================================================
# The version resource: JUCE 7.0.5 writes one into programs only, and without a product
# version, so that Windows shows 0.0.0.0 there. Both deliverables get a whole one of their
# own; the program's takes the place of JUCE's resource file. (JUCE's file could include
# another through a macro, but windres hands macro values to its preprocessor through a
# shell, which strips the quotes that an include needs.)

get_target_property (product_name RumbelosHaven JUCE_PRODUCT_NAME)

function (rumbelo_version_resource target file_type description)
    set (version_file_type ${file_type})
    set (version_description ${description})
    set (version_file_name "$<TARGET_FILE_NAME:${target}>")
    configure_file (${CMAKE_CURRENT_LIST_DIR}/VersionResource.rc.in ${target}_version.rc.in @ONLY)
    file (GENERATE OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/${target}_version.rc
          INPUT ${CMAKE_CURRENT_BINARY_DIR}/${target}_version.rc.in)
endfunction()

rumbelo_version_resource (RumbelosHaven_VST3 VFT_DLL "Rumbelos Haven VST3 plug-in")
target_sources (RumbelosHaven_VST3 PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/RumbelosHaven_VST3_version.rc)

rumbelo_version_resource (RumbelosHaven_Standalone VFT_APP "Rumbelos Haven")
get_target_property (program_sources RumbelosHaven_Standalone SOURCES)
list (FILTER program_sources EXCLUDE REGEX "/resources\\.rc$")
list (APPEND program_sources ${CMAKE_CURRENT_BINARY_DIR}/RumbelosHaven_Standalone_version.rc)
set_target_properties (RumbelosHaven_Standalone PROPERTIES SOURCES "${program_sources}")

#===================================================================================================
# Released files carry no symbol tables: they would double the download and help nobody
# without the build that made them.

foreach (target IN ITEMS RumbelosHaven_VST3 RumbelosHaven_Standalone)
    target_link_options (${target} PRIVATE $<$<CONFIG:Release>:-s>)
endforeach()

#===================================================================================================
# RumbelosHaven-<version>-windows-x64.zip: the VST3 bundle, the program and the licence of
# the typeface inside them.

set (package_stage ${CMAKE_BINARY_DIR}/windows-package)
set (RUMBELO_WINDOWS_ZIP ${CMAKE_BINARY_DIR}/RumbelosHaven-${PROJECT_VERSION}-windows-x64.zip)
# The bundle around the DLL: RumbelosHaven.vst3/Contents/x86_64-win/RumbelosHaven.vst3
set (vst3_bundle $<TARGET_FILE_DIR:RumbelosHaven_VST3>/../..)

add_custom_command (OUTPUT ${RUMBELO_WINDOWS_ZIP}
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${package_stage} ${RUMBELO_WINDOWS_ZIP}
    COMMAND ${CMAKE_COMMAND} -E copy_directory ${vst3_bundle} ${package_stage}/RumbelosHaven.vst3
    COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:RumbelosHaven_Standalone> ${package_stage}/
    COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/assets/OpenSans-LICENSE.txt ${package_stage}/
    COMMAND ${CMAKE_COMMAND} -E chdir ${package_stage}
            ${CMAKE_COMMAND} -E tar cf ${RUMBELO_WINDOWS_ZIP} --format=zip
            RumbelosHaven.vst3 $<TARGET_FILE_NAME:RumbelosHaven_Standalone> OpenSans-LICENSE.txt
    DEPENDS RumbelosHaven_VST3 RumbelosHaven_Standalone
            $<TARGET_FILE:RumbelosHaven_VST3> $<TARGET_FILE:RumbelosHaven_Standalone>
    VERBATIM)
add_custom_target (RumbelosHaven_Zip ALL DEPENDS ${RUMBELO_WINDOWS_ZIP})
