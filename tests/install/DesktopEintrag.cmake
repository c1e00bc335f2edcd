# The desktop part of the installation: installed into a fresh folder, the entry names the
# installed program with the file to open, the files exist and pass the desktop's own checks.
# Called with -DBAU=<build folder> -DZIEL=<empty folder>.
file(REMOVE_RECURSE "${ZIEL}")
execute_process(COMMAND ${CMAKE_COMMAND} --install "${BAU}" --prefix "${ZIEL}" --component desktop
                RESULT_VARIABLE ergebnis OUTPUT_VARIABLE ausgabe ERROR_VARIABLE ausgabe)
if(NOT ergebnis EQUAL 0)
  message(FATAL_ERROR "installing failed: ${ausgabe}")
endif()

set(eintrag "${ZIEL}/share/applications/kalvena.desktop")
foreach(datei "${eintrag}" "${ZIEL}/share/mime/packages/kalvena.xml"
        "${ZIEL}/share/icons/hicolor/scalable/apps/kalvena.svg"
        "${ZIEL}/share/icons/hicolor/scalable/mimetypes/application-x-kalvena-modell.svg")
  if(NOT EXISTS "${datei}")
    message(FATAL_ERROR "not installed: ${datei}")
  endif()
endforeach()

file(STRINGS "${eintrag}" zeilen)
foreach(erwartet "Exec=${ZIEL}/bin/pelvar %f" "Icon=kalvena" "Name=Kalvena" "MimeType=application/x-kalvena-modell;")
  list(FIND zeilen "${erwartet}" gefunden)
  if(gefunden LESS 0)
    message(FATAL_ERROR "the entry lacks \"${erwartet}\":\n${zeilen}")
  endif()
endforeach()

find_program(pruefer desktop-file-validate)
if(pruefer)
  execute_process(COMMAND ${pruefer} "${eintrag}" RESULT_VARIABLE ergebnis OUTPUT_VARIABLE ausgabe ERROR_VARIABLE ausgabe)
  if(NOT ergebnis EQUAL 0 OR ausgabe MATCHES "error")
    message(FATAL_ERROR "desktop-file-validate: ${ausgabe}")
  endif()
else()
  message(STATUS "desktop-file-validate not found: the entry's syntax is not checked")
endif()

# The type database built from the installed package knows the model files.
find_program(mime update-mime-database)
if(mime)
  execute_process(COMMAND ${mime} -V "${ZIEL}/share/mime" RESULT_VARIABLE ergebnis OUTPUT_VARIABLE ausgabe
                  ERROR_VARIABLE ausgabe)
  if(NOT ergebnis EQUAL 0 OR ausgabe MATCHES "[Ee]rror|[Ww]arning|[Ii]nvalid")
    message(FATAL_ERROR "update-mime-database: ${ausgabe}")
  endif()
  file(STRINGS "${ZIEL}/share/mime/globs2" globs)
  list(FIND globs "50:application/x-kalvena-modell:*.qxd" gefunden)
  if(gefunden LESS 0)
    message(FATAL_ERROR "*.qxd is not of the model type:\n${globs}")
  endif()
else()
  message(STATUS "update-mime-database not found: the type is not checked")
endif()
