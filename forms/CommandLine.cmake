# The command line and the answers it gets in the terminal.
target_sources(frekvia_forms PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/CommandLine.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CommandLine.h)
