# Precompiled headers. A target's sources build as one unity unit, so a precompiled header of its own would
# save nothing: the headers nearly every unit parses are precompiled once per kind of target and reused by
# every target of that kind. A precompiled header serves only units compiled with the same options, so the
# kinds are: libraries (position-independent) and programs (position-independent executables), each with
# the standard headers alone or with the platform headers as well (for targets that link the window layer,
# and so may include runtime, data, session and window headers), and test programs with GoogleTest besides.
# C++17 targets (those built against qpdf's headers) take none.

set(tespr_pch_standard
  <algorithm> <array> <atomic> <chrono> <compare> <condition_variable> <cstdint> <cstring> <deque> <filesystem>
  <functional> <initializer_list> <iomanip> <limits> <map> <memory> <mutex> <optional> <set> <sstream>
  <stdexcept> <string> <string_view> <thread> <tuple> <typeindex> <unordered_map> <utility> <variant> <vector>)
set(tespr_pch_platform
  platform/runtime/Clock.h platform/runtime/Date.h platform/runtime/Decimal.h platform/runtime/Str.h
  platform/data/Records.h platform/session/Session.h platform/window/Window.h)
set(tespr_pch_test <gtest/gtest.h> <gmock/gmock.h>)

# tespr_precompile_headers()
# Call once every folder is added: gives each C++20 library and program of the tree the shared precompiled
# header of its kind.
function(tespr_precompile_headers)
  tespr_targets_under(targets ${CMAKE_SOURCE_DIR})
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    get_target_property(standard ${target} CXX_STANDARD)
    if(NOT type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|EXECUTABLE)$" OR (standard AND NOT standard EQUAL 20))
      continue()
    endif()
    tespr_link_closure(links ${target})
    if(type MATCHES "_LIBRARY$")
      set(kind library)
    elseif(GTest::gtest IN_LIST links)
      set(kind test)
    else()
      set(kind program)
    endif()
    if(tespr_window IN_LIST links OR target STREQUAL "tespr_window")
      string(APPEND kind _platform)
    endif()
    tespr_pch_owner(owner ${kind})
    target_precompile_headers(${target} REUSE_FROM ${owner})
  endforeach()
endfunction()

# The target that builds the precompiled header of a kind, made at first use: an object library of one
# empty unit, compiled as that kind's units are.
function(tespr_pch_owner out kind)
  set(owner tespr_pch_${kind})
  set(${out} ${owner} PARENT_SCOPE)
  if(TARGET ${owner})
    return()
  endif()
  set(source ${CMAKE_BINARY_DIR}/pch/${kind}.cpp)
  file(CONFIGURE OUTPUT ${source} CONTENT "// The unit that builds the precompiled header of ${kind} targets.\n")
  add_library(${owner} OBJECT ${source})
  target_include_directories(${owner} PRIVATE ${CMAKE_SOURCE_DIR})
  set(headers ${tespr_pch_standard})
  if(kind MATCHES "_platform$")
    # They include only each other and standard headers: the tree's root is all they need.
    list(APPEND headers ${tespr_pch_platform})
  endif()
  if(kind MATCHES "^test")
    list(APPEND headers ${tespr_pch_test})
    # For GoogleTest's definitions, which its users are compiled with.
    target_link_libraries(${owner} PRIVATE GTest::gtest GTest::gmock)
  endif()
  if(NOT kind MATCHES "^library")
    # A program's units are position-independent executable code, which a header built for a library's
    # units does not serve.
    set_target_properties(${owner} PROPERTIES POSITION_INDEPENDENT_CODE OFF)
    target_compile_options(${owner} PRIVATE ${CMAKE_CXX_COMPILE_OPTIONS_PIE})
  endif()
  if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    # Without build times in it, the header's cached build serves ccache's later builds as well.
    target_compile_options(${owner} PRIVATE -Xclang -fno-pch-timestamp)
  endif()
  list(TRANSFORM headers REPLACE "^([^<].*)$" "\"\\1\"")
  list(TRANSFORM headers PREPEND "$<$<COMPILE_LANGUAGE:CXX>:")
  list(TRANSFORM headers APPEND ">")
  target_precompile_headers(${owner} PRIVATE ${headers})
endfunction()

# Every target a target links, directly or through others.
function(tespr_link_closure out target)
  set(seen "")
  set(queue ${target})
  while(queue)
    list(POP_FRONT queue current)
    tespr_direct_links(links ${current})
    foreach(link IN LISTS links)
      if(NOT link IN_LIST seen)
        list(APPEND seen ${link})
        list(APPEND queue ${link})
      endif()
    endforeach()
  endwhile()
  set(${out} ${seen} PARENT_SCOPE)
endfunction()
