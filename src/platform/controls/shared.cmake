# Pieces the control families share: painting scope, button faces and labels, scroll-bar
# layout, notifications and text copied out to callers, UTF-8 and case rules.
target_sources(quillet_controls PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/control.cpp
  ${CMAKE_CURRENT_LIST_DIR}/control_drawing.cpp
  ${CMAKE_CURRENT_LIST_DIR}/control_messages.cpp
  ${CMAKE_CURRENT_LIST_DIR}/paint_scope.cpp
  ${CMAKE_CURRENT_LIST_DIR}/scroll_bar_geometry.cpp)
# The file-open dialog, made of the controls above.
target_sources(quillet_controls PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/file_dialog_folder.cpp
  ${CMAKE_CURRENT_LIST_DIR}/file_open_dialog.cpp)
