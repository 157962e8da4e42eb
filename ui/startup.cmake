# Start-up dressing and help: asset search, icon, splash, first-show placement, About text.
target_sources(ostrevo_ui PRIVATE ${CMAKE_CURRENT_LIST_DIR}/startup.h
                                  ${CMAKE_CURRENT_LIST_DIR}/startup.cpp)
# The host of the maker's pages linked from the About box.
target_compile_definitions(ostrevo_ui PRIVATE "OSTREVO_SITE_HOST=\"${OSTREVO_SITE_HOST}\"")
