target_sources(frekvia_forms PRIVATE placeholder.cpp)
