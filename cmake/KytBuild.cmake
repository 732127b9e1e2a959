# Compiler settings and the two kinds of library that the project is made of.

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_LIBRARY_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/lib)

add_compile_options(-Wall -Wextra -fPIC -fno-semantic-interposition $<$<BOOL:${KYT_WERROR}>:-Werror>)
# libstdc++ 12's stable sort calls its own deprecated get_temporary_buffer, which clang reports at the caller.
if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    add_compile_options(-Wno-deprecated-declarations)
endif()
if(KYT_SANITIZE)
    add_compile_options(-fsanitize=${KYT_SANITIZE} -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_link_options(-fsanitize=${KYT_SANITIZE})
endif()

# A shared library that applications link; `root` is where its headers are included from.
function(kyt_add_public_library name root)
    add_library(${name} SHARED)
    add_library(Kyt::${name} ALIAS ${name})
    target_compile_features(${name} PUBLIC cxx_std_20)
    target_include_directories(${name} PUBLIC $<BUILD_INTERFACE:${root}>)
endfunction()

# A layer of the provider: an archive that KytOdbc and the layer's tests link.
function(kyt_add_layer name)
    add_library(${name} STATIC)
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/providers/GenericRdbms/src/Odbc)
    target_link_libraries(${name} PUBLIC ${ARGN})
endfunction()
