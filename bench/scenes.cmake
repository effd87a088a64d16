# The max level and the screens the benchmarks run, shared with the picture tests.
include_guard(GLOBAL)
add_library(tibo_bench_scenes STATIC ${CMAKE_SOURCE_DIR}/bench/max_level.cpp
            ${CMAKE_SOURCE_DIR}/bench/scenes.cpp)
target_include_directories(tibo_bench_scenes PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(tibo_bench_scenes PUBLIC tibo_game tibo_editor tibo_routines tibo_headless tibo_level)
