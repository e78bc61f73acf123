include("${CMAKE_CURRENT_LIST_DIR}/../header_library.cmake")
# Debian builds spdlog against an external fmt; both are used as headers only here.
threebars_header_library(spdlog::spdlog SPDLOG_HEADER_ONLY FMT_HEADER_ONLY)
