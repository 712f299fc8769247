cmake_minimum_required(VERSION 3.20)
# Platform check: the gameplay folders hold no preprocessor conditionals (what differs
# between the desktop and the browser sits behind the platform layer), and each piece the
# platform chooses at build time has exactly one implementation per platform.
#   cmake -DROOT=<source root> -DDESKTOP_ONLY=<files> -DWEB_ONLY=<files> -P CheckPlatformSplit.cmake
# DESKTOP_ONLY and WEB_ONLY list the sources (relative to ROOT) that one build leaves out of
# the other; every other source under platform/ is in both.
if(NOT ROOT)
  message(FATAL_ERROR "usage: cmake -DROOT=dir -DDESKTOP_ONLY=... -DWEB_ONLY=... -P CheckPlatformSplit.cmake")
endif()
string(REPLACE "," ";" DESKTOP_ONLY "${DESKTOP_ONLY}")
string(REPLACE "," ";" WEB_ONLY "${WEB_ONLY}")

set(problems "")
foreach(folder bus record services play progress menus scenes)
  file(GLOB_RECURSE files ${ROOT}/${folder}/*.h ${ROOT}/${folder}/*.cpp)
  foreach(path ${files})
    file(STRINGS ${path} conditionals REGEX "^[ \t]*#[ \t]*(if|ifdef|ifndef|elif)([ \t(]|$)")
    if(conditionals)
      file(RELATIVE_PATH name ${ROOT} ${path})
      list(GET conditionals 0 first)
      string(STRIP "${first}" first)
      string(CONCAT problem "${name} has a preprocessor conditional (${first}): gameplay code "
                            "is the same on every platform; put the difference behind platform/")
      list(APPEND problems "${problem}")
    endif()
  endforeach()
endforeach()

file(GLOB_RECURSE platform_sources RELATIVE ${ROOT} ${ROOT}/platform/*.cpp)
set(desktop_sources ${platform_sources})
set(web_sources ${platform_sources})
if(WEB_ONLY)
  list(REMOVE_ITEM desktop_sources ${WEB_ONLY})
endif()
if(DESKTOP_ONLY)
  list(REMOVE_ITEM web_sources ${DESKTOP_ONLY})
endif()

# How many of sources match pattern (a definition or a call, one per file at most).
function(count_in out sources pattern)
  set(found "")
  foreach(source ${sources})
    file(STRINGS ${ROOT}/${source} hits REGEX "${pattern}")
    if(hits)
      list(APPEND found ${source})
    endif()
  endforeach()
  set(${out} "${found}" PARENT_SCOPE)
endfunction()

# Each platform builds one host, web transfer, network check and window present, and its host
# installs one link opener and one file exchange; the browser's host alone keeps the data
# folder with a persister.
set(chosen
  "the host|^std::unique_ptr<Host> Host::forThisBuild\\(|1|1"
  "the web transfer|^WebRequest::Transfer WebRequest::platformTransfer\\(|1|1"
  "the network check|^NetworkReachability::Status NetworkReachability::systemStatus\\(|1|1"
  "the window's present|^void SdlWindowRenderer::present\\(|1|1"
  "the link opener|Services::setLinkOpener\\(std::make_unique<|1|1"
  "the file exchange|Services::setFileExchange\\(std::make_unique<|1|1"
  "the data folder's persister|^[ \t]+DataFolder::setPersister\\(|0|1")
foreach(entry ${chosen})
  string(REPLACE "|" ";" fields "${entry}")
  list(GET fields 0 what)
  list(GET fields 1 pattern)
  list(GET fields 2 desktop_count)
  list(GET fields 3 web_count)
  foreach(platform desktop web)
    count_in(found "${${platform}_sources}" "${pattern}")
    list(LENGTH found count)
    if(NOT count EQUAL ${${platform}_count})
      string(JOIN ", " where ${found})
      string(CONCAT problem "the ${platform} build has ${count} of ${what} where it needs "
                            "${${platform}_count} (${where})")
      list(APPEND problems "${problem}")
    endif()
  endforeach()
endforeach()

if(problems)
  string(JOIN "\n  " text ${problems})
  message(FATAL_ERROR "the platform split does not hold:\n  ${text}")
endif()
message(STATUS "platform split holds: no conditionals in gameplay code, one implementation per platform")
