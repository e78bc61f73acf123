# Writes the web page's service worker: web/sw.js with its cache name filled in, the build stamp (version
# and content hash) and a hash of the files the page serves, so that any change to them is a new worker.
# Run after the page is linked: cmake -DSOURCE=web/sw.js -DSITE=build/web/site -DSTAMP_FILE=... -P this
foreach(required SOURCE SITE STAMP_FILE)
  if(NOT DEFINED ${required})
    message(FATAL_ERROR "service_worker.cmake needs -D${required}=...")
  endif()
endforeach()
file(READ "${STAMP_FILE}" stamp)
string(STRIP "${stamp}" stamp)
set(listing "")
foreach(name index.html index.js index.wasm index.data manifest.webmanifest)
  file(SHA256 "${SITE}/${name}" hash)
  string(APPEND listing "${name} ${hash}\n")
endforeach()
string(SHA256 site_hash "${listing}")
string(SUBSTRING "${site_hash}" 0 12 site_hash)
set(CACHE_STAMP "${stamp}-${site_hash}")
configure_file("${SOURCE}" "${SITE}/sw.js" @ONLY)
