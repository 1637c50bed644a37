# The real-adverts variant of the web build (WORDSEARCH_WEB_ADS=gpt): the page's ad server and
# consent platform behind the game's SDKs, the build's own ad unit paths, and the scripts'
# addresses for the page. Refuses settings that would leave a format without its three floors.
set(WORDSEARCH_AD_UNITS "" CACHE FILEPATH "The twelve ad unit paths as JSON (real adverts)")
set(WORDSEARCH_GPT_SCRIPT "https://securepubads.g.doubleclick.net/tag/js/gpt.js" CACHE STRING
    "The ad server's page script (real adverts)")
set(WORDSEARCH_CMP_SCRIPT "" CACHE STRING
    "The consent platform's page script, or none where no visitor needs consent (real adverts)")

if(NOT WORDSEARCH_CMP_SCRIPT)
  message(FATAL_ERROR "WORDSEARCH_WEB_ADS=gpt needs WORDSEARCH_CMP_SCRIPT: a consent platform's script, or none")
endif()
# Script addresses go into the page and its content policy: one https link, or a path on the
# site's own server (a stand-in served beside the site); no quotes, spaces or semicolons.
foreach(setting WORDSEARCH_GPT_SCRIPT WORDSEARCH_CMP_SCRIPT)
  if(NOT ${setting} MATCHES "^(https://[^ \"';<>\\]+|/[A-Za-z0-9_./-]+)$"
     AND NOT (setting STREQUAL "WORDSEARCH_CMP_SCRIPT" AND WORDSEARCH_CMP_SCRIPT STREQUAL "none"))
    message(FATAL_ERROR "${setting} must be one https link or a path on the site's server: ${${setting}}")
  endif()
endforeach()
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${WORDSEARCH_AD_UNITS}")
include(${CMAKE_CURRENT_LIST_DIR}/ad_units.cmake)
target_compile_definitions(wordsearch_game PUBLIC "WORDSEARCH_AD_UNIT_IDS={${ids}}")

target_sources(wordsearch-web PRIVATE real_ads/gpt_ads.cpp real_ads/page_sdk_bridge.cpp real_ads/tcf_consent.cpp)
target_compile_definitions(wordsearch-web PRIVATE WORDSEARCH_WEB_GPT)
target_include_directories(wordsearch-web PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/real_ads)
set(SDK_LIBRARY ${CMAKE_CURRENT_SOURCE_DIR}/shell/sdk_library.js)
target_link_options(wordsearch-web PRIVATE "SHELL:--js-library ${SDK_LIBRARY}")
set_property(TARGET wordsearch-web APPEND PROPERTY LINK_DEPENDS ${SDK_LIBRARY})
# What the page needs to know: the scripts' addresses.
set(REAL_ADS_PAGE ${CMAKE_CURRENT_BINARY_DIR}/real_ads.json)
file(CONFIGURE OUTPUT ${REAL_ADS_PAGE} CONTENT
  "{\"gptScript\": \"${WORDSEARCH_GPT_SCRIPT}\", \"cmpScript\": \"${WORDSEARCH_CMP_SCRIPT}\"}\n")
list(APPEND SHELL_FILES ${CMAKE_CURRENT_SOURCE_DIR}/shell/real_ads.js)
