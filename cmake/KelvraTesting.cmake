# kelvra_add_test_binary(<target>) registers a GoogleTest binary with CTest:
#  - every case becomes a CTest test of its own; a case that calls GTEST_SKIP
#    shows as skipped, not as passed;
#  - <target>.AllCasesInOneProcess runs every case in one process in a
#    shuffled order, so a case that leans on what another left behind, or on
#    having a process of its own, fails here;
# all on Qt's offscreen platform.
include(GoogleTest)

function(kelvra_add_test_binary target)
  set(environment "QT_QPA_PLATFORM=offscreen")
  gtest_discover_tests(${target}
    DISCOVERY_TIMEOUT 60
    PROPERTIES
      ENVIRONMENT "${environment}"
      SKIP_REGULAR_EXPRESSION "\\[  SKIPPED \\]")
  add_test(NAME ${target}.AllCasesInOneProcess COMMAND ${target} --gtest_shuffle)
  set_tests_properties(${target}.AllCasesInOneProcess PROPERTIES
    ENVIRONMENT "${environment}"
    TIMEOUT 900)
endfunction()
