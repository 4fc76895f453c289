# Profile-guided optimisation of the engine code (GCC): an instrumented copy
# of the engine plays a short training run, and the engine library is then
# compiled with the branch and call counts it recorded, so that the hot paths
# of the search and the evaluation are laid out and inlined for the way they
# actually run. The searches themselves are the same, node for node.
#
# Both copies compile the same sources with the same definitions; only the
# profile options differ. Each object's counts land beside the instrumented
# object and are copied to the same place below the library's object folder,
# where the optimising compile looks for them.
if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "GNU" OR ZEL_SANITIZE
   OR NOT CMAKE_BUILD_TYPE STREQUAL "Release")
  message(WARNING "Profile-guided optimisation needs a GCC release build without sanitizers: off")
  return()
endif()

# Runs the instrumented engine, e.g. under an emulator for the 32-bit build.
set(ZEL_PGO_WRAPPER "" CACHE STRING "Command that runs the instrumented engine")
set(ZEL_PGO_DIR ${CMAKE_BINARY_DIR}/pgo)
set(ZEL_PGO_STAMP ${ZEL_PGO_DIR}/trained.stamp)
set(ZEL_PGO_FROM ${CMAKE_BINARY_DIR}/CMakeFiles/zel_pgo_train.dir)
set(ZEL_PGO_TO ${CMAKE_BINARY_DIR}/CMakeFiles/zelcore.dir)
file(MAKE_DIRECTORY ${ZEL_PGO_DIR})

add_executable(zel_pgo_train engine/main.cpp ${ZEL_SOURCES} ${ZEL_ENDGAME_DATA})
target_include_directories(zel_pgo_train PRIVATE ${CMAKE_SOURCE_DIR})
target_compile_definitions(zel_pgo_train PRIVATE
  ZEL_BUILD_LABEL="${ZEL_LABEL}" ZEL_VERSION_DATE="${ZEL_DATE}")
target_link_libraries(zel_pgo_train PRIVATE Threads::Threads)
# The input thread runs some of the same code (strings, above all) while the
# search runs: counters are updated atomically, or a race between the two
# threads leaves counts that contradict each other, which the optimising
# compile refuses.
# Functions are known in the counts by their order in their source file, which
# is the same in both compiles (by default a file-local function's name would
# include its object's path, which differs).
set(ZEL_PGO_NAMING --param=profile-func-internal-id=1)
target_compile_options(zel_pgo_train PRIVATE
  -fprofile-generate -fprofile-update=atomic ${ZEL_PGO_NAMING})
target_link_options(zel_pgo_train PRIVATE -fprofile-generate)

# Old counts would add up with new ones: every training starts afresh.
add_custom_command(OUTPUT ${ZEL_PGO_STAMP}
  COMMAND ${CMAKE_COMMAND} -DFROM=${ZEL_PGO_FROM} -P ${CMAKE_SOURCE_DIR}/cmake/pgo-profiles.cmake
  COMMAND ${CMAKE_SOURCE_DIR}/cmake/pgo-train.sh ${ZEL_PGO_WRAPPER} $<TARGET_FILE:zel_pgo_train>
  COMMAND ${CMAKE_COMMAND} -DFROM=${ZEL_PGO_FROM} -DTO=${ZEL_PGO_TO}
    -P ${CMAKE_SOURCE_DIR}/cmake/pgo-profiles.cmake
  COMMAND ${CMAKE_COMMAND} -E touch ${ZEL_PGO_STAMP}
  DEPENDS zel_pgo_train ${CMAKE_SOURCE_DIR}/cmake/pgo-train.sh
    ${CMAKE_SOURCE_DIR}/cmake/pgo-profiles.cmake
  WORKING_DIRECTORY ${ZEL_PGO_DIR}
  COMMENT "Training the instrumented engine for profile-guided optimisation"
  VERBATIM)
add_custom_target(zel_pgo_profiles DEPENDS ${ZEL_PGO_STAMP})

# Functions the training never reaches are optimised as usual, not for size.
# The instrumented compile has already held these sources to every warning;
# here a missing or stale count, or a note from the different inlining the
# counts bring, only costs speed, so warnings stay warnings.
# Should counts still disagree, they are smoothed rather than refused.
target_compile_options(zelcore PRIVATE
  -fprofile-use -fprofile-partial-training -fprofile-correction ${ZEL_PGO_NAMING} -Wno-error)
add_dependencies(zelcore zel_pgo_profiles)
# GCC 12 crashes applying counts to the virtual-base thunks of a stream class
# of our own (the file reader's): that file, read once per command, is
# compiled without them.
set_source_files_properties(${CMAKE_SOURCE_DIR}/engine/input_file.cpp TARGET_DIRECTORY zelcore
  PROPERTIES COMPILE_OPTIONS -fno-profile-use)
