# Copies the game's assets/ into a destination folder (the level pictures are
# rasterised into <DST>/pictures/ by cmake/LevelPictures.cmake; the phrase
# table is made from po/). The folder's README is for developers and stays
# behind.
#   cmake -DSRC=<repo>/assets -DDST=<out>/assets -P StageAssets.cmake
file(MAKE_DIRECTORY "${DST}")
file(COPY "${SRC}/" DESTINATION "${DST}" PATTERN "README.md" EXCLUDE)
file(REMOVE "${DST}/README.md")
