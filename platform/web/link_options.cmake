# How both programs are linked for the browser (tools/build-web.sh): every wait and picture
# yields to the browser through ASYNCIFY, the page's side comes in as a JavaScript library, the
# shipped levels are embedded at /campaign, and the browser's storage is mounted by the page.
target_link_options(tibo_web INTERFACE
  -sASYNCIFY
  -sASYNCIFY_IMPORTS=tibo_page_sleep,tibo_page_open_storage,tibo_page_refresh_storage
  -sASYNCIFY_STACK_SIZE=65536
  -sALLOW_MEMORY_GROWTH=1
  -sENVIRONMENT=web
  -sFORCE_FILESYSTEM=1
  -sEXPORTED_RUNTIME_METHODS=FS,ENV
  -lidbfs.js
  "SHELL:--js-library ${CMAKE_SOURCE_DIR}/platform/web/site/tibo_library.js")
file(GLOB TIBO_CAMPAIGN_LEVELS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/levels/*.lev)
foreach(level ${TIBO_CAMPAIGN_LEVELS})
  get_filename_component(name ${level} NAME)
  target_link_options(tibo_web INTERFACE "SHELL:--embed-file ${level}@/campaign/${name}")
endforeach()
set_property(TARGET tibo_web APPEND PROPERTY INTERFACE_LINK_DEPENDS
             ${CMAKE_SOURCE_DIR}/platform/web/site/tibo_library.js ${TIBO_CAMPAIGN_LEVELS})
