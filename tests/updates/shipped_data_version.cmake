cmake_minimum_required(VERSION 3.25)
# Fails when the shipped data files changed without a new data version:
# VELMORA_SHIPPED_DATA_VERSION (updates/CMakeLists.txt) must stand in
# updates/shipped-data-versions.txt beside the digest of calendar.ini,
# events.ini and official-occasions.txt as they are now, and no version
# may stand there for two different contents. Otherwise an installed
# package could count as newer than data it does not hold.
#
#   cmake -DSOURCE_DIR=... -DVERSION=... -P shipped_data_version.cmake
set(digests "")
foreach(file calendar/calendar.ini occasions/events.ini occasions/official-occasions.txt)
  file(SHA256 "${SOURCE_DIR}/${file}" digest)
  string(APPEND digests "${digest}\n")
endforeach()
string(SHA256 digest "${digests}")
file(STRINGS "${SOURCE_DIR}/updates/shipped-data-versions.txt" lines REGEX "^[0-9]+ [0-9a-f]+$")
set(seen_versions "")
set(found "")
foreach(line ${lines})
  string(REPLACE " " ";" fields "${line}")
  list(GET fields 0 line_version)
  list(GET fields 1 line_digest)
  if(line_version IN_LIST seen_versions)
    message(FATAL_ERROR "version ${line_version} stands twice in updates/shipped-data-versions.txt")
  endif()
  list(APPEND seen_versions ${line_version})
  if(line_version STREQUAL VERSION)
    set(found ${line_digest})
  endif()
endforeach()
if(NOT found STREQUAL digest)
  message(FATAL_ERROR
    "The shipped data files are not those of data version ${VERSION}. When calendar.ini, "
    "events.ini or official-occasions.txt change, raise VELMORA_SHIPPED_DATA_VERSION in "
    "updates/CMakeLists.txt (YYYYMMDDNN, the day of the change) and add the line\n"
    "  NEW_VERSION ${digest}\nto updates/shipped-data-versions.txt.")
endif()
message(STATUS "the shipped data is version ${VERSION}")
