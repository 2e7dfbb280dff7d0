# The main window and its tool bar images.
target_sources(frekvia_forms PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/formCounter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/formCounter.h
  ${CMAKE_CURRENT_LIST_DIR}/ErrorDisplay.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ErrorDisplay.h)
qt_add_resources(frekvia_forms formCounter_images
  PREFIX /images
  BASE ${PROJECT_SOURCE_DIR}/resources/images
  FILES
    ${PROJECT_SOURCE_DIR}/resources/images/frekvia.png
    ${PROJECT_SOURCE_DIR}/resources/images/open-file.png
    ${PROJECT_SOURCE_DIR}/resources/images/open-file-disabled.png
    ${PROJECT_SOURCE_DIR}/resources/images/open-table.png
    ${PROJECT_SOURCE_DIR}/resources/images/open-table-disabled.png
    ${PROJECT_SOURCE_DIR}/resources/images/save-table.png
    ${PROJECT_SOURCE_DIR}/resources/images/save-table-disabled.png
    ${PROJECT_SOURCE_DIR}/resources/images/translate.png
    ${PROJECT_SOURCE_DIR}/resources/images/translate-disabled.png)
