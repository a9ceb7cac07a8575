# The VST3 wrapper is compiled from a copy of the framework's plug-in client module, mended by
# the patches cmake/juce-vst3-*.patch, one per fault, applied in name order; each one's header
# says what it mends. Every other module, and the other wrappers, are used as installed. The
# patches fit JUCE 7.0.5 only.
if(NOT JUCE_VERSION VERSION_EQUAL 7.0.5)
    message(FATAL_ERROR "cmake/juce-vst3-*.patch fit JUCE 7.0.5, found ${JUCE_VERSION}: re-check them")
endif()

find_program(TALVIK_PATCH_PROGRAM patch REQUIRED)

file(GLOB talvik_patches CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/juce-vst3-*.patch)
list(SORT talvik_patches)
set(talvik_client_module ${JUCE_MODULES_DIR}/juce_audio_plugin_client)
set(talvik_stage ${CMAKE_BINARY_DIR}/juce-patch-stage)
set(talvik_patched_modules ${CMAKE_BINARY_DIR}/juce-patched)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${talvik_patches})

# Patched afresh in a staging folder at every configure; only files whose bytes changed are
# copied on, so a re-configure does not rebuild the wrapper.
file(REMOVE_RECURSE ${talvik_stage})
file(COPY ${talvik_client_module} DESTINATION ${talvik_stage})
foreach(talvik_patch IN LISTS talvik_patches)
    execute_process(
        COMMAND ${TALVIK_PATCH_PROGRAM} --binary --forward --batch --fuzz=0 -p1 -d ${talvik_stage} -i ${talvik_patch}
        RESULT_VARIABLE talvik_patch_result
        OUTPUT_VARIABLE talvik_patch_output
        ERROR_VARIABLE talvik_patch_output)
    if(NOT talvik_patch_result EQUAL 0)
        message(FATAL_ERROR "${talvik_patch} does not apply to ${talvik_client_module}:\n${talvik_patch_output}")
    endif()
endforeach()

file(GLOB_RECURSE talvik_client_files RELATIVE ${talvik_stage} ${talvik_stage}/juce_audio_plugin_client/*)
foreach(file IN LISTS talvik_client_files)
    get_filename_component(folder ${talvik_patched_modules}/${file} DIRECTORY)
    file(MAKE_DIRECTORY ${folder})
    file(COPY_FILE ${talvik_stage}/${file} ${talvik_patched_modules}/${file} ONLY_IF_DIFFERENT)
endforeach()
file(REMOVE_RECURSE ${talvik_stage})

# The framework's CMake puts the module's wrapper sources on the interface library that each
# plug-in format's target links; the VST3 one takes its wrapper from the patched copy.
set(talvik_wrapper_source juce_audio_plugin_client/juce_audio_plugin_client_VST3.cpp)
get_target_property(talvik_vst3_sources juce_audio_plugin_client_VST3 INTERFACE_SOURCES)
list(FIND talvik_vst3_sources ${JUCE_MODULES_DIR}/${talvik_wrapper_source} talvik_wrapper_index)
if(talvik_wrapper_index EQUAL -1)
    message(FATAL_ERROR "juce_audio_plugin_client_VST3 no longer lists ${talvik_wrapper_source}: re-check the patched wrapper")
endif()
list(REMOVE_AT talvik_vst3_sources ${talvik_wrapper_index})
list(INSERT talvik_vst3_sources ${talvik_wrapper_index} ${talvik_patched_modules}/${talvik_wrapper_source})
set_property(TARGET juce_audio_plugin_client_VST3 PROPERTY INTERFACE_SOURCES ${talvik_vst3_sources})
# The wrapper includes its module's header by the module's name: the VST3 target finds the
# copy's first, so the copy's utility headers are not included beside the installed ones.
target_include_directories(TALVIK88_VST3 BEFORE PRIVATE ${talvik_patched_modules})
