# The download path end to end: okra, korvena-sim and morvelin as separate processes
# over a pseudo-terminal. Registered once all three programs exist in this build.
if(TARGET okra AND TARGET korvena-sim AND TARGET morvelin AND TARGET board_programs)
  find_package(Python3 REQUIRED COMPONENTS Interpreter)
  set(DOWNLOAD_E2E_CASES
      whole_window_is_written_verified_and_runs
      internal_eeprom_switch_needs_a_reset_to_show
      board_in_normal_mode_times_out
      line_cut_off_times_out_in_the_stage_it_hits
      flash_byte_that_will_not_program
      lower_case_data_digits_fail_the_checksum)
  foreach(case IN LISTS DOWNLOAD_E2E_CASES)
    add_test(NAME e2e.download.${case}
             COMMAND Python3::Interpreter ${CMAKE_CURRENT_SOURCE_DIR}/download_e2e.py
                     $<TARGET_FILE:okra> $<TARGET_FILE:korvena-sim> $<TARGET_FILE:morvelin>
                     DownloadEndToEnd.test_${case})
    set_tests_properties(e2e.download.${case} PROPERTIES
                         TIMEOUT 240
                         ENVIRONMENT "BOARD_PROGRAMS_JSON=${BOARD_PROGRAMS_JSON}")
  endforeach()
  foreach(case refused_records end_record_starts_8000_whatever_its_address)
    add_test(NAME e2e.ram_loader.${case}
             COMMAND Python3::Interpreter ${CMAKE_CURRENT_SOURCE_DIR}/ram_loader_e2e.py
                     $<TARGET_FILE:korvena-sim> RamLoader.test_${case})
    set_tests_properties(e2e.ram_loader.${case} PROPERTIES
                         TIMEOUT 240
                         ENVIRONMENT "BOARD_PROGRAMS_JSON=${BOARD_PROGRAMS_JSON}")
  endforeach()
endif()
