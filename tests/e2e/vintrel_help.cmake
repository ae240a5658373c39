# vintrel's help viewer and colour page on a real terminal (tmux), on the sample files.
if(TARGET vintrel)
  find_package(Python3 REQUIRED COMPONENTS Interpreter)
  find_program(TMUX_PROGRAM tmux)
  if(TMUX_PROGRAM)
    add_test(NAME e2e.vintrel.help
             COMMAND Python3::Interpreter ${CMAKE_CURRENT_SOURCE_DIR}/vintrel_help_e2e.py
                     $<TARGET_FILE:vintrel> ${PROJECT_SOURCE_DIR}/examples/LUMERA.PRM
                     ${PROJECT_SOURCE_DIR}/examples/LUMERA.HLP)
    set_tests_properties(e2e.vintrel.help PROPERTIES TIMEOUT 120)
  endif()
endif()
