# Included by assembler/CMakeLists.txt: the cross-check of okra against the GNU assembler for the
# 68HC11, and okra's libFuzzer target.
set(OKRA_ORACLE_DIR ${CMAKE_CURRENT_LIST_DIR})

kit_add_tests(okra_oracle_test
  SOURCES
    ${OKRA_ORACLE_DIR}/oracle_test.cpp
    ${OKRA_ORACLE_DIR}/oracle_cases.cpp
    ${OKRA_ORACLE_DIR}/reference_mnemonics.cpp
    ${OKRA_ORACLE_DIR}/expected_differences.cpp
    ${OKRA_ORACLE_DIR}/gnu_peer.cpp
    ${OKRA_ORACLE_DIR}/s19_bytes.cpp
  LIBS okra_core)
target_include_directories(okra_oracle_test PRIVATE ${PROJECT_SOURCE_DIR}/assembler)

kit_add_fuzzer(okra ${PROJECT_SOURCE_DIR}/fuzz/okra.cpp okra_core)
