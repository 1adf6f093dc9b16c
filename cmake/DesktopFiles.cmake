# The desktop entry and the AppStream metainfo, translated from po/ by
# msgfmt, and the launcher's icon drawn at the hicolor theme's sizes; made
# into ${CREASE_DATA_FILES} and installed from there.
find_program(CREASE_MSGFMT msgfmt REQUIRED)  # gettext (scripts/setup)
set(CREASE_HOMEPAGE "https://crease.example.invalid/" CACHE STRING
    "The game's web page (ends with /): the metainfo's homepage; its screenshots/ and issues are below it")
set(CREASE_UPDATE_CONTACT "crease@example.invalid" CACHE STRING
    "Where software stores write about the metainfo")
set(CREASE_DATA_FILES "${PROJECT_BINARY_DIR}/data")
set(CREASE_ICON_SIZES 16 24 32 48 64 128 256 512)

set(crease_data_po "${PROJECT_BINARY_DIR}/data-po")
set(crease_metainfo_in "${PROJECT_SOURCE_DIR}/data/org.crease.Crease.metainfo.xml.in")
# msgfmt picks the metainfo's rules by the file's name: the filled-in
# template keeps its .metainfo.xml.in ending.
set(crease_metainfo_filled "${crease_data_po}/org.crease.Crease.metainfo.xml.in")
add_custom_command(
  OUTPUT "${CREASE_DATA_FILES}/org.crease.Crease.desktop" "${CREASE_DATA_FILES}/org.crease.Crease.metainfo.xml"
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${crease_data_po}
  COMMAND ${CREASE_PYTHON} ${PROJECT_SOURCE_DIR}/tools/phrases.py data-po ${PROJECT_SOURCE_DIR}/po ${crease_data_po}
  COMMAND ${CMAKE_COMMAND} -DIN=${crease_metainfo_in} -DOUT=${crease_metainfo_filled}
          -DHOMEPAGE=${CREASE_HOMEPAGE} -DCONTACT=${CREASE_UPDATE_CONTACT}
          -P ${PROJECT_SOURCE_DIR}/cmake/FillMetainfo.cmake
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CREASE_DATA_FILES}
  COMMAND ${CREASE_MSGFMT} --desktop --template=${PROJECT_SOURCE_DIR}/data/org.crease.Crease.desktop.in
          -d ${crease_data_po} -o ${CREASE_DATA_FILES}/org.crease.Crease.desktop
  COMMAND ${CREASE_MSGFMT} --xml --template=${crease_metainfo_filled}
          -d ${crease_data_po} -o ${CREASE_DATA_FILES}/org.crease.Crease.metainfo.xml
  DEPENDS ${crease_po_files} ${PROJECT_SOURCE_DIR}/tools/phrases.py
          ${PROJECT_SOURCE_DIR}/data/org.crease.Crease.desktop.in ${crease_metainfo_in}
          ${PROJECT_SOURCE_DIR}/cmake/FillMetainfo.cmake
  COMMENT "Translating the desktop entry and the metainfo from po/")

set(crease_icons)
foreach(size ${CREASE_ICON_SIZES})
  set(icon "${CREASE_DATA_FILES}/icons/${size}/org.crease.Crease.png")
  add_custom_command(
    OUTPUT ${icon}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CREASE_DATA_FILES}/icons/${size}
    COMMAND ${CREASE_RSVG_CONVERT} -w ${size} -h ${size} ${PROJECT_SOURCE_DIR}/data/org.crease.Crease.svg
            -o ${icon}
    DEPENDS ${PROJECT_SOURCE_DIR}/data/org.crease.Crease.svg
    COMMENT "Drawing the ${size} px icon")
  list(APPEND crease_icons ${icon})
endforeach()
add_custom_target(crease_desktop_files ALL
  DEPENDS "${CREASE_DATA_FILES}/org.crease.Crease.desktop"
          "${CREASE_DATA_FILES}/org.crease.Crease.metainfo.xml" ${crease_icons})

install(FILES ${CREASE_DATA_FILES}/org.crease.Crease.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CREASE_DATA_FILES}/org.crease.Crease.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${PROJECT_SOURCE_DIR}/data/org.crease.Crease.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
foreach(size ${CREASE_ICON_SIZES})
  install(FILES ${CREASE_DATA_FILES}/icons/${size}/org.crease.Crease.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
