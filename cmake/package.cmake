# The Debian package made by `cpack -G DEB` in the build folder.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME marrowquill)
set(CPACK_PACKAGE_VENDOR "The Marrowquill developers")
set(CPACK_PACKAGE_CONTACT "The Marrowquill developers <developers@marrowquill.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "catalogue of the music files on many drives and disks")
set(CPACK_PACKAGE_DESCRIPTION
    "Marrowquill catalogues every file of one type, MP3 by default, across hard
drives and removable disks into one list that can be reopened, searched,
checked for duplicate files and kept up to date without inserting every disk
again. Lists are written as plain text, an HTML page and an M3U playlist.
Beside the catalogue it carries an ID3v1 tag editor and a batch rename utility
for MP3 files, and marrowquill-cli runs the same commands from a script.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION sound)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://marrowquill.org/")
# The Qt runtime libraries are found by dpkg-shlibdeps from what the executables link.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
include(CPack)
