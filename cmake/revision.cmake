# The version and git revision the programs print with --version, refreshed at every build.
set(KELVRA_GENERATED_DIR ${PROJECT_BINARY_DIR}/generated)
add_custom_target(kelvra_revision
  COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${PROJECT_SOURCE_DIR} -DVERSION=${PROJECT_VERSION}
          -DOUTPUT=${KELVRA_GENERATED_DIR}/kelvra_revision.h -P ${PROJECT_SOURCE_DIR}/cmake/git_revision.cmake
  BYPRODUCTS ${KELVRA_GENERATED_DIR}/kelvra_revision.h
  COMMENT "Reading the git revision")
target_include_directories(kelvra_core PRIVATE ${KELVRA_GENERATED_DIR})
add_dependencies(kelvra_core kelvra_revision)
