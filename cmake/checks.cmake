# Builds for the checks that scripts/test_sanitized runs, each in a build folder of its own.
option(MARROWQUILL_SANITIZE "Build everything with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(MARROWQUILL_FUZZ "Build the libFuzzer targets of fuzz/ (clang only; implies MARROWQUILL_SANITIZE)" OFF)

if(MARROWQUILL_FUZZ)
    if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
        message(FATAL_ERROR "MARROWQUILL_FUZZ needs clang (libFuzzer), not ${CMAKE_CXX_COMPILER_ID}")
    endif()
    set(MARROWQUILL_SANITIZE ON)
    # Coverage for the fuzzer's guidance in every object; the fuzzer's own main is linked into its
    # targets only, so the tests of this tree keep theirs.
    add_compile_options(-fsanitize=fuzzer-no-link)
endif()

if(MARROWQUILL_SANITIZE)
    # Every finding stops the program with a report, so a test with one fails.
    add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address,undefined)
    # Index checks of the standard library's and Qt's containers in our own code, which the
    # sanitizers miss while an index stays inside the container's storage.
    add_compile_definitions(_GLIBCXX_ASSERTIONS QT_FORCE_ASSERTS)
endif()
