# Tools beside the main window: the aperture chart, the focus positions of the rail and the rig
# library.
# Included from the top level, so paths are relative to this file.

# The Qt-free texts of the tools (aperture table, positions CSV and summaries, the controller
# formats of the positions), shared with the command-line companion.
add_library(ostrevo_tools_core STATIC
    ${CMAKE_CURRENT_LIST_DIR}/aperture_table.h
    ${CMAKE_CURRENT_LIST_DIR}/aperture_table.cpp
    ${CMAKE_CURRENT_LIST_DIR}/positions_text.h
    ${CMAKE_CURRENT_LIST_DIR}/positions_text.cpp
    ${CMAKE_CURRENT_LIST_DIR}/rail_outputs.h
    ${CMAKE_CURRENT_LIST_DIR}/rail_outputs.cpp)
target_include_directories(ostrevo_tools_core PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(ostrevo_tools_core PUBLIC ostrevo_form ostrevo_engine
                      nlohmann_json::nlohmann_json ostrevo_common)

# The non-modal windows. The chart and the positions take inputs and results through refresh();
# the rig library hands out the fields to apply. None of them knows the main window.
add_library(ostrevo_tools_ui STATIC
    ${CMAKE_CURRENT_LIST_DIR}/aperture_chart_window.h
    ${CMAKE_CURRENT_LIST_DIR}/aperture_chart_window.cpp
    ${CMAKE_CURRENT_LIST_DIR}/focus_positions_window.h
    ${CMAKE_CURRENT_LIST_DIR}/focus_positions_window.cpp
    ${CMAKE_CURRENT_LIST_DIR}/test_stack_dialog.h
    ${CMAKE_CURRENT_LIST_DIR}/test_stack_dialog.cpp
    ${CMAKE_CURRENT_LIST_DIR}/rig_entry_dialog.h
    ${CMAKE_CURRENT_LIST_DIR}/rig_entry_dialog.cpp
    ${CMAKE_CURRENT_LIST_DIR}/rig_library_window.h
    ${CMAKE_CURRENT_LIST_DIR}/rig_library_window.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tool_look.h
    ${CMAKE_CURRENT_LIST_DIR}/tool_look.cpp)
target_include_directories(ostrevo_tools_ui PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(ostrevo_tools_ui
    PUBLIC ostrevo_tools_core ostrevo_save_flow ostrevo_files ostrevo_library ostrevo_form
           ostrevo_engine Qt6::Widgets Qt6::Charts ostrevo_common)
set_target_properties(ostrevo_tools_ui PROPERTIES AUTOMOC ON)

if(OSTREVO_BUILD_BENCHMARKS)
    find_package(benchmark REQUIRED)
    add_executable(bench_tools ${CMAKE_CURRENT_LIST_DIR}/bench/bench_tools.cpp)
    target_link_libraries(bench_tools PRIVATE ostrevo_tools_ui ostrevo_sample_rigs benchmark::benchmark ostrevo_common)
endif()
