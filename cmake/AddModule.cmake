# add_module(<name> [DEPENDS <modules/libraries>...])
# Builds the static library of one subsystem folder from all sources in it
# (subfolders included); the folder's parent is the include root, so code
# includes "arx/Exception.h".
function(add_module name)
  cmake_parse_arguments(ARG "" "" "DEPENDS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    # A folder that holds headers only so far.
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARG_DEPENDS})
    return()
  endif()
  # Every library records its own optimisation and assertion state; its test
  # executable checks them against the configuration.
  set(module ${name})
  configure_file(${PROJECT_SOURCE_DIR}/cmake/BuildFlags.cpp.in
                 ${CMAKE_CURRENT_BINARY_DIR}/${name}_build_flags.cpp @ONLY)
  add_library(${name} STATIC ${sources}
              ${CMAKE_CURRENT_BINARY_DIR}/${name}_build_flags.cpp)
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_compile_options(${name} PRIVATE -Wall -Wextra)
  target_link_libraries(${name} PUBLIC ${ARG_DEPENDS})
endfunction()

# add_module_tests(<module> [DEPENDS ...])
# One test executable per library, from every test source of tests/<module>/.
function(add_module_tests module)
  cmake_parse_arguments(ARG "" "" "DEPENDS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    return()
  endif()
  get_target_property(module_type ${module} TYPE)
  if(NOT module_type STREQUAL "INTERFACE_LIBRARY")
    configure_file(${PROJECT_SOURCE_DIR}/tests/support/BuildFlagsTest.cpp.in
                   ${CMAKE_CURRENT_BINARY_DIR}/${module}_build_flags_test.cpp @ONLY)
    list(APPEND sources ${CMAKE_CURRENT_BINARY_DIR}/${module}_build_flags_test.cpp)
  endif()
  set(target test_${module})
  add_executable(${target} ${sources})
  target_compile_options(${target} PRIVATE -Wall -Wextra)
  target_link_libraries(${target} PRIVATE ${module} test_support ${ARG_DEPENDS}
                        GTest::gtest GTest::gtest_main)
  target_compile_definitions(${target} PRIVATE
      ZORIVAN_TEST_DATA_DIR="${PROJECT_SOURCE_DIR}/tests/data"
      ZORIVAN_BUILD_CONFIG="$<CONFIG>")
  include(GoogleTest)
  gtest_discover_tests(${target} WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
                       DISCOVERY_TIMEOUT 60)
endfunction()
