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
# when a file's contents change too. The generator leaves an array file alone when its
# contents come out the same, so the rule's first output is stamped afterwards: without
# that it stays older than the list (written at every configure) or than an edited
# resource it does not hold, and every build would run the rule again.
set(TALVIK_BINARY_DATA_STAMP
    ${CMAKE_CURRENT_BINARY_DIR}/juce_binarydata_TalvikResources/JuceLibraryCode/BinaryData1.cpp)
add_custom_command(
    OUTPUT ${TALVIK_BINARY_DATA_STAMP}
    APPEND
    DEPENDS ${TALVIK_RESOURCE_FILES}
    COMMAND ${CMAKE_COMMAND} -E touch ${TALVIK_BINARY_DATA_STAMP})
