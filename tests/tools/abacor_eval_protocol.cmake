# Runs abacor-eval over a few protocol lines and checks each answer line.
set(input "${CMAKE_CURRENT_BINARY_DIR}/abacor_eval_input.jsonl")
file(WRITE "${input}"
"{\"term\": \"1+1+2*3/4\"}
not json
{\"call\": \"calculate\", \"term\": \"help\", \"answerVersionOnly\": true}
{\"term\": \"var(2)*2\", \"variables\": [\"\", \"\", \"21\"], \"variableCount\": 31}
{\"edition\": \"9.99\", \"term\": \"1\"}
{\"term\": \"1<2\", \"basicOnly\": true}
")
execute_process(COMMAND "${EVAL}" INPUT_FILE "${input}" OUTPUT_VARIABLE output RESULT_VARIABLE code)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "abacor-eval exited with ${code}")
endif()
string(REPLACE "\n" ";" lines "${output}")
set(expected
  "{\"result\":\"3.5\"}"
  "ERROR"
  "{\"result\":\"Abacor 4 [beta 02]\"}"
  "{\"result\":\"42\"}"
  "ERROR"
  "{\"result\":\"(1<2)\"}")
set(index 0)
foreach(want IN LISTS expected)
  list(GET lines ${index} got)
  if(want STREQUAL "ERROR")
    if(NOT got MATCHES "^{\"error\":")
      message(FATAL_ERROR "line ${index}: expected an error object, got ${got}")
    endif()
  elseif(NOT got STREQUAL want)
    message(FATAL_ERROR "line ${index}: expected ${want}, got ${got}")
  endif()
  math(EXPR index "${index} + 1")
endforeach()
execute_process(COMMAND "${EVAL}" "2*(3+4)" OUTPUT_VARIABLE single)
if(NOT single STREQUAL "14\n")
  message(FATAL_ERROR "argument form: expected 14, got ${single}")
endif()
