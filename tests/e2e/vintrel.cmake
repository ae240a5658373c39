# vintrel on a real terminal: tmux runs it in an 80x25 pane on a copy of the sample file.
if(TARGET vintrel)
  find_package(Python3 REQUIRED COMPONENTS Interpreter)
  find_program(TMUX_PROGRAM tmux)
  if(TMUX_PROGRAM)
    add_test(NAME e2e.vintrel.tmux
             COMMAND Python3::Interpreter ${CMAKE_CURRENT_SOURCE_DIR}/vintrel_e2e.py
                     $<TARGET_FILE:vintrel> ${PROJECT_SOURCE_DIR}/examples/LUMERA.PRM
                     ${CMAKE_CURRENT_SOURCE_DIR}/vintrel)
    set_tests_properties(e2e.vintrel.tmux PROPERTIES TIMEOUT 120)
  endif()
endif()
