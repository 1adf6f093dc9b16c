# Fills the metainfo template's addresses (the homepage, the update contact).
#   cmake -DIN=<template> -DOUT=<file> -DHOMEPAGE=<url/> -DCONTACT=<address> -P FillMetainfo.cmake
file(READ "${IN}" text)
string(REPLACE "@CREASE_HOMEPAGE@" "${HOMEPAGE}" text "${text}")
string(REPLACE "@CREASE_UPDATE_CONTACT@" "${CONTACT}" text "${text}")
file(WRITE "${OUT}" "${text}")
