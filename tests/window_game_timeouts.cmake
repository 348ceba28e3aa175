# Read by ctest after the tests discovered in zeruka_tests. Those that start
# the window game take a second or two, a few more in the sanitizer build on
# a busy machine: five minutes ends one whose game hangs alive.
foreach(test IN LISTS zeruka_tests_TESTS)
  if(test MATCHES "^WindowGame\\.|/SpoiledFolderTest\\.")
    set_tests_properties("${test}" PROPERTIES TIMEOUT 300)
  endif()
endforeach()
