# Sanitizer builds. TALVIK_SANITIZE names the sanitizers, as a list: "address;undefined" or
# "thread" (with clang). They instrument the instrument's library, the framework code compiled
# into it and everything that links it; a report ends the program at once, nothing is
# recovered from. Such a build folder is for the unit tests and the fuzzers only: build those
# targets by name (scripts/test.sh does), not the deliverables.
if(NOT TALVIK_SANITIZE)
    return()
endif()

if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "TALVIK_SANITIZE needs clang: configure a separate build folder with "
                        "-DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++")
endif()

list(JOIN TALVIK_SANITIZE "," talvik_sanitizer_list)
# Line tables are enough for symbolised reports and cost far less build time than full
# debug information.
target_compile_options(TALVIK88 PUBLIC
    -fsanitize=${talvik_sanitizer_list} -fno-sanitize-recover=all -fno-omit-frame-pointer -gline-tables-only)
target_link_options(TALVIK88 PUBLIC -fsanitize=${talvik_sanitizer_list})

# The voice render inlines its lane operations, each a short loop over the registers of a
# row, into one large function per vector kind. At -O1 the undefined-behaviour checks in
# those loops take minutes to compile; -O2 unrolls the loops early, which folds most of the
# checks away.
set_property(SOURCE ${CMAKE_CURRENT_SOURCE_DIR}/engine/VoiceKernel.cpp APPEND PROPERTY COMPILE_OPTIONS -O2)
