# Google Benchmark micro-benchmarks; `cmake --build build --target benchmarks` builds them all.
add_custom_target(benchmarks)

add_executable(profile_bench profile_bench.cpp)
target_link_libraries(profile_bench PRIVATE quillet_profile benchmark::benchmark)
add_dependencies(benchmarks profile_bench)

if(TARGET quillet_program)
  add_executable(hotkey_store_bench hotkey_store_bench.cpp)
  target_link_libraries(hotkey_store_bench PRIVATE quillet_program quillet_host_headless benchmark::benchmark)
  add_dependencies(benchmarks hotkey_store_bench)
endif()
