# The browser build: the game as WebAssembly with the page that hosts it (index.html, the web-app
# manifest and the service worker). Everything runs on the page's one thread.
set(web_out ${CMAKE_BINARY_DIR}/site)
# FreeType's package file leaves out the zlib it was built with
find_package(ZLIB REQUIRED)
target_link_libraries(fortress PRIVATE ZLIB::ZLIB)
set_target_properties(fortress PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${web_out})
# Packed into fortress.data: the data files at /assets and the font where the desktop finds it.
set(web_font /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf)
set(web_font_bold /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf)
target_link_options(fortress PRIVATE
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=134217728
  -sMIN_WEBGL_VERSION=1 -sMAX_WEBGL_VERSION=2 -sEXIT_RUNTIME=0 -sENVIRONMENT=web
  -sFORCE_FILESYSTEM=1 -lidbfs.js
  # SDL's audio resumes the page's audio context on the first tap through this helper
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_CURRENT_LIST_DIR}/library-functions.json
  "-sEXPORTED_RUNTIME_METHODS=['FS','IDBFS','addRunDependency','removeRunDependency']"
  "SHELL:--pre-js ${CMAKE_CURRENT_LIST_DIR}/store.pre.js"
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets"
  "SHELL:--preload-file ${web_font}@${web_font}"
  "SHELL:--preload-file ${web_font_bold}@${web_font_bold}")
set_property(TARGET fortress APPEND PROPERTY LINK_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/store.pre.js)
foreach(page index.html manifest.webmanifest sw.js icon.svg)
  configure_file(${CMAKE_CURRENT_LIST_DIR}/${page} ${web_out}/${page} COPYONLY)
endforeach()

# The home screen wants bitmap icons too (a phone's launcher does not draw SVG): chromium, which the
# web set-up installs for the browser test, draws them from icon.svg, so the SVG stays their one source.
find_program(WEB_CHROMIUM NAMES chromium chromium-browser)
if(NOT WEB_CHROMIUM)
  message(FATAL_ERROR "the web build draws its app icons with chromium: bash scripts/web/deps.sh installs it")
endif()
set(web_icons)
foreach(size 192 512)
  set(icon ${web_out}/icon-${size}.png)
  add_custom_command(OUTPUT ${icon}
    COMMAND ${CMAKE_COMMAND} -E rm -f ${icon}
    COMMAND ${WEB_CHROMIUM} --headless --no-sandbox --disable-gpu --hide-scrollbars
            --user-data-dir=${CMAKE_BINARY_DIR}/icon-browser-${size} --window-size=${size},${size}
            --screenshot=${icon} file://${CMAKE_CURRENT_LIST_DIR}/icon.svg > /dev/null 2>&1
    # chromium's exit code says little about the file: the file itself must be there
    COMMAND ${CMAKE_COMMAND} -E cat ${icon} > /dev/null
    DEPENDS ${CMAKE_CURRENT_LIST_DIR}/icon.svg
    COMMENT "Drawing the ${size} px app icon"
    VERBATIM)
  list(APPEND web_icons ${icon})
endforeach()
add_custom_target(web_icons ALL DEPENDS ${web_icons})
