# kit_warnings(TARGET): our warning flags on a target of ours.
function(kit_warnings target)
  target_compile_options(${target} PRIVATE ${KIT_WARNINGS})
endfunction()

# kit_add_tests(NAME SOURCES... LIBS lib...): one GoogleTest executable registered with CTest.
function(kit_add_tests name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  kit_warnings(${name})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest_main GTest::gmock)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)
endfunction()

# kit_add_fuzzer(NAME SOURCE LIBS...): a libFuzzer target named fuzz_NAME, only in the fuzz build.
function(kit_add_fuzzer name source)
  if(KIT_FUZZ)
    add_executable(fuzz_${name} ${source})
    kit_warnings(fuzz_${name})
    target_link_libraries(fuzz_${name} PRIVATE ${ARGN})
    target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
  endif()
endfunction()
