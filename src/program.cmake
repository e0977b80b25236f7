# The program: everything but main() is a library, so behaviour tests drive the same code.
add_library(quillet_program STATIC
  app/hotkey_app.cpp
  events/execute.cpp
  events/hotkey_dispatch.cpp
  events/input_dialog.cpp
  hotkey/decimal.cpp
  hotkey/hotkey_dialog.cpp
  hotkey/hotkey_file.cpp
  hotkey/hotkey_registration.cpp
  hotkey/hotkey_store.cpp
  hotkey/hotkey_text.cpp
  hotkey/hotkey_value.cpp
  list/hotkey_list_ctrl.cpp
  list/list_population.cpp
  res/hotkey_template.cpp
  res/input_template.cpp
  res/main_window_template.cpp
  res/resources.cpp
  shell/about_dialog.cpp
  shell/main_window.cpp
  shell/tray_notify.cpp
  shell/window_layout.cpp)
target_link_libraries(quillet_program PUBLIC quillet_framework quillet_desktop quillet_gdi quillet_profile)
quillet_layer(quillet_program RANK 6 FOLDERS app events hotkey list res shell)

# main() runs the program on the host chosen by the build (platform/host/factory).
add_executable(quillet main.cpp)
target_link_libraries(quillet PRIVATE quillet_program quillet_desktop_host)
set_target_properties(quillet PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR})
quillet_layer(quillet RANK 7 FOLDERS main.cpp)
