include("${CMAKE_CURRENT_LIST_DIR}/../header_library.cmake")
threebars_header_library(glm::glm)
