# The program as installed: installed into a fresh folder, it and the Access reader find
# every library they need there (not in the build folder), and the program starts: without a
# display it says so and ends with 2, which it reaches only once every library is loaded.
# Called with -DBAU=<build folder> -DZIEL=<empty folder>.
file(REMOVE_RECURSE "${ZIEL}")
execute_process(COMMAND ${CMAKE_COMMAND} --install "${BAU}" --prefix "${ZIEL}"
                RESULT_VARIABLE ergebnis OUTPUT_VARIABLE ausgabe ERROR_VARIABLE ausgabe)
if(NOT ergebnis EQUAL 0)
  message(FATAL_ERROR "installing failed: ${ausgabe}")
endif()

set(programm "${ZIEL}/bin/pelvar")
# The loader looks only where the installed files say.
set(ohne_umgebung ${CMAKE_COMMAND} -E env --unset=LD_LIBRARY_PATH --unset=DISPLAY --unset=WAYLAND_DISPLAY
                  --unset=QT_QPA_PLATFORM)

find_program(ldd ldd)
if(ldd)
  file(REAL_PATH "${ZIEL}" ziel)
  file(REAL_PATH "${BAU}" bau)
  file(GLOB bibliotheken "${ZIEL}/lib*/*.so*")
  foreach(datei "${programm}" "${ZIEL}/libexec/kalvena/kalvena-mdb" ${bibliotheken})
    execute_process(COMMAND ${ohne_umgebung} ${ldd} "${datei}" RESULT_VARIABLE ergebnis OUTPUT_VARIABLE ausgabe
                    ERROR_VARIABLE ausgabe)
    if(NOT ergebnis EQUAL 0 OR ausgabe MATCHES "not found")
      message(FATAL_ERROR "${datei} lacks libraries:\n${ausgabe}")
    endif()
    string(REGEX MATCHALL "=> [^ ]+" pfade "${ausgabe}")
    foreach(pfad ${pfade})
      string(SUBSTRING "${pfad}" 3 -1 pfad)
      file(REAL_PATH "${pfad}" echt)
      string(FIND "${echt}" "${ziel}/" imZiel)
      string(FIND "${echt}" "${bau}/" imBau)
      if(imBau EQUAL 0 AND NOT imZiel EQUAL 0)
        message(FATAL_ERROR "${datei} takes ${pfad} from the build folder:\n${ausgabe}")
      endif()
    endforeach()
  endforeach()
else()
  message(STATUS "ldd not found: the libraries are checked by the start alone")
endif()

execute_process(COMMAND ${ohne_umgebung} "${programm}" RESULT_VARIABLE ergebnis OUTPUT_VARIABLE ausgabe
                ERROR_VARIABLE ausgabe TIMEOUT 60)
if(NOT ergebnis EQUAL 2 OR NOT ausgabe MATCHES "graphical desktop")
  message(FATAL_ERROR "the installed program did not start (exit ${ergebnis}):\n${ausgabe}")
endif()
