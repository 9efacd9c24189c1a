# Writes OUT: the HEADER text, then the Debian copyright file of every package in
# PACKAGES, each under its package name. Run with cmake -P.
file(READ "${HEADER}" text)
foreach(package IN LISTS PACKAGES)
  file(READ "/usr/share/doc/${package}/copyright" copyright)
  string(APPEND text "\n==============================================================================\n"
                     "${package}\n"
                     "==============================================================================\n\n"
                     "${copyright}")
endforeach()
file(WRITE "${OUT}" "${text}")
