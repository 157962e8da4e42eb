# The start-up dressing and help suite.
ostrevo_add_qtest(test_startup SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_startup.cpp LIBS ostrevo_ui)
