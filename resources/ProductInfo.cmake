# What Frekvia says about itself: the values of its version resource, the
# About box's web address and fallback copyright, and the packaging data.
# Included right after project(), whose version numbers it uses. UTF-8.

set(FREKVIA_COMPANY_NAME "Korvanth")
set(FREKVIA_FILE_DESCRIPTION "Performs a byte distribution count")
set(FREKVIA_FILE_VERSION "${PROJECT_VERSION}")
set(FREKVIA_INTERNAL_NAME "")
set(FREKVIA_LEGAL_COPYRIGHT "Copyright © 2026 Korvanth")
set(FREKVIA_LEGAL_TRADEMARKS "")
set(FREKVIA_ORIGINAL_FILENAME "")
set(FREKVIA_PRODUCT_NAME "Frekvia")
set(FREKVIA_PRODUCT_VERSION "${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.0.0")
set(FREKVIA_COMMENTS "")

set(FREKVIA_FIXED_FILE_VERSION "${PROJECT_VERSION}")
set(FREKVIA_FIXED_PRODUCT_VERSION "${PROJECT_VERSION}")
# German (Switzerland), Windows-1252: the string table "080704E4".
set(FREKVIA_VERSION_LANGUAGE 0x0807)
set(FREKVIA_VERSION_CODE_PAGE 0x04E4)

set(FREKVIA_WEB_ADDRESS "https://korvanth.example/")
# Shown in the About box when the executable has lost its version resource.
set(FREKVIA_FALLBACK_COPYRIGHT "Copyright © 2026 Korvanth")
set(FREKVIA_MAINTAINER "Korvanth <frekvia@korvanth.example>")
