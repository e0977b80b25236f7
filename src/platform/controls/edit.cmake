# The edit family: edit box, combo box and its drop-down list, hotkey control.
target_sources(quillet_controls PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/combo_box.cpp
  ${CMAKE_CURRENT_LIST_DIR}/combo_box_arrow.cpp
  ${CMAKE_CURRENT_LIST_DIR}/combo_box_drop_down.cpp
  ${CMAKE_CURRENT_LIST_DIR}/combo_box_edit.cpp
  ${CMAKE_CURRENT_LIST_DIR}/combo_box_edit_field.cpp
  ${CMAKE_CURRENT_LIST_DIR}/combo_box_input.cpp
  ${CMAKE_CURRENT_LIST_DIR}/combo_box_keyboard.cpp
  ${CMAKE_CURRENT_LIST_DIR}/combo_box_list.cpp
  ${CMAKE_CURRENT_LIST_DIR}/combo_box_messages.cpp
  ${CMAKE_CURRENT_LIST_DIR}/combo_box_painting.cpp
  ${CMAKE_CURRENT_LIST_DIR}/combo_box_strings.cpp
  ${CMAKE_CURRENT_LIST_DIR}/edit.cpp
  ${CMAKE_CURRENT_LIST_DIR}/edit_caret.cpp
  ${CMAKE_CURRENT_LIST_DIR}/edit_clipboard.cpp
  ${CMAKE_CURRENT_LIST_DIR}/edit_input.cpp
  ${CMAKE_CURRENT_LIST_DIR}/edit_painter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/edit_registration.cpp
  ${CMAKE_CURRENT_LIST_DIR}/edit_text_boundaries.cpp
  ${CMAKE_CURRENT_LIST_DIR}/edit_text_layout.cpp
  ${CMAKE_CURRENT_LIST_DIR}/edit_text_model.cpp
  ${CMAKE_CURRENT_LIST_DIR}/hotkey_control.cpp
  ${CMAKE_CURRENT_LIST_DIR}/hotkey_control_names.cpp)
