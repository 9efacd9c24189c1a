# Writes OUT: the text table TABLE followed by one entry "Credits" holding the lines of
# CREDITS. Both sources are plain 8-bit text; line ends are written as CR LF. Run with
# cmake -P.
file(READ "${TABLE}" table)
file(READ "${CREDITS}" credits)
string(REPLACE "\r\n" "\n" table "${table}")
string(REPLACE "\r\n" "\n" credits "${credits}")
string(REGEX REPLACE "\n+$" "" table "${table}")
string(REGEX REPLACE "\n+$" "" credits "${credits}")
if(credits MATCHES "(^|\n)\\[")
  message(FATAL_ERROR "${CREDITS}: a credits line may not start with [ (it would start a new entry)")
endif()
set(text "${table}\n[TEXT]\nCredits\n${credits}\n")
string(REPLACE "\n" "\r\n" text "${text}")
file(WRITE "${OUT}" "${text}")
