# Run by CPack once the .deb is written (CPACK_POST_BUILD_SCRIPTS): the
# package target fails when a validator finds an error.
foreach(file IN LISTS CPACK_PACKAGE_FILES)
  if(file MATCHES "\\.deb$")
    execute_process(
      COMMAND ${CPACK_TUNEVAULT_VALIDATOR} ${file}
      RESULT_VARIABLE result)
    if(NOT result EQUAL 0)
      message(FATAL_ERROR "${file} did not pass validation (see above)")
    endif()
  endif()
endforeach()
