# Copies the game's assets/ into a destination folder (the level pictures are
# rasterised into <DST>/pictures/ by cmake/LevelPictures.cmake).
#   cmake -DSRC=<repo>/assets -DDST=<out>/assets -P StageAssets.cmake
file(MAKE_DIRECTORY "${DST}")
file(COPY "${SRC}/" DESTINATION "${DST}")
