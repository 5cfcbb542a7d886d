# Flags of a fuzzing build, for everything compiled after this file is included. Each library gets
# libFuzzer's coverage hooks without its main; the fuzz targets link libFuzzer itself (fuzz/).
# Undefined behaviour ends the run, as a crash does, so that libFuzzer keeps the input.
if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "QUINARA_FUZZ needs clang: configure with -DCMAKE_CXX_COMPILER=clang++")
endif()
add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined -fsanitize=fuzzer-no-link
                    -fno-omit-frame-pointer)
add_link_options(-fsanitize=address,undefined)
