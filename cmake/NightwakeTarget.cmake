# Warnings are errors for our own code; third-party headers come in as system includes.
function(nightwake_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic)
    # The fuzz build is clang's, whose warnings differ from GCC's: it shows them without stopping on them.
    if(NOT NIGHTWAKE_FUZZ)
        target_compile_options(${target} PRIVATE -Werror)
    endif()
endfunction()

# nightwake_library(name SOURCES ... DEPS ...): a static library of ours, included from the project root.
function(nightwake_library name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
    add_library(${name} STATIC ${ARG_SOURCES})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
    nightwake_warnings(${name})
endfunction()

# nightwake_test(name SOURCES ... DEPS ...): a GoogleTest executable registered with CTest.
function(nightwake_test name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
    # nightwake_test_main gives each test its own data folder; files a test writes go in a TempFolder.
    target_link_libraries(${name} PRIVATE ${ARG_DEPS} nightwake_test_main GTest::gtest GTest::gmock)
    target_compile_definitions(${name} PRIVATE NIGHTWAKE_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
    nightwake_warnings(${name})
    # Sound plays into OpenAL Soft's null device; tests that draw open SDL's offscreen driver themselves.
    gtest_discover_tests(${name}
        PROPERTIES ENVIRONMENT "ALSOFT_DRIVERS=null"
        DISCOVERY_TIMEOUT 60)
endfunction()

# Libraries the nightwake executable links: each module adds itself with nightwake_link_into_app().
function(nightwake_link_into_app)
    set_property(GLOBAL APPEND PROPERTY NIGHTWAKE_APP_LIBRARIES ${ARGN})
endfunction()

# nightwake_benchmark(name SOURCES ... DEPS ...): a Google Benchmark executable, built in release.
function(nightwake_benchmark name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_DEPS} benchmark::benchmark benchmark::benchmark_main)
    nightwake_warnings(${name})
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
endfunction()
