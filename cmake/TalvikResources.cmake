# Embedded resources: the panel images, the typefaces and the factory archive.
# Each file becomes a byte array named after it (base.png -> BinaryData::base_png).
file(GLOB TALVIK_RESOURCE_FILES CONFIGURE_DEPENDS
    ${CMAKE_CURRENT_SOURCE_DIR}/resources/images/*.png
    ${CMAKE_CURRENT_SOURCE_DIR}/resources/fonts/*.ttf
    ${CMAKE_CURRENT_SOURCE_DIR}/resources/*.zip)
list(SORT TALVIK_RESOURCE_FILES)

if(NOT TALVIK_RESOURCE_FILES)
    add_library(TalvikResources INTERFACE)
    return()
endif()

juce_add_binary_data(TalvikResources SOURCES ${TALVIK_RESOURCE_FILES})
set_target_properties(TalvikResources PROPERTIES POSITION_INDEPENDENT_CODE TRUE)

# The framework's rule only watches the list of files; regenerate the arrays
# when a file's contents change too.
add_custom_command(
    OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/juce_binarydata_TalvikResources/JuceLibraryCode/BinaryData1.cpp
    APPEND DEPENDS ${TALVIK_RESOURCE_FILES})
