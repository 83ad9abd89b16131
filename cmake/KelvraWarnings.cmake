# One set of warnings for every target made after this point: the program,
# its libraries, the tests and the benchmarks. KELVRA_WERROR makes them errors.
option(KELVRA_WERROR "Treat compiler warnings as errors" OFF)

# Designated initialisers leave the rest of a props struct at its defaults on purpose.
add_compile_options(-Wall -Wextra -Wno-missing-field-initializers)
if(KELVRA_WERROR)
  add_compile_options(-Werror)
endif()
