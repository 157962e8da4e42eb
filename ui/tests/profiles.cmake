# The main window's file commands, driven through their dialogs.
ostrevo_add_qtest(test_profiles SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_profiles.cpp
    LIBS ostrevo_ui ostrevo_files)
