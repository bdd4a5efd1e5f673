# Helpers that keep each folder's CMakeLists.txt to a few lines.
include(GoogleTest)

# tespr_library(<target> SOURCES ... [DEPS ...] [PUBLIC_DEPS ...])
# A library of one folder; the tree's root is its include root, so headers are included as
# "platform/runtime/Decimal.h".
function(tespr_library name)
  cmake_parse_arguments(A "" "" "SOURCES;DEPS;PUBLIC_DEPS" ${ARGN})
  add_library(${name} STATIC ${A_SOURCES})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  if(A_PUBLIC_DEPS)
    target_link_libraries(${name} PUBLIC ${A_PUBLIC_DEPS})
  endif()
  if(A_DEPS)
    target_link_libraries(${name} PRIVATE ${A_DEPS})
  endif()
endfunction()

# tespr_test(<target> SOURCES ... DEPS ...)
# One test program of GoogleTest cases, registered with CTest case by case.
function(tespr_test name)
  cmake_parse_arguments(A "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${A_DEPS} GTest::gtest GTest::gmock GTest::gtest_main Threads::Threads)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ENVIRONMENT "TESPR_SOURCE_DIR=${CMAKE_SOURCE_DIR}")
endfunction()

# tespr_bench(<target> SOURCES ... DEPS ...)
# A Google Benchmark program; CTest runs it once with small sizes (TESPR_BENCH_SMOKE=1) so it keeps working.
function(tespr_bench name)
  cmake_parse_arguments(A "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${A_DEPS} benchmark::benchmark Threads::Threads)
  add_test(NAME bench.${name} COMMAND ${name} --benchmark_min_time=0.001)
  set_tests_properties(bench.${name} PROPERTIES ENVIRONMENT "TESPR_BENCH_SMOKE=1" LABELS bench)
endfunction()
