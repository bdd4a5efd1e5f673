# Helpers that keep each folder's CMakeLists.txt to a few lines.
include(GoogleTest)

# tespr_library(<target> SOURCES ... [DEPS ...] [PUBLIC_DEPS ...])
# A library of one folder; the tree's root is its include root, so headers are included as
# "platform/runtime/Decimal.h". Static, or shared with TESPR_SHARED_LIBS.
function(tespr_library name)
  cmake_parse_arguments(A "" "" "SOURCES;DEPS;PUBLIC_DEPS" ${ARGN})
  if(TESPR_SHARED_LIBS)
    add_library(${name} SHARED ${A_SOURCES})
  else()
    add_library(${name} STATIC ${A_SOURCES})
  endif()
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  if(A_PUBLIC_DEPS)
    target_link_libraries(${name} PUBLIC ${A_PUBLIC_DEPS})
  endif()
  if(A_DEPS)
    target_link_libraries(${name} PRIVATE ${A_DEPS})
    if(TESPR_SHARED_LIBS)
      # Its users link what a static library's private links bring them: their units call those too.
      list(TRANSFORM A_DEPS REPLACE "^(.+)$" "$<LINK_ONLY:\\1>" OUTPUT_VARIABLE link_only)
      target_link_libraries(${name} INTERFACE ${link_only})
    endif()
  endif()
endfunction()

# tespr_documents_folder(<var> <test>)
# The documents folder of one test, made at configure time, into <var>.
function(tespr_documents_folder var test)
  set(folder "${CMAKE_BINARY_DIR}/documents/${test}")
  file(MAKE_DIRECTORY "${folder}")
  set(${var} "${folder}" PARENT_SCOPE)
endfunction()

# tespr_test(<target> SOURCES ... DEPS ... [SHARDS n] [OWN_PROCESS filter])
# One test program of GoogleTest cases. CTest runs its cases in SHARDS processes (GoogleTest's own
# round-robin sharding; one by default), named <target> or <target>.<i>: starting a sanitized program
# costs more than most of its cases. A case that needs a process of its own is named by the GoogleTest
# filter OWN_PROCESS ("Suite.*:Other.Case") and registered case by case instead.
function(tespr_test name)
  cmake_parse_arguments(A "" "SHARDS;OWN_PROCESS" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${A_DEPS} GTest::gtest GTest::gmock GTest::gtest_main Threads::Threads)
  set(env "TESPR_SOURCE_DIR=${CMAKE_SOURCE_DIR}")
  set(filter "")
  if(A_OWN_PROCESS)
    tespr_documents_folder(docs ${name}.own)
    gtest_discover_tests(${name} TEST_FILTER "${A_OWN_PROCESS}" DISCOVERY_TIMEOUT 60
      PROPERTIES ENVIRONMENT "${env};XDG_DOCUMENTS_DIR=${docs}")
    set(filter "--gtest_filter=-${A_OWN_PROCESS}")
  endif()
  if(NOT A_SHARDS)
    set(A_SHARDS 1)
  endif()
  math(EXPR last "${A_SHARDS} - 1")
  # With no timings from an earlier run, CTest starts the costliest first: a program's size stands in.
  list(LENGTH A_SOURCES files)
  math(EXPR cost "10 * ${files} / ${A_SHARDS}")
  foreach(i RANGE ${last})
    set(test ${name})
    if(A_SHARDS GREATER 1)
      set(test ${name}.${i})
    endif()
    # Brief: a passing case prints nothing, so a failure's output is all there is to read.
    add_test(NAME ${test} COMMAND ${name} --gtest_brief=1 ${filter})
    # Each test's own documents folder: reports print their PDFs there, never where another test running
    # beside it prints the same names (nor in the home folder of whoever runs the tests).
    tespr_documents_folder(docs ${test})
    set_tests_properties(${test} PROPERTIES
      ENVIRONMENT "${env};XDG_DOCUMENTS_DIR=${docs};GTEST_TOTAL_SHARDS=${A_SHARDS};GTEST_SHARD_INDEX=${i}"
      LABELS gtest COST ${cost})
  endforeach()
endfunction()

# tespr_bench(<target> SOURCES ... DEPS ...)
# A Google Benchmark program; CTest runs it once with small sizes (TESPR_BENCH_SMOKE=1) so it keeps working.
function(tespr_bench name)
  cmake_parse_arguments(A "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${A_DEPS} benchmark::benchmark Threads::Threads)
  add_test(NAME bench.${name} COMMAND ${name} --benchmark_min_time=0.001)
  # A benchmark that stops with an error still exits 0: its report's words fail the test.
  tespr_documents_folder(docs bench.${name})
  set_tests_properties(bench.${name} PROPERTIES ENVIRONMENT "TESPR_BENCH_SMOKE=1;XDG_DOCUMENTS_DIR=${docs}" LABELS bench
    FAIL_REGULAR_EXPRESSION "ERROR OCCURRED")
endfunction()

# tespr_check_platform_links()
# The platform layer holds no payroll knowledge: a target built under platform/ may link other platform
# targets and outside libraries, never a target of the suite, the library or the program. Call it once every
# folder is added (targets may name each other before they exist); it fails the configuration, naming each
# such link.
function(tespr_check_platform_links)
  tespr_targets_under(targets ${CMAKE_SOURCE_DIR})
  set(bad "")
  foreach(target IN LISTS targets)
    tespr_target_folder(folder ${target})
    if(NOT folder MATCHES "^platform/")
      continue()
    endif()
    tespr_direct_links(links ${target})
    foreach(link IN LISTS links)
      get_target_property(aliased ${link} ALIASED_TARGET)
      if(aliased)
        set(link ${aliased})
      endif()
      get_target_property(imported ${link} IMPORTED)
      if(imported)
        continue()
      endif()
      tespr_target_folder(linkFolder ${link})
      if(NOT linkFolder MATCHES "^platform/")
        list(APPEND bad "  ${target} (${folder}) links ${link} (${linkFolder})")
      endif()
    endforeach()
  endforeach()
  if(bad)
    list(REMOVE_DUPLICATES bad)
    list(JOIN bad "\n" lines)
    message(FATAL_ERROR "The platform layer may link only platform targets and outside libraries:\n${lines}")
  endif()
endfunction()

# The targets a target links itself, privately or for its users.
function(tespr_direct_links out target)
  set(result "")
  foreach(property LINK_LIBRARIES INTERFACE_LINK_LIBRARIES)
    get_target_property(links ${target} ${property})
    if(NOT links)
      continue()
    endif()
    foreach(link IN LISTS links)
      # A static library's private links reach its users as $<LINK_ONLY:...>.
      string(REGEX REPLACE "^\\$<LINK_ONLY:(.+)>$" "\\1" link "${link}")
      if(NOT link MATCHES "^\\$<" AND TARGET ${link})
        list(APPEND result ${link})
      endif()
    endforeach()
  endforeach()
  list(REMOVE_DUPLICATES result)
  set(${out} ${result} PARENT_SCOPE)
endfunction()

# The targets made in a folder and every folder below it.
function(tespr_targets_under out dir)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub IN LISTS subdirs)
    tespr_targets_under(more ${sub})
    list(APPEND targets ${more})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

# The folder a target is made in, relative to the tree's root ("platform/window").
function(tespr_target_folder out target)
  get_target_property(dir ${target} SOURCE_DIR)
  file(RELATIVE_PATH folder ${CMAKE_SOURCE_DIR} ${dir})
  set(${out} ${folder} PARENT_SCOPE)
endfunction()
