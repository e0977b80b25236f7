# Google Benchmark micro-benchmarks; `cmake --build build --target benchmarks` builds them all.
add_custom_target(benchmarks)

add_executable(profile_bench profile_bench.cpp)
target_link_libraries(profile_bench PRIVATE quillet_profile benchmark::benchmark)
add_dependencies(benchmarks profile_bench)

if(TARGET quillet_program)
  add_executable(hotkey_store_bench hotkey_store_bench.cpp)
  target_link_libraries(hotkey_store_bench PRIVATE quillet_program quillet_host_headless benchmark::benchmark)
  add_dependencies(benchmarks hotkey_store_bench)
  add_executable(list_commands_bench list_commands_bench.cpp)
  target_link_libraries(list_commands_bench PRIVATE quillet_program quillet_host_headless benchmark::benchmark)
  add_dependencies(benchmarks list_commands_bench)
endif()

add_executable(file_open_dialog_bench file_open_dialog_bench.cpp)
target_link_libraries(file_open_dialog_bench PRIVATE quillet_controls quillet_host_headless benchmark::benchmark)
add_dependencies(benchmarks file_open_dialog_bench)

# Key press to launched program, against a minimal grab-and-exec loop: bench/launch/run.sh.
find_package(X11 QUIET)
if(X11_FOUND AND X11_XTest_FOUND)
  add_executable(launch_stamp launch/launch_stamp.c)
  add_executable(minimal_grab_exec launch/minimal_grab_exec.c)
  target_link_libraries(minimal_grab_exec PRIVATE X11::X11)
  add_executable(launch_driver launch/launch_driver.c)
  target_link_libraries(launch_driver PRIVATE X11::X11 X11::Xtst)
  add_dependencies(benchmarks launch_stamp minimal_grab_exec launch_driver)
endif()

# Start to every grab held and idle memory, against two hotkey daemons: bench/startup/run.sh.
if(X11_FOUND)
  add_executable(grab_probe startup/grab_probe.c)
  target_link_libraries(grab_probe PRIVATE X11::X11)
  add_dependencies(benchmarks grab_probe)
  # The same run's reference: a bare window with one line of pangocairo text.
  pkg_check_modules(CAIRO_XLIB QUIET IMPORTED_TARGET cairo-xlib)
  if(CAIRO_XLIB_FOUND)
    add_executable(text_window startup/text_window.c)
    target_link_libraries(text_window PRIVATE PkgConfig::PANGOCAIRO PkgConfig::CAIRO_XLIB X11::X11)
    add_dependencies(benchmarks text_window)
  endif()
endif()
