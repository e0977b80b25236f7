target_sources(quillet_controls PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/button.cpp
  ${CMAKE_CURRENT_LIST_DIR}/button_controls.cpp
  ${CMAKE_CURRENT_LIST_DIR}/button_glyphs.cpp
  ${CMAKE_CURRENT_LIST_DIR}/button_kind.cpp
  ${CMAKE_CURRENT_LIST_DIR}/button_painter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/menu.cpp
  ${CMAKE_CURRENT_LIST_DIR}/menu_functions.cpp
  ${CMAKE_CURRENT_LIST_DIR}/menu_popup_window.cpp
  ${CMAKE_CURRENT_LIST_DIR}/menu_tracker.cpp
  ${CMAKE_CURRENT_LIST_DIR}/menu_tracker_keyboard.cpp
  ${CMAKE_CURRENT_LIST_DIR}/message_box.cpp
  ${CMAKE_CURRENT_LIST_DIR}/static_control.cpp)
