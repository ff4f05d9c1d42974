# cmake -DCLI=kelvra-cli -DTEMPLATE=packaging/kelvra-cli.bash-completion.in -DOUT=FILE -P this:
# writes kelvra-cli's bash completion with the command table the built kelvra-cli prints.
execute_process(COMMAND ${CLI} --completion-table OUTPUT_VARIABLE KELVRA_CLI_TABLE RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${CLI} --completion-table failed: ${status}")
endif()
string(STRIP "${KELVRA_CLI_TABLE}" KELVRA_CLI_TABLE)
configure_file(${TEMPLATE} ${OUT} @ONLY)
