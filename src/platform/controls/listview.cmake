target_sources(quillet_controls PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/header_control.cpp
  ${CMAKE_CURRENT_LIST_DIR}/list_view_changes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/list_view_column_messages.cpp
  ${CMAKE_CURRENT_LIST_DIR}/list_view_columns.cpp
  ${CMAKE_CURRENT_LIST_DIR}/list_view_control.cpp
  ${CMAKE_CURRENT_LIST_DIR}/list_view_items.cpp
  ${CMAKE_CURRENT_LIST_DIR}/list_view_painter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/list_view_scroll_bar.cpp
  ${CMAKE_CURRENT_LIST_DIR}/list_view_selection.cpp
  ${CMAKE_CURRENT_LIST_DIR}/list_view_text_fit.cpp
  ${CMAKE_CURRENT_LIST_DIR}/list_view_viewport.cpp)
