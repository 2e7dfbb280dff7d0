#The About box, its JPEG decoder and the maker's logo.
target_sources(
    frekvia_forms PRIVATE formSimpleAbout.cpp formSimpleAbout.h JpegPicture.cpp JpegPicture.h)
    qt_add_resources(frekvia_forms "about" PREFIX "/about" BASE
                                   "${PROJECT_SOURCE_DIR}/resources/about" FILES
                                   "${PROJECT_SOURCE_DIR}/resources/about/KorvanthLogo.jpg")
        target_link_libraries(frekvia_forms PUBLIC frekvia_util frekvia_product_info JPEG::JPEG)
