# The program's own version resource, made from resources/ProductInfo.cmake:
#
# frekvia_embed_version_resource(<target>) writes the version block at build
# time with frekvia_version_tool and links it into the target's ELF section
# VersionSectionName (util/VersionSection.h), where ReadVersionInfo finds it.
#
# frekvia_product_info is an INTERFACE library with the generated header
# ProductInfo.h (web address and fallback copyright notice).

set(FREKVIA_VERSION_RESOURCE_DIR ${CMAKE_CURRENT_LIST_DIR})

configure_file(${FREKVIA_VERSION_RESOURCE_DIR}/ProductInfo.h.in
  ${CMAKE_BINARY_DIR}/product_info/ProductInfo.h @ONLY)
add_library(frekvia_product_info INTERFACE)
target_include_directories(frekvia_product_info INTERFACE ${CMAKE_BINARY_DIR}/product_info)

function(frekvia_embed_version_resource target)
  set(dir ${CMAKE_CURRENT_BINARY_DIR}/${target}_version)
  # Rewritten only when a value changes, which then regenerates the block.
  configure_file(${FREKVIA_VERSION_RESOURCE_DIR}/VersionResource.txt.in
    ${dir}/VersionResource.txt @ONLY)
  add_custom_command(
    OUTPUT ${dir}/VersionResource.cpp
    COMMAND frekvia_version_tool ${dir}/VersionResource.txt ${dir}/VersionResource.cpp
    DEPENDS frekvia_version_tool ${dir}/VersionResource.txt
    COMMENT "Writing the version resource of ${target}"
    VERBATIM)
  target_sources(${target} PRIVATE ${dir}/VersionResource.cpp)
endfunction()
