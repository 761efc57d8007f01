# The browser build links the static libraries built by scripts/web/deps.sh; their package files
# name the targets "<name>-static", the desktop's the plain names the layers link.
foreach(lib SDL2::SDL2 SDL2_ttf::SDL2_ttf SDL2_mixer::SDL2_mixer SDL2_image::SDL2_image)
  if(NOT TARGET ${lib} AND TARGET ${lib}-static)
    add_library(${lib} INTERFACE IMPORTED)
    target_link_libraries(${lib} INTERFACE ${lib}-static)
  endif()
endforeach()
# Its compiler (clang 14) knows coroutines only as the experimental ones and says so at every use.
add_compile_options(-Wno-deprecated-experimental-coroutine)
