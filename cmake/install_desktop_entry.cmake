# Run by `cmake --install`: writes the desktop entry for the prefix being
# installed to, so that it starts the installed game wherever that is, and
# installs it. Expects ORB_DESKTOP_TEMPLATE, ORB_DESKTOP_OUT and ORB_BINDIR.
if(IS_ABSOLUTE "${ORB_BINDIR}")
  set(game "${ORB_BINDIR}/orbchess")
else()
  set(game "${CMAKE_INSTALL_PREFIX}/${ORB_BINDIR}/orbchess")
endif()
if(game MATCHES "[\n\r\t]")
  message(FATAL_ERROR "the desktop entry cannot start a game at a path with a line break or tab: ${game}")
endif()
# TryExec holds the path as a string: only the backslash is escaped. Exec
# quotes it, and inside the quotes ", `, $ and \ take a backslash, which the
# string escape doubles again; % is written %%.
string(REPLACE "\\" "\\\\" ORB_DESKTOP_TRY_EXEC "${game}")
set(quoted "${game}")
string(REPLACE "\\" "\\\\\\\\" quoted "${quoted}")
foreach(special "\"" "`" "$")
  string(REPLACE "${special}" "\\\\${special}" quoted "${quoted}")
endforeach()
string(REPLACE "%" "%%" quoted "${quoted}")
set(ORB_DESKTOP_EXEC "\"${quoted}\"")
configure_file("${ORB_DESKTOP_TEMPLATE}" "${ORB_DESKTOP_OUT}" @ONLY)
file(INSTALL DESTINATION "${CMAKE_INSTALL_PREFIX}/${ORB_DATADIR}/applications" TYPE FILE FILES "${ORB_DESKTOP_OUT}")
