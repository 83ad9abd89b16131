# kelvra_add_test_binary(<target>): every GoogleTest case of the binary becomes
# a CTest test of its own, run on Qt's offscreen platform; a case that calls
# GTEST_SKIP shows as skipped, not as passed.
include(GoogleTest)

function(kelvra_add_test_binary target)
  gtest_discover_tests(${target}
    DISCOVERY_TIMEOUT 60
    PROPERTIES
      ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
      SKIP_REGULAR_EXPRESSION "\\[  SKIPPED \\]")
endfunction()
