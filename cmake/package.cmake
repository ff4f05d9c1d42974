# Installation to /usr and the Debian package (scripts/package runs CPack's DEB generator).
set(KELVRA_APP_ID org.kelvra.Kelvra)
set(KELVRA_DOC_DIR share/doc/kelvra)
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

install(TARGETS kelvra kelvra-cli RUNTIME DESTINATION bin)
install(TARGETS kelvra-snirf kelvra-edf kelvra-ble-qt kelvra-render LIBRARY DESTINATION ${KELVRA_LIBRARY_DIR})
install(FILES packaging/${KELVRA_APP_ID}.desktop DESTINATION share/applications)
install(FILES packaging/${KELVRA_APP_ID}.svg DESTINATION share/icons/hicolor/scalable/apps)
install(FILES packaging/${KELVRA_APP_ID}.metainfo.xml DESTINATION share/metainfo)

# kelvra-cli's bash completion, made from the commands' own option lists so that it cannot drift.
set(KELVRA_COMPLETION ${PROJECT_BINARY_DIR}/packaging/completions/kelvra-cli)
add_custom_command(
  OUTPUT ${KELVRA_COMPLETION}
  COMMAND ${CMAKE_COMMAND} -DCLI=$<TARGET_FILE:kelvra-cli>
          -DTEMPLATE=${PROJECT_SOURCE_DIR}/packaging/kelvra-cli.bash-completion.in -DOUT=${KELVRA_COMPLETION}
          -P ${PROJECT_SOURCE_DIR}/cmake/bash_completion.cmake
  DEPENDS kelvra-cli packaging/kelvra-cli.bash-completion.in cmake/bash_completion.cmake)
add_custom_target(kelvra_cli_completion ALL DEPENDS ${KELVRA_COMPLETION})
install(FILES ${KELVRA_COMPLETION} DESTINATION share/bash-completion/completions)

# Debian wants the changelog and manual pages compressed at the highest level without a time stamp.
set(KELVRA_COMPRESSED)
foreach(file changelog kelvra.1 kelvra-cli.1)
  set(gz ${PROJECT_BINARY_DIR}/packaging/${file}.gz)
  add_custom_command(
    OUTPUT ${gz}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/packaging
    COMMAND gzip -9n -c ${PROJECT_SOURCE_DIR}/packaging/${file} > ${gz}
    DEPENDS ${PROJECT_SOURCE_DIR}/packaging/${file})
  list(APPEND KELVRA_COMPRESSED ${gz})
endforeach()
add_custom_target(kelvra_package_docs ALL DEPENDS ${KELVRA_COMPRESSED})
install(FILES packaging/copyright ${PROJECT_BINARY_DIR}/packaging/changelog.gz ${KELVRA_HELP_DOCUMENTS}
        DESTINATION ${KELVRA_DOC_DIR})
install(FILES ${PROJECT_BINARY_DIR}/packaging/kelvra.1.gz ${PROJECT_BINARY_DIR}/packaging/kelvra-cli.1.gz
        DESTINATION share/man/man1)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kelvra)
set(CPACK_PACKAGE_VENDOR "Kelvra developers")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Kelvra maintainers <maintainers@users.noreply.c-seed-4b5d7092.example>")
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The windowing plug-ins are loaded at run time, so the library scan cannot find them.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-noto-cjk | fonts-ipafont-gothic, qt6-translations-l10n, xdg-utils")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "records and reviews wearable tissue-oxygen sensors")
set(CPACK_PACKAGE_DESCRIPTION
    "Kelvra records, reviews and monitors wearable near-infrared tissue-oxygen\n"
    "sensors over Bluetooth Low Energy: one or two sensors live (StO2, OXHb, DXHb,\n"
    "TOHb, battery, accelerometer, gyroscope), event marks, CSV files, uploads of\n"
    "the logs the sensors record on their own, and a list of every sensor nearby.\n"
    "kelvra-cli converts, describes and draws measurement files without a display.")
string(JOIN "" CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
include(CPack)
