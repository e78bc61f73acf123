# The build stamp's content hash: the same for the same files wherever they lie, different when a file's
# bytes or name change, and the generated files are left alone (not even touched) when nothing changed.
# cmake -DSCRIPT=cmake/build_stamp.cmake -DWORK=<scratch folder> -P build_stamp_test.cmake
file(REMOVE_RECURSE "${WORK}")

function(make_content dir)
  file(WRITE "${dir}/catalogue/cards.json" "{\"cards\": []}\n")
  file(WRITE "${dir}/locale/en.json" "{\"hello\": \"Hello\"}\n")
  file(WRITE "${dir}/settings.json" "{}\n")
endfunction()

# Runs the stamp script over `content` into `out`; sets <var> to the stamp it wrote.
function(stamp content out var)
  execute_process(COMMAND "${CMAKE_COMMAND}" -DVERSION=1.2.3 "-DCONTENT_DIR=${content}" "-DOUT_DIR=${out}"
                          -P "${SCRIPT}" RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the stamp script failed over ${content}")
  endif()
  file(STRINGS "${out}/build_stamp.txt" text)
  file(READ "${out}/build_stamp.cpp" source)
  string(FIND "${source}" "return \"${text}\";" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "build_stamp.cpp does not hand out the stamp of build_stamp.txt (${text})")
  endif()
  set(${var} "${text}" PARENT_SCOPE)
endfunction()

function(expect_equal a b why)
  if(NOT a STREQUAL b)
    message(FATAL_ERROR "${why}: ${a} != ${b}")
  endif()
endfunction()
function(expect_differ a b why)
  if(a STREQUAL b)
    message(FATAL_ERROR "${why}: both ${a}")
  endif()
endfunction()

make_content("${WORK}/one/content")
make_content("${WORK}/other place with spaces/content")
stamp("${WORK}/one/content" "${WORK}/out1" first)
if(NOT first MATCHES "^1\\.2\\.3\\+[0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f]$")
  message(FATAL_ERROR "the stamp is not version+12 hex digits: ${first}")
endif()
stamp("${WORK}/other place with spaces/content" "${WORK}/out2" elsewhere)
expect_equal("${first}" "${elsewhere}" "the same content in another folder gives another stamp")

file(TIMESTAMP "${WORK}/out1/build_stamp.cpp" before "%s")
execute_process(COMMAND "${CMAKE_COMMAND}" -E sleep 1.1)
stamp("${WORK}/one/content" "${WORK}/out1" again)
file(TIMESTAMP "${WORK}/out1/build_stamp.cpp" after "%s")
expect_equal("${before}" "${after}" "an unchanged stamp rewrote build_stamp.cpp (everything would rebuild)")

file(WRITE "${WORK}/one/content/locale/en.json" "{\"hello\": \"Hi\"}\n")
stamp("${WORK}/one/content" "${WORK}/out1" edited)
expect_differ("${first}" "${edited}" "a changed file kept the stamp")

file(RENAME "${WORK}/other place with spaces/content/settings.json" "${WORK}/other place with spaces/content/setting.json")
stamp("${WORK}/other place with spaces/content" "${WORK}/out2" renamed)
expect_differ("${first}" "${renamed}" "a renamed file kept the stamp")
file(REMOVE_RECURSE "${WORK}")
