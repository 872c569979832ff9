# Each layer is a static library built from every source file in its folder,
# so that adding a file needs no edit of a shared list.
function(hx_layer name dir)
    file(GLOB sources CONFIGURE_DEPENDS ${dir}/*.cpp)
    if(NOT sources)
        set(empty ${CMAKE_BINARY_DIR}/empty_${name}.cpp)
        if(NOT EXISTS ${empty})
            file(WRITE ${empty} "// this layer has no sources yet\n")
        endif()
        set(sources ${empty})
    endif()
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
endfunction()

# One test executable per folder, every test file in it.
function(hx_tests name dir)
    file(GLOB sources CONFIGURE_DEPENDS ${dir}/*.cpp)
    if(NOT sources)
        return()
    endif()
    add_executable(${name} ${sources})
    target_link_libraries(${name} PRIVATE ${ARGN} GTest::gtest GTest::gtest_main GTest::gmock)
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests ${PROJECT_SOURCE_DIR}/src)
    target_compile_definitions(${name} PRIVATE
        HX_TEST_PROGRAM_DIR="${HX_PROGRAM_DIR}/"
        HX_SOURCE_DIR="${PROJECT_SOURCE_DIR}/")
    add_dependencies(${name} gamedata)
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
        PROPERTIES ENVIRONMENT "SDL_AUDIODRIVER=dummy;SDL_VIDEODRIVER=dummy")
endfunction()
