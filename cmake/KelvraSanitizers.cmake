# KELVRA_SANITIZE builds everything made after this point with AddressSanitizer
# and UndefinedBehaviorSanitizer. Any finding ends the process with an error,
# so a test that meets one fails.
option(KELVRA_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)

if(KELVRA_SANITIZE)
  set(kelvra_sanitizers -fsanitize=address,undefined -fno-sanitize-recover=all)
  add_compile_options(${kelvra_sanitizers} -fno-omit-frame-pointer)
  add_link_options(${kelvra_sanitizers})
  # The instrumentation misleads GCC's flow analysis into false "may be used
  # uninitialized" warnings (std::optional<QString> copies); the plain build
  # still checks for them.
  add_compile_options(-Wno-maybe-uninitialized)
endif()
