# The fonts ship with the assets, so that the built game does not depend on what a machine has installed.
foreach(font opentype/dosis/Dosis-ExtraBold.otf opentype/lobster/lobster.otf truetype/dejavu/DejaVuSans-Bold.ttf
             truetype/noto/NotoColorEmoji.ttf)
  get_filename_component(name ${font} NAME)
  configure_file(/usr/share/fonts/${font} ${CMAKE_BINARY_DIR}/assets/fonts/${name} COPYONLY)
endforeach()
