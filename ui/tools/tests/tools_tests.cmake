# Suites of the tool windows and their texts. Included from the top level.
set(OSTREVO_TOOLS_TEST_DIR ${CMAKE_CURRENT_LIST_DIR})

# A developer's aid that draws both windows for a camera and an objective rig into PNG files.
add_executable(tools_screens ${OSTREVO_TOOLS_TEST_DIR}/tools_screens.cpp)
target_link_libraries(tools_screens PRIVATE ostrevo_tools_ui ostrevo_ui ostrevo_sample_rigs ostrevo_common)
set_target_properties(tools_screens PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/tests)

ostrevo_add_gtest(tools_text_tests
    SOURCES ${OSTREVO_TOOLS_TEST_DIR}/tools_text_test.cpp
            ${OSTREVO_TOOLS_TEST_DIR}/rail_outputs_test.cpp
    LIBS ostrevo_tools_core ostrevo_sample_rigs
    LABELS tools)
# CSV files of the positions command recorded before the placement choice existed.
target_compile_definitions(tools_text_tests PRIVATE
    OSTREVO_TOOLS_TEST_DATA="${OSTREVO_TOOLS_TEST_DIR}/data")

ostrevo_add_qtest(tools_window_tests
    SOURCES ${OSTREVO_TOOLS_TEST_DIR}/tools_window_test.cpp
    LIBS ostrevo_tools_ui ostrevo_sample_rigs)

ostrevo_add_qtest(library_window_tests
    SOURCES ${OSTREVO_TOOLS_TEST_DIR}/rig_library_window_test.cpp
    LIBS ostrevo_tools_ui)

ostrevo_add_qtest(tools_keys_tests
    SOURCES ${OSTREVO_TOOLS_TEST_DIR}/tools_keys_test.cpp
    LIBS ostrevo_tools_ui)
